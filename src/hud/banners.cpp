// The hint banners that slide down from the top of the view.

#include <algorithm>
#include <cmath>

#include "hud/elements.h"
#include "hud/root_hud.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

struct BannerKind {
    std::string_view name;
    double speed;  // of the slide in, as a fraction of the way per tick
};

// The name serves both as the key that shoutTheBox() looks up and as the label of the banner's
// art, so the two must match.
constexpr BannerKind kBanners[] = {
    {"goForCat", 0.02},       {"Level0-b", 0.03},    {"continuePen", 0.08}, {"inkboarding", 0.03},
    {"startPlains", 0.03},    {"RUN", 0.1},          {"Level1-k", 0.04},    {"Villa0-a", 0.04},
    {"Villa0-b", 0.04},       {"goUpgrade", 0.04},   {"findSource", 0.03},  {"findSource2", 0.03},
    {"findPirates", 0.05},    {"tutOutlines", 0.02}, {"Level2-a", 0.03},    {"tutSpinners", 0.02},
    {"rescueCrew", 0.03},     {"goZip", 0.02},       {"reallyGoZip", 0.02}, {"reallyGoZipTouch", 0.02},
    {"reallyGoZipPad", 0.02}, {"Level3-b", 0.03},    {"Level4-a", 0.03},
};

constexpr double kHiddenY = -70;
// Added to the hidden height, this brings a resting banner to about y = 60.
constexpr double kDrop = 130;
constexpr int kWaitTicks = 10;
constexpr int kStayTicks = 60;
constexpr int kLingerTicks = 10;

class Banner : public Clip {
public:
    explicit Banner(const BannerKind& kind) : Clip("shoutBox" + Main::localSettings.language), speed_(kind.speed) {
        moveTo(Main::relativeStageX * 1.25, kHiddenY);
        gotoLabel(kind.name);
    }

    // A trigger box asks in every tick, so the banner stays while she stands in it and leaves soon after.
    void askAgain() {
        // Replaces what is left of the stay, whether more or less, so the first call at rest cuts
        // 60 ticks to 10. In the other states it does nothing: a banner that is sliding away is
        // not called back.
        if (state_ == State::Stay) ticksLeft_ = kLingerTicks;
    }

    bool resting() const { return state_ == State::Stay; }

    // False once it has slid away.
    bool step() {
        switch (state_) {
            case State::Wait:
                // The count is tested before it is lowered, so a wait of 10 ends on the eleventh
                // step.
                if (ticksLeft_-- <= 0) state_ = State::SlideIn;
                break;
            case State::SlideIn:
                slide(speed_);
                ticksLeft_ = kStayTicks;
                // An exact comparison is sound because slide() clamps the position to 1. At a
                // speed of 0.02 that takes about 50 ticks.
                if (position_ == 1) state_ = State::Stay;
                break;
            case State::Stay:
                if (ticksLeft_-- <= 0) state_ = State::SlideOut;
                break;
            // Leaves twice as fast as it came, and answers false on the step that brings the
            // position down to 0.
            case State::SlideOut: slide(-2 * speed_); return position_ > 0;
        }
        return true;
    }

private:
    enum class State { Wait, SlideIn, Stay, SlideOut };

    void slide(double by) {
        position_ = std::clamp(position_ + by, 0.0, 1.0);
        // 1.57 is close to half of pi, so the banner starts fast and settles gently: halfway
        // through the slide it is already at about y = 22 of its way from -70 to 60.
        y = kHiddenY + kDrop * std::sin(1.57 * position_);
    }

    State state_ = State::Wait;
    int ticksLeft_ = kWaitTicks;
    double position_ = 0;
    double speed_;
};

}  // namespace

bool rootHUD::bannerResting() const {
    // The cast is unchecked, so `myShoutBox` must hold nothing but a Banner.
    return myShoutBox && static_cast<const Banner&>(*myShoutBox).resting();
}

// One banner shows at a time. Asking for the same one prolongs its stay, while a different one is
// dropped, not queued, and must be asked for again later. Names missing from the table are
// ignored.
void rootHUD::shoutTheBox(std::string_view bannerName) {
    const BannerKind* kind = findByName(kBanners, bannerName);
    if (!kind) return;
    if (myShoutBox) {
        if (nowShouting == bannerName) static_cast<Banner&>(*myShoutBox).askAgain();
        return;
    }

    logDebug("---- {}-----", bannerName);
    auto* banner = make<Banner>(*kind);
    myShoutBox = addChild(banner);
    nowShouting = bannerName;
    elements::animate(*banner, [this, banner] {
        const bool showing = banner->step();
        if (!showing) clearSplashScreens();
        return showing;
    });
}

}  // namespace inkstride
