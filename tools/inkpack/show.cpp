// Plays a clip or a scene in a window, the way the game draws it, for an artist to watch.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "inkpack/inkpack.h"
#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/package/package.h"
#include "runtime/raster/bitmap.h"

namespace inkstride::inkpack {
namespace {

// The game's art moves once a tick, which is every second display frame.
constexpr int kDisplayFramesATick = 2;
constexpr double kMargin = 0.95;

// Clips do not play by themselves: every clip of more than one frame steps, round and round. Clips that keep step
// with their parent are put back in step by their parent's move.
void stepAll(Clip& clip) {
    if (clip.totalFrames() > 1) clip.nextFrameLooping();
    for (const Ref<Clip>& child : clip.children()) stepAll(*child);
}

void fitToStage(Clip& clip, PixelSize stage) {
    const Rect bounds = clip.localBounds();
    if (bounds.empty()) return;
    const double scale = kMargin * std::min(stage.width / bounds.width, stage.height / bounds.height);
    clip.setScale(scale);
    clip.x = (stage.width - bounds.width * scale) / 2 - bounds.x * scale;
    clip.y = (stage.height - bounds.height * scale) / 2 - bounds.y * scale;
}

Clip* createSubject(const Package& package, const std::string& className) {
    if (className.empty()) return package.createRoot();
    Clip* clip = package.create(className);
    if (!clip) throw std::runtime_error(fmt::format("there is no clip {}", className));
    return clip;
}

}  // namespace

int show(const ShowOptions& options) {
    const std::size_t hash = options.subject.find('#');
    const std::filesystem::path file = options.subject.substr(0, hash);
    const std::string className = hash == std::string::npos ? "" : options.subject.substr(hash + 1);
    const bool offScreen = !options.shot.empty();

    app().open({.title = fmt::format("{}: {}", file.filename().string(), className.empty() ? "scene" : className),
                .size = PixelSize{options.width, options.height},
                .output = offScreen ? Output::OffScreen : Output::Window,
                .virtualFrameMs = offScreen ? std::optional<double>(1000.0 / 60) : std::nullopt});

    const std::shared_ptr<Package> package = Package::read(file, homeOf(file));
    Clip& subject = *app().stage().addChild(createSubject(*package, className));
    fitToStage(subject, app().displaySize());

    app().enterFrame.add("show", [&] {
        if (app().frameCount() % kDisplayFramesATick == 0) stepAll(subject);
        if (!offScreen || app().frameCount() < options.frames) return;
        if (!app().screenshot()->savePng(options.shot))
            fmt::print(stderr, "{}: cannot write this picture\n", options.shot);
        app().quit();
    });
    app().run();
    return 0;
}

}  // namespace inkstride::inkpack
