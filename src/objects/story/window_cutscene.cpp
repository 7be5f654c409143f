/*
 * Runs the opening as three states driven by the full tick. Storm plays random lightning and moves
 * the camera in; Clearing waits, then fades the overlay; Over does nothing while the removal is
 * pending. The overlay and the room light are pictures taken from the clip's own first frames,
 * after which the clip loops over its rain frames. handOver() gives the camera back to normal
 * scrolling and brings up the HUD.
 */
#include <algorithm>

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kHalfWidth = 400;
constexpr int kHalfHeight = 300;
constexpr int kBitRes = 2;
constexpr int kOverlayFrame = 1;
constexpr int kRoomLightFrame = 2;
constexpr int kFirstRainFrame = 3;
constexpr double kRainFadesBelowZ = 75;
constexpr double kAimedZ = 64;
constexpr double kArrivedBelowZ = 66;

// The second argument is a width added to the first, not an upper limit: (60, 40) reaches from 60
// to about 100.
int ticksBetween(int least, int spread) {
    return toInt(least + randomUnit() * spread);
}

bool playerHurries() {
    const Char& hero = *Char::CharArray[0];
    return hero.wantUD < -0.5 || hero.attackUD < -0.5;
}

// The opening: rain and lightning at the window while the camera drifts to the hero.
class windowCutscene : public staticInteractObjects {
public:
    explicit windowCutscene(Placement& placement)
        : staticInteractObjects(
              movedToRail(placedWithBox(placement, "windowCutscene", "windowCutscene", kHalfWidth, kHalfHeight), 0)) {
        // Through another door the scene is neither shown nor ticked, and both pictures stay null.
        if (Main::DoorIt != 1) return;
        overlayImage = imageOfFrame(kOverlayFrame);
        roomLightImage = imageOfFrame(kRoomLightFrame);
        // Taking the pictures moved the clip to frames 1 and 2, so playback has to be placed on
        // the rain afterwards.
        gotoFrame(kFirstRainFrame + 1);
        showOnRail();
        joinTicks();
        Sounds::playOnce("Intro_Rain");
    }

    bool InteractEnterFrame() override {
        nextFrame();
        if (atLastFrame()) gotoFrame(kFirstRainFrame);
        if (Main::charScrollZ < kRainFadesBelowZ && alpha > 0) alpha -= 0.002;
        if (state == State::Storm) {
            flashLightning();
            approach();
        } else if (state == State::Clearing) {
            clear();
        }
        return false;
    }

    void cleanUp() override {
        for (gpu::Image* image : {overlayImage.get(), roomLightImage.get()}) {
            if (image) image->dispose();
        }
        // handOver() calls this directly, so the pointers are cleared to make a later call do
        // nothing.
        overlayImage = roomLightImage = nullptr;
    }

private:
    enum class State { Storm, Clearing, Over };

    gpu::Image* imageOfFrame(int frame) {
        gotoFrame(frame);
        auto* bitmap = make<Bitmap>(2 * kHalfWidth * kBitRes, 2 * kHalfHeight * kBitRes);
        // The clip's origin is its centre, so it is scaled by 2 and shifted by 800 and 600 to fill
        // a bitmap of 1600 by 1200.
        bitmap->draw(*this, {kBitRes, 0, 0, kBitRes, kHalfWidth * kBitRes, kHalfHeight * kBitRes});
        return GpuBackgrounds::addBitmap(bitmap, GpuBackgrounds::BackgroundObjArray[0], x - kHalfWidth, y - kHalfHeight,
                                         kBitRes, false);
    }

    // A few flickers, the big flash, a few more, then a long dark.
    void flashLightning() {
        if (hold > 0) {
            --hold;
            return;
        }
        dimRoomLight();
        // One round, with flashes at 2: two flickers bring it to 0, and the big flash sets it to,
        // say, -3. Two more flickers bring it to -1, which draws a new count and a long wait. The
        // -1 test must come before the flicker branch, which would step -1 to 0 and fire the big
        // flash with no dark between.
        if (b > 0) {
            --b;
        } else if (flashes == -1) {
            flashes = ticksBetween(0, 3);
            b = ticksBetween(60, 40);
        } else if (flashes == 0) {
            flashes = -ticksBetween(2, 3);
            b = ticksBetween(6, 4);
            lightRoom(1);
            hold = 8;
        } else {
            b = flashes > 0 ? ticksBetween(3, 5) : ticksBetween(2, 2);
            flashes -= sign(flashes);
            lightRoom(0.2 + randomUnit() * 0.2);
        }
    }

    void approach() {
        // The aim lies 2 below the arrival depth, so until arrival the eased term is at least 0.2
        // and the cap sets the pace. At a depth of 70 it is 0.6 against 0.04, or 0.2 when hurried.
        const double move = std::min((Main::charScrollZ - kAimedZ) * 0.1, playerHurries() ? 0.2 : 0.04);
        Main::charScrollY += move * 2.4;
        Main::charScrollZ -= move;
        if (Main::charScrollZ < kArrivedBelowZ) {
            // From here b is no longer the wait between flashes but the pause before the overlay
            // fades.
            b = 60;
            state = State::Clearing;
        }
    }

    void clear() {
        dimRoomLight();
        if (b > 0) {
            b -= playerHurries() ? 2 : 1;
            return;
        }
        if (overlayImage) overlayImage->alpha -= 0.01;
        // Without an overlay there is nothing to fade, and control passes on at once.
        if (!overlayImage || overlayImage->alpha <= 0) handOver();
    }

    // A picture too small to make leaves nothing to light; the scene plays on without it.
    void lightRoom(double alpha) const {
        if (roomLightImage) roomLightImage->alpha = alpha;
    }

    void dimRoomLight() const {
        if (roomLightImage && roomLightImage->alpha > 0) roomLightImage->alpha *= 0.85;
    }

    void handOver() {
        queueRemoval();
        cleanUp();
        Main::cameraShiftRatio = Main::toCameraShiftRatio = 0;
        // The camera shift is set to where the camera already stands before the scroll mode
        // changes.
        Main::cameraShiftX = toInt(Main::charScrollX);
        Main::cameraShiftY = toInt(Main::charScrollY);
        Main::cameraShiftZ = Main::charScrollZ;
        Char::CharArray[0]->zOffset = 75;
        Main::switchScroll("scrollChars");
        state = State::Over;
        rootHUD::HUD->alpha = 1;
        if (Main::isTouchScreen) Main::stageRoot->justArrowsVisible(true);
    }

    Ref<gpu::Image> overlayImage;
    Ref<gpu::Image> roomLightImage;
    State state = State::Storm;
    int b = 20;       // ticks to the next flash, or until the overlay fades
    int flashes = 2;  // flickers left before the big flash; negative after it
    int hold = 0;     // ticks for which the big flash stays
};

}  // namespace

staticInteractObjects* makeWindowCutscene(Placement& placement) {
    return make<windowCutscene>(placement);
}

}  // namespace inkstride
