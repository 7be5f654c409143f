// Flying ahead of her to find where she will land: for the camera, for flips, and to warn enemies.
#include <cmath>

#include "enemies/baddies.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "player/motion.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// If nothing is met in this time the flight ends where it is, and hitGround becomes 60.
constexpr int kHorizonTicks = 60;
constexpr int kCameraLagTicks = 8;  // the ground line reaches the landing height this long after she does

// The collision layers of the rail she will come down on.
struct Terrain {
    const Clip* ground;
    const Clip* platforms;
    const Clip* walls;

    // A rail may lack a layer; a null one holds no point.
    static bool holds(const Clip* layer, double x, double y) { return layer && layer->hitTestPoint(x, y); }

    // Looks for an edge near the feet with clear space above, so a point deep inside a platform
    // does not count. At speed 10 the clear point must lie 40 above the feet.
    bool hasPlatformTop(double x, double y, double speed) const {
        return (holds(platforms, x, y + 10) || holds(platforms, x, y - 10)) &&
               !holds(platforms, x, y - (std::abs(3 * speed) + 10));
    }
    // Ground stops her anywhere. A wall counts only if the point one step higher is free, meaning
    // that she comes onto its top and is not inside its side. Platforms hold her only when she is
    // not rising, and are tried at both edges of her body.
    bool hasFloor(double x, double y, double speed, double halfWidth) const {
        if (holds(ground, x, y) || (holds(walls, x, y) && !holds(walls, x, y - std::abs(speed)))) return true;
        return speed >= 0 && (hasPlatformTop(x + halfWidth, y, speed) || hasPlatformTop(x - halfWidth, y, speed));
    }
    // The speed is negative here, so y - speed lies below the head, where it came from. At -10 and
    // a head at 100, the wall must be free at 110.
    bool hasCeiling(double x, double y, double speed) const {
        return holds(ground, x, y) || (holds(walls, x, y) && !holds(walls, x, y - speed));
    }
};

Terrain terrainOfRail(int rail) {
    return {Char::findLayer("ground", rail), Char::findLayer("platforms", rail), Char::findLayer("walls", rail)};
}

double halfViewHeight(const Char& hero) {
    return Main::relativeStageY / hero.ratio;
}

// Her feet in the ticks to come, under rougher rules than the real ones.
class Flight {
public:
    // Starts one tick ahead, with her current speed already added. Speeds and float state are
    // copied so the flight can change them, but willBeOnWall, tempY and predictOffsetY are written
    // to her directly.
    explicit Flight(Char& hero)
        : footY(hero.y + hero.isTall + hero.moveUD),
          speedY(hero.moveUD),
          hero_(hero),
          hopping_(hero.toOnRail != -1),
          x_(hero.x + hero.moveRL),
          speedX_(hero.moveRL),
          floatLeft_(hero.FloatUp),
          still_(hero.Still),
          tempStill_(hero.TempStill),
          floatStill_(hero.FloatStill) {}

    void run() {
        // Each round tests the current place before moving on, and counts it first, so ticks is at
        // least 1 afterwards.
        while (ticks < kHorizonTicks) {
            ++ticks;
            leftTheTop = isAboveTheView();
            if (leftTheTop || lands()) return;
            bumpHead();
            hero_.willBeOnWall = wallAhead();
            if (hero_.willBeOnWall != 0) return;
            steer();
            x_ += speedX_;
            if (speedY < kTopFallSpeed) pull();
            footY += speedY;
        }
    }

    int ticks = 0;
    double footY;
    double speedY;
    bool leftTheTop = false;

private:
    bool isAboveTheView() const {
        return !hopping_ && speedY < 0 && footY < hero_.y - hero_.isTall - 50 &&
               footY < Main::cameraY - halfViewHeight(hero_);
    }

    bool lands() {
        // Set beforehand, because whatever answers the ground check may replace it and the result
        // is read back from it.
        hero_.tempY = footY;
        if (!hero_.predictGroundCheck(x_, footY, speedY)) return false;
        footY = hero_.tempY;  // an enemy answers with the line it stands on
        if (hero_.predictOffsetY != 0) hero_.predictOffsetY -= kUsualViewOffset - hero_.vOffset;
        return true;
    }

