#include "objects/arcade/zonky_hoop.h"

#include <cmath>

#include "enemies/snail_shell.h"
#include "hud/root_hud.h"
#include "objects/placed.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kLongShot = 700;  // struck farther away than this, a basket is worth three
constexpr unsigned kWinningScore = 10;
constexpr double kWinnerZoom = 75;

}  // namespace

// Every new match starts with the baskets open, though the last one was won.
zonkyHoop::zonkyHoop(Placement& placement) : staticInteractObjects(placedAs(placement, "zonkyHoop")) {
    visible = false;
    enabled = true;
}

void zonkyHoop::hitBaddie(const Contact& contact, Baddies& body) {
    auto* ball = dynamic_cast<SnailShell*>(&body);
    if (!ball || !ball->inPlay || !enabled) return;
    if (contact.y > y && ball->lastY <= y) {
        addPoints(std::abs(x - ball->hitAtX) > kLongShot ? 3 : 2);
    } else if (contact.y <= y && ball->lastY > y) {
        ball->inPlay = false;  // thrown up through the hoop: it must be struck again
    }
}

void zonkyHoop::addPoints(unsigned points) {
    score += points;
    const double bulge = scorer() == 1 && points == 3 ? 2 : 1;
    rootHUD::updateScore(scorer(), static_cast<int>(score), bulge);
    if (score < kWinningScore) return;
    if (hasIndex(Char::CharArray, scorer())) Main::setScrollAfterRace(Char::CharArray[scorer()].get(), kWinnerZoom);
    enabled = false;
    Main::stageRoot->finishSport();
}

}  // namespace inkstride
