#include "hud/popup_message.h"

#include <algorithm>

#include "runtime/core/lists.h"

namespace inkstride {
namespace {

constexpr double kFastestRise = 10;
constexpr double kEntersViewY = 540;
constexpr double kGoneX = 900;
constexpr int kCardSpacing = 90;

int lifetimeAt(int index) {
    return (index + 1) * 10 + 90;
}

}  // namespace

popupMessage::popupMessage(std::string_view message)
    : Clip("popupMessage"), lifetime(lifetimeAt(countOf(popupsArray))) {
    moveTo(690, 570);
    part("smoke").setText(message);
    popupsArray.emplace_back(this);
}

void popupMessage::popupEnterFrame() {
    if (lifetime > 0) {
        --lifetime;
        y += std::max((anchorY - y) * 0.4, -kFastestRise);
        if (y == kEntersViewY) makeRoom();
    } else if (x < kGoneX) {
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