    // Tests above the place she was in a tick earlier, hence the speed taken off x. A hit undoes
    // the last rise and stops it, and pull() then starts the fall.
    void bumpHead() {
        if (speedY >= 0 || !hero_.predictAllHead(x_ - speedX_, footY - 2 * hero_.isTall, speedY)) return;
        footY -= speedY;
        speedY = 0;
    }

    int wallAhead() const {
        // With FloatUp 4 the first four ticks are passed over and walls are looked for from the
        // fifth.
        if (hero_.groundYUD >= 10 || hero_.FloatUp >= static_cast<unsigned>(ticks)) return 0;
        for (const int side : {1, -1}) {
            // She grips only a wall she is steering towards, or one on either side after a wall
            // jump.
            const bool wouldGrip = hero_.wantRL * side > 0 || hero_.wallJumped;
            const double probeX = x_ + side * (hero_.isWide + 5);
            if (wouldGrip && hero_.checkForWalls(probeX, footY - hero_.isTall, speedY, hero_.isTall - 10)) return side;
        }
        return 0;
    }

    void steer() {
        const double want = hero_.wantRL;
        // Positive when she moves the way she steers, negative when she moves against it.
        const double steeredSpeed = speedX_ * sign(want);
        const double cruise = kCruiseShare * hero_.maxRL;
        if (still_ || floatStill_) {
            if (tempStill_ && speedY > -10) still_ = tempStill_ = false;
        } else if (want == 0) {
            if (speedY > 0 && std::abs(speedX_) > cruise) slowBy(speedX_, 0.5);
        } else if (steeredSpeed < -cruise) {
            speedX_ += 2 * want;
        } else if (steeredSpeed > hero_.maxRL) {
            slowBy(speedX_, 0.1);
        } else if (steeredSpeed < 0.8 * hero_.maxRL) {
            // With maxRL 10 and want 1, a speed below 8 heads for 13, one from 8 to 10 is left
            // alone, and one above 10 is slowed.
            approach(speedX_, (0.8 * hero_.maxRL + 5) * want, 1.0 / 15);
        }
    }

    void pull() {
        const bool letGo =
            !(hero_.JumpIsDown() || hero_.FloatLock || hero_.Still || hero_.TempStill || hero_.FloatStill);
        // While the jump is held and she is not falling, each float tick passes without gravity:
        // with 4 left, speedY stays the same for four ticks. The first tick that fails this test
        // ends the float for the rest of the flight.
        if (!letGo && floatLeft_ > 0 && speedY <= 0) {
            --floatLeft_;
            return;
        }
        floatLeft_ = 0;
        floatStill_ = false;
        if (letGo && hero_.canQuickDrop && speedY < -8) speedY += 2;
        speedY += kGravity;
    }

    Char& hero_;
    bool hopping_;
    double x_;
    double speedX_;
    unsigned floatLeft_;
    bool still_;
    bool tempStill_;
    bool floatStill_;
};

// Spreads the way to the landing height over the ticks left and the lag. With 200 to go and 12
// ticks to landing it is 200 / 20 = 10 a tick.
double speedToMeetLanding(const Char& hero) {
    return (hero.tempY + hero.predictOffsetY - hero.groundY) / (hero.hitGround + kCameraLagTicks);
}

void followLongDrop(Char& hero) {
    if (hero.moveUD < 0) {
        hero.groundYUD *= 0.5;
    } else if (hero.moveUD == 0) {
        return;  // at the top of the arc the line keeps its speed
    } else if (hero.tempY > Main::cameraY + halfViewHeight(hero) + 50) {
        // The landing is well below the view, so the line falls with her and closes a tenth of its
        // remaining lag each tick. With ratio 1, y 400 and groundY 600, that adds (700 - 600) / 10
        // = 10.
        hero.groundYUD = hero.moveUD + std::max(hero.y + 300 / hero.ratio - hero.groundY, 0.0) / 10;
    } else {
        approach(hero.groundYUD, speedToMeetLanding(hero), 0.5);
    }
}

