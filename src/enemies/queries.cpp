// What the hero asks of the enemies to aim her zip and her shots, and to foresee a landing.
#include "enemies/baddies.h"
#include "player/char.h"

namespace inkstride {

Baddies::ZipTarget Baddies::findClosest(double fromX, double fromY, double direction, int rail, double halfHeight,
                                        int reach) {
    ZipTarget nearest;
    for (const Baddies* enemy : activeBaddieArray) {
        if (enemy->onRail != rail || enemy->health <= 0) continue;
        if (std::abs(enemy->y - fromY) >= halfHeight + enemy->isTall + 40) continue;
        const int dx = toInt(enemy->x - fromX);
        // The product is positive only for an enemy on the side she faces; one exactly level in x
        // gives 0 and is passed over.
        if (std::abs(dx) >= reach || dx * direction <= 0) continue;

        // Shrinking reach makes each later enemy beat the nearest so far. On a tie the earlier one
        // in the list stays.
        reach = std::abs(dx);
        const int dy = toInt(enemy->y - fromY);
        const int tolerance = toInt(enemy->isTall + halfHeight - 20);
        // Only the height beyond the tolerance is reported. With isTall 15 and halfHeight 40 the
        // tolerance is 35, so a dy of 50 gives 15, -50 gives -15 and 30 gives 0.
        nearest = {std::abs(dy) <= tolerance ? 0 : dy - tolerance * sign(dy), toInt(enemy->x)};
    }
    return nearest;
}

double Baddies::findClosestCast(double fromX, double fromY, double aim, int rail) {
    constexpr int kLeadTicks = 5;
    constexpr double kCone = 0.3;
    int reach = 600;
    double best = aim;
    for (const Baddies* enemy : activeBaddieArray) {
        if (enemy->onRail != rail || enemy->health <= 0) continue;
        const int dx = toInt(enemy->x + kLeadTicks * enemy->moveRL - fromX);
        const int dy = toInt(enemy->y + kLeadTicks * enemy->moveUD - fromY);
        // Bearing 0 points straight down and a target to the right is negative: dx 100 with dy 0
        // gives about -1.57. If none fits the cone, aim comes back unchanged.
        const double bearing = -std::atan2(dx, dy);
        if (std::abs(dx) < reach && std::abs(bearing - aim) < kCone) {
            reach = std::abs(dx);
            best = bearing;
        }
    }
    return best;
}

bool Baddies::checkGonnaStomps(double atX, double atY, double halfWidth, int rail, int ticksToLanding, Char* hero) {
    constexpr int kWarningTicks = 10;
    for (Baddies* enemy : activeBaddieArray) {
        if (enemy->onRail != rail || enemy->inky || enemy->isABall || enemy->Status == "deadJump") continue;
        if (std::abs(atX - enemy->x) < enemy->isWide + halfWidth + 30 && std::abs(atY - enemy->y) < enemy->isTall) {
            // The first match in list order decides. tempY is set on any match, but the enemy is
            // warned only when under 10 ticks remain.
            hero->tempY = enemy->y + enemy->isTall;
            if (ticksToLanding < kWarningTicks) enemy->gonnaStomp(*hero);
            return true;
        }
    }
    return false;
}

}  // namespace inkstride
