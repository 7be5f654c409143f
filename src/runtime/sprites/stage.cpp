/*
 * Settles a stage's profile and passes its requests on to the application. The constructor reads
 * the display size once for the first viewport, start() hands the stage to the compositor, and
 * render() only requests the scene. The probe's answer and `onReady` go through postCall() instead
 * of running inside the caller.
 */
#include "runtime/sprites/stage.h"

#include "runtime/app/application.h"
#include "runtime/render/compositor.h"

namespace inkstride::gpu {
namespace {

constexpr int kUnconstrainedTextureSize = 4096;

bool isOffered(Profile profile) {
    // The constrained profiles pass whatever the device's limit is. At a limit of 2048, Standard
    // is refused and Automatic becomes StandardConstrained.
    const bool needsLargeTextures = profile == Profile::BaselineExtended || profile == Profile::Standard;
    return !needsLargeTextures || app().maxTextureSize() >= kUnconstrainedTextureSize;
}

Profile resolved(Profile requested) {
    if (requested != Profile::Automatic) return requested;
    return isOffered(Profile::Standard) ? Profile::Standard : Profile::StandardConstrained;
}

}  // namespace

void probeProfile(Profile profile, std::function<void(bool offered)> onAnswer) {
    postCall([profile, onAnswer = std::move(onAnswer)] { onAnswer(isOffered(profile)); });
}

Stage::Stage(Profile requested) : profile_(resolved(requested)) {
    setViewPort(app().displaySize().width, app().displaySize().height);
}

void Stage::start(std::function<void()> onReady) {
    app().compositor().showStage(this);
    if (onReady) postCall(std::move(onReady));
}

void Stage::setViewPort(int width, int height) {
    viewPort_ = render::toRect({0, 0, width, height});
}

void Stage::render() {
    app().compositor().requestScene();
}

void Stage::disposeContext() {
    app().disposeGraphicsContext();
}

}  // namespace inkstride::gpu