// Sets the speed of the camera's ground line. True when it is aimed at a wall she will cling to.
bool aimGroundLine(Char& hero, const Flight& flight) {
    // Negative when the point 100 above her head is over the top edge of the view.
    const double headroom = hero.y - hero.isTall - 100 - (hero.cameraY - halfViewHeight(hero));
    if (flight.ticks < 3 && (hero.Status == "Roll" || hero.Status == "Skateboard")) {
        hero.groundYUD = hero.speedToSettleOnFloor();
    } else if (hero.groundYUD * hero.moveUD < -200) {
        // The line runs hard against her movement, so it is turned round: with the line at 20 and
        // her at -15, the product is -300 and the new speed -30 - 20 = -50.
        hero.groundYUD = 2 * hero.moveUD - hero.groundYUD;
    } else if (Main::lockShiftRatio == 0 && hero.moveUD < 0 && headroom < 0) {
        hero.groundYUD = headroom;
    } else if (hero.willBeOnWall != 0) {
        hero.landUD = 1;
        hero.groundYUD = (hero.tempY - hero.isTall + 50 - hero.groundY) / (hero.hitGround + kCameraLagTicks);
        return true;
    } else if (hero.tempY > hero.groundY + 200) {
        followLongDrop(hero);
    } else if (flight.leftTheTop) {
        // The divisor cannot be zero, because run() has counted at least one tick.
        hero.groundYUD = (hero.tempY - hero.groundY) / hero.hitGround + flight.speedY;
    } else {
        hero.groundYUD = speedToMeetLanding(hero);
    }
    return false;
}

bool findsMovingFloor(Char& hero, double x, double footY, double speedY, int rail) {
    const int reach = hero.isWide + 2;
    return aWall::quickCheckWalls(x, footY, reach, rail) ||
           aPlat::quickCheckPlats(x, footY, speedY, reach, rail, &hero);
}

}  // namespace

// The order matters: enemies and objects write to her when they are found.
bool Char::predictGroundCheck(double atX, double footY, double speedY) {
    // While she changes rails only the rail she goes to is searched, and only when she is not
    // rising; enemies and objects are not asked.
    if (toOnRail != -1) {
        return speedY >= 0 && (predictAllGroundsRail(atX, footY, speedY, isWide, toOnRail) ||
                               findsMovingFloor(*this, atX, footY, speedY, toOnRail));
    }
    return predictAllGrounds(atX, footY, speedY, isWide) ||
           Baddies::checkGonnaStomps(atX, footY, isWide, onRail, hitGround, this) ||
           staticInteractObjects::cameraCheckObjects(atX, footY, isWide, isTall, onRail, this) ||
           GpuInteract::cameraCheckObjects(atX, footY, isWide, isTall, onRail, this) ||
           findsMovingFloor(*this, atX, footY, speedY, onRail);
}

bool Char::predictAllGrounds(double atX, double footY, double speedY, double halfWidth) const {
    return Terrain{ground, platforms, walls}.hasFloor(atX, footY, speedY, halfWidth);
}

bool Char::predictAllHead(double atX, double headY, double speedY) const {
    return Terrain{ground, platforms, walls}.hasCeiling(atX, headY, speedY);
}

bool Char::predictAllGroundsRail(double atX, double footY, double speedY, double halfWidth, int rail) const {
    // The speed is made positive, so platforms are always tried here, even for a rising speed.
    return terrainOfRail(rail).hasFloor(atX, footY, std::abs(speedY), halfWidth);
}

bool Char::predictGround() {
    // Cleared first, since the flight writes to them only when it finds something.
    willBeOnWall = predictOffsetY = 0;
    Flight flight(*this);
    flight.run();
    // These three must be set before aimGroundLine, which reads hitGround and tempY and may
    // overwrite landUD.
    hitGround = flight.ticks;
    landUD = flight.speedY;
    tempY = flight.footY;
    return aimGroundLine(*this, flight);
}

// Looks at height alone, without terrain or steering. Float ticks hold the speed once she is not
// falling... they are used up only at a speed of 0 or less, and gravity acts on the others. If the
// target is not passed within 100 ticks, hitGround keeps its old value.
void Char::predictJumpToY(int startSpeed, int floatTicks, int targetFootY) {
    constexpr int kLongestBounceTicks = 100;
    double speed = startSpeed;
    double feet = y + isTall + startSpeed;
    for (int tick = 0; tick < kLongestBounceTicks; ++tick) {
        if (floatTicks > 0 && speed <= 0) {
            --floatTicks;
        } else if (speed < kTopFallSpeed) {
            speed += kGravity;
        }
        feet += speed;
        if (feet > targetFootY) {
            hitGround = tick;
            return;
        }
    }
}

}  // namespace inkstride
