#include "hud/popup_message.h"

#include <algorithm>

#include "hud/root_hud.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr Point kStart = {690, 570};
constexpr double kFastestRise = 10;
constexpr double kEntersViewY = 540;
constexpr double kGoneX = 900;
constexpr int kCardSpacing = 90;

// On touch screens the right thumb's buttons hold the corner, so the cards stack above the pen and ink buttons and
// left of the jump button.
constexpr Point kClearOfThumbs = {-120, -210};

int lifetimeAt(int index) {
    return (index + 1) * 10 + 90;
}

// The card's numbers are for the bottom right corner of an 800 x 500 view; a view grown to the screen's shape takes
// the corner with it.
Point cornerShift() {
    return {2.0 * Main::relativeStageX - Main::kViewWidth - rootHUD::HUD->screenBorder,
            2.0 * Main::relativeStageY - Main::kViewHeight};
}

Point homeShift() {
    const bool thumbsInTheCorner = rootHUD::isTouchScreen && !rootHUD::usingGamepad;
    return thumbsInTheCorner ? cornerShift() + kClearOfThumbs : cornerShift();
}

}  // namespace

popupMessage::popupMessage(std::string_view message)
    : Clip("popupMessage"),
      lifetime(lifetimeAt(countOf(popupsArray))),
      home_(homeShift()),
      goneX_(cornerShift().x + kGoneX) {
    moveTo(home_.x + kStart.x, home_.y + kStart.y);
    part("smoke").setText(message);
    popupsArray.emplace_back(this);
}

void popupMessage::popupEnterFrame() {
    if (lifetime > 0) {
        --lifetime;
        y += std::max((home_.y + anchorY - y) * 0.4, -kFastestRise);
        if (y == home_.y + kEntersViewY) makeRoom();
    } else if (x < goneX_) {
        moveRL += 2;
        x += moveRL;
    } else {
        removeFromParent();
        removeFirst(popupsArray, this);
    }
}

void popupMessage::makeRoom() {
    for (int index = 0; index < countOf(popupsArray) - 1; ++index) {
        popupsArray[index]->lifetime = lifetimeAt(index);
        popupsArray[index]->anchorY -= kCardSpacing;
    }
}

}  // namespace inkstride
