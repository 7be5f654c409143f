/*
 * Keeps the hat's number apart from the object that shows it, so that a hat object swept away can
 * be made again from hatN, until loseHat clears both.
 */
#include "enemies/hat_wearer.h"

#include "enemies/loose_hat.h"
#include "shell/main.h"

namespace inkstride {

int HatWearer::winnableHat(int hat) {
    constexpr int kLastHat = 100;
    // Items count from 0, so hat 5 is item 4.
    return hat < 1 || hat > kLastHat || ownsItem(Main::localSettings.hasHatsString, hat - 1) ? 0 : hat;
}

void HatWearer::putOnHat() {
    if (hatN <= 0 || myHat) return;
    myHat = make<looseHat>(x, y, onRail, hatN, true);
    faceN = kSmugFace;
}

void HatWearer::replaceSweptHat() {
    if (hatN > 0 && !myHat) myHat = make<looseHat>(x, y, onRail, hatN, true);
}

bool HatWearer::wearHat(int hat) {
    if (Status != "Idle" || hatN > 0) return false;
    hatN = hat;
    putOnHat();
    return true;
}

void HatWearer::loseHat(double hatRL, double hatUD) {
    hatN = 0;
    if (myHat) myHat->detach(hatRL, hatUD);
    myHat = nullptr;
}

}  // namespace inkstride
