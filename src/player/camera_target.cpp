// Where the camera should look for her: a smoothed ground line, and a look-ahead along it.
#include <algorithm>
#include <cmath>

#include "objects/static_interact_objects.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The ground line and the look-ahead are worked out apart: cameraEnterFrame() sets groundYUD by a
// rule chosen from Status, cameraStuff() eases the offsets, and finishCamera() adds them to her
// position and the line. resetCamera() sets them all at once after a sudden move. This is the lead
// the view settles to when she stands still, toward the side she faces.
constexpr double kLookAhead = 150;
constexpr double kLookAwayFromWall = 75;
constexpr double kSlopeLookShare = 5.0 / 8;  // the view is that much lower than wide
// About a quarter turn in radians, where fadeCurve() reaches 0 and 1.
constexpr double kFadeBound = 1.5708;
constexpr int kViewOffsetStep = 10;

// The ground line

// Mixes two speeds for the line, moving over to `following` while the going is uneven and back when it calms down.
double blendByUnevenness(Char& hero, double following, double settling) {
    // The 0.1 steps take 32 calls to cross from one end to the other, so a single bump hardly
    // shifts the mix. As strictFade is changed here, a rule should call this once per tick.
    if (std::abs(hero.cameraThresh) > 20) {
        hero.strictFade = hero.strictFade < kFadeBound ? hero.strictFade + 0.1 : kFadeBound;
    } else {
        hero.strictFade = hero.strictFade > -kFadeBound ? hero.strictFade - 0.1 : -kFadeBound;
    }
    const double weight = Char::fadeCurve(hero.strictFade);
    return following * weight + settling * (1 - weight);
}

// How far the line is from a point `below` under her, led by `ticks` of her vertical speed.
double gapToLead(const Char& hero, double below, double ticks) {
    return hero.y + below - (kUsualViewOffset - hero.vOffset) + hero.moveUD * ticks - hero.groundY;
}

// The unevenness has to last: from 0 it takes 11 ticks of fast rise or fall to exceed 20, and from
// 40 it takes 4 calm ticks to get back to 20. Steep ground sets it to 30 at once.
void followOnFoot(Char& hero) {
    if (std::abs(hero.wallRot) > 45) {
        hero.cameraThresh = 30;
    } else if (std::abs(hero.moveUD) > 5) {
        if (hero.cameraThresh < 40) hero.cameraThresh += 2;
    } else if (hero.cameraThresh > 0) {
        hero.cameraThresh -= 5;
    }
    const double following = hero.y + hero.isTall + hero.vOffset + hero.moveUD * 5 - hero.groundY;
    hero.groundYUD = blendByUnevenness(hero, following, hero.speedToSettleOnFloor());
}

bool boardRunsStraight(const Char& hero) {
    return std::abs(hero.lastInkboardRot) < 8;
}

// Here a straight run raises cameraThresh, the reverse of walking: after three such ticks it is 30
// and the line starts to follow her, while a tilted board lets it settle.
void followInkBoard(Char& hero) {
    if (boardRunsStraight(hero)) {
        if (hero.cameraThresh < 30) hero.cameraThresh += 10;
    } else if (hero.cameraThresh > 0) {
        hero.cameraThresh -= 5;
    }
    const double settling = (hero.y - hero.groundY) * std::abs((hero.y - hero.cameraY) / 800);
    // Averaging against the previous speed with its sign turned damps the line's swings.
    hero.groundYUD = (blendByUnevenness(hero, gapToLead(hero, 130, 15), settling) - hero.groundYUD) * 0.5;
    hero.tiltChar();
}

void followRoll(Char& hero) {
    const double gap = hero.wallY - hero.groundY;
    if (hero.onGround || hero.rotItems > 0) {
        // The speed grows with the square of the gap: 80 gives 8, but 400 gives 200. Small gaps
        // close gently and large ones quickly.
        hero.groundYUD = gap * std::abs(gap / 800);
    } else {
        hero.predictGround();
    }
}

void followFlight(Char& hero) {
    const double speed = hero.moveUD + hero.platUD;
    if (hero.wallHanging) {
        hero.groundYUD = limited((hero.y + 50 + speed * 15 - hero.groundY) * 0.05, std::abs(speed) + 10);
    } else {
        hero.predictGround();
    }
}

// Eases the speed rather than setting it, and the loss of a tenth per tick keeps it from building
// up.
void followRide(Char& hero, double below, double tightness) {
    approach(hero.groundYUD, gapToLead(hero, below, 8) * tightness, 0.5);
    hero.groundYUD *= 0.9;
}

void comeToRest(Char& hero) {
    hero.groundYUD *= 0.25;
}

// A state's camera rule. onSurface is what cameraEnterFrame() returns, and it stays false unless a
// row sets it.
struct GroundLineRule {
    std::string_view name;  // of the state
    void (*setSpeed)(Char&);
    bool onSurface = false;
};

// Used for each state the table does not list, so a new airborne state needs a row, or it will be
// treated as walking on a surface.
constexpr GroundLineRule kOnFoot{"", followOnFoot, true};
constexpr GroundLineRule kGroundLineRules[] = {
    {"Jump", followFlight},
    {"Kick", followFlight},
    {"Hurt", followFlight},
    {"FallCat", followFlight},
    {"Skateboard", followFlight},
    {"PencilAir", followFlight},
    {"ShootAir", followFlight},
    {"Roll", followRoll},
    {"InkBoard", followInkBoard},
    {"ZipAir", comeToRest},
    {"Disabled", comeToRest},
    {"Hang", [](Char& hero) { followRide(hero, hero.isTall + 100, 0.2); }, true},
    {"SlidePole", [](Char& hero) { followRide(hero, 200, 0.5); }},
    {"enterBox", [](Char& hero) { approach(hero.groundYUD, (hero.wallY - hero.groundY) * 0.1, 0.05); }},
    {"Fly", [](Char& hero) { hero.groundYUD = (hero.y + 800 - hero.groundY) / 15; }},
    {"Grabbed", [](Char& hero) { hero.groundYUD = hero.y - hero.groundY; }},
};

// The look-ahead

void easePerTick(double& value, double target, double share) {
    // The share is given for a whole tick and scaled by framin.
    approach(value, target, share * Char::framin);
}

// Steering swings the view round sooner than easing alone would.
void pushLookAhead(Char& hero, double speed, double strength) {
    // Acts while the view still leads the wrong way or by less than 200. A speed of 12 with
    // strength 1.5 and full steering adds 18 a tick; without steering it adds nothing.
    if (hero.smoothScroll * speed < 0 || std::abs(hero.smoothScroll) < 200) {
        hero.smoothScroll += speed * strength * std::abs(hero.wantRL) * Char::framin;
    }
}

void aimLookAhead(Char& hero, double speed) {
    // Needs either speed and a landing less than 20 ticks off, or a wall jump, which counts at any
    // speed.
    const bool wallComing = hero.Status == "Jump" && hero.willBeOnWall != 0 &&
                            ((std::abs(speed) > 10 && hero.hitGround < 20) || hero.wallJumped);
    if (hero.wallHanging) {
        easePerTick(hero.smoothScroll, -hero.onWall * kLookAwayFromWall, 0.2);
        hero.smoothScrollX = hero.RLx(hero.smoothScroll);
    } else if (wallComing) {
        // The nearer the landing, the quicker the view turns from the wall: a share of 1/20 with
        // 15 ticks left, 1/5 with none.
        easePerTick(hero.smoothScrollX, -hero.willBeOnWall * kLookAwayFromWall, 1.0 / (hero.hitGround + 5));
        // Kept equal, so that the next branch to take over eases on from here without a jump.
        hero.smoothScroll = hero.smoothScrollX;
    } else if (std::abs(speed) >= 10) {
        // At a speed of 12 the target is 150 + 120 = 270.
        easePerTick(hero.smoothScroll, sign(speed) * kLookAhead + speed * 10, 0.2);
        if (hero.onGround) pushLookAhead(hero, speed, 1.5);
    } else if (hero.onGround || hero.Status == "LedgeHang") {
        easePerTick(hero.smoothScroll, hero.scaleX * kLookAhead, 0.03);
        pushLookAhead(hero, speed, 3);
    } else {
        easePerTick(hero.smoothScroll, hero.scaleX * kLookAhead, 0.02);
    }
}

void moveTowardLookAhead(Char& hero, double speed) {
    const bool rollingFast = hero.Status == "Roll" && std::abs(speed) > 20;
    // Steering lets the view move faster: at speed 12 the limit is 46 with full steering and 10
    // with none. A fast roll counts as steered.
    const double fastest = 10 + std::abs(speed * 3 * (rollingFast ? 1 : hero.wantRL));
    const double targetX = hero.onGround ? hero.RLx(hero.smoothScroll) : hero.smoothScroll;
    const double dx = limited(targetX - hero.smoothScrollX, fastest);

    // In the air the vertical lead fades out, no faster than the ground line itself is moving.
    double dy = limited(-hero.smoothScrollY, std::abs(hero.groundYUD));
    if (hero.onGround) {
        // On ordinary slopes the vertical step is tied to the sideways one, so a dx of 40 allows
        // 9. Near a wall dx says little, and her vertical speed takes its place.
        const double steepest = std::abs(hero.wallRot) < 60 ? std::abs(dx * 0.2) + 1 : std::abs(hero.moveUD * 2);
        dy = limited(hero.RLy(hero.smoothScroll * kSlopeLookShare) - hero.smoothScrollY, steepest);
    }
    hero.smoothScrollX += dx * Char::framin;
    hero.smoothScrollY += dy * Char::framin;
}

void lookAhead(Char& hero) {
    if (hero.Status == "InkBoard") {
        easePerTick(hero.smoothScrollX, boardRunsStraight(hero) ? hero.moveRL * 15 : 0, 0.2);
        easePerTick(hero.smoothScrollY, 0, 0.2);
    } else if (hero.Status == "SlidePole") {
        easePerTick(hero.smoothScroll, hero.wantRL * kLookAhead, 0.2);
        hero.smoothScrollX = hero.RLx(hero.smoothScroll);
        hero.smoothScrollY = hero.RLy(hero.smoothScroll * kSlopeLookShare);
    } else {
        const double speed = (hero.onGround ? hero.fakeRL : hero.moveRL) + hero.carriedRL();
        aimLookAhead(hero, speed);
        moveTowardLookAhead(hero, speed);
    }
}

void restoreLevelBounds() {
    // With no shift in force the limits are left untouched.
    if (Main::boundsShiftX == 0 && Main::boundsShiftY == 0) return;
    Main::boundsShiftX = Main::boundsShiftY = 0;
    Main::MinX = Main::originalMinX;
    Main::MaxX = Main::originalMaxX;
    Main::MinY = Main::originalMinY;
    Main::MaxY = Main::originalMaxY;
}

// In a box the line sits at wallY, which placeInBox() has set to the box's centre. Elsewhere
// predictGround() comes first, because tempY is read right after it.
void placeGroundLine(Char& hero) {
    if (hero.Status == "enterBox") {
        hero.groundY = hero.wallY;
        return;
    }
    hero.predictGround();
    const double feet = hero.y + hero.isTall;
    // A landing place further below than the height of the stage is ignored: with stageY 500 and
    // her feet at 100, a tempY of 700 leaves the line at her feet.
    hero.groundY = hero.tempY - feet < Main::stageY ? hero.tempY : feet;
    hero.wallY = hero.footY();
}

}  // namespace

// The further she is from the middle of the view, the faster the line drifts to the floor she last touched; but
// never so fast that it passes the floor in one tick, or a line left far away would swing ever wider.
double Char::speedToSettleOnFloor() const {
    // With her 200 from the middle, a quarter of the gap is closed per tick; from 800 on, the
    // whole of it.
    return (wallY - groundY) * std::min(std::abs((y - 40 - cameraY) / 800), 1.0);
}

double Char::fadeCurve(double angle) {
    return (std::sin(angle) + 1) / 2;
}

bool Char::cameraEnterFrame() {
    const GroundLineRule* found = findByName(kGroundLineRules, Status);
    const GroundLineRule& rule = found ? *found : kOnFoot;
    rule.setSpeed(*this);
    // Stops the line after the rule has run, so the counters the rules keep still move on in a
    // room.
    if (Main::gameMode == "vase") groundYUD = 0;
    return rule.onSurface;
}

void Char::cameraStuff() {
    lookAhead(*this);
    // Limited to 10 per call: a change of 35 takes four calls.
    vOffset += std::clamp(toVOffset - vOffset, -kViewOffsetStep, kViewOffsetStep);
    const bool lifted = aPlatOn && aPlatOn->Status != "Mushy";
    // A platform moving at 3 asks for a lead of 60 at normal scale, taken up by a twentieth per
    // tick. Mushy ones give none.
    easePerTick(smoothScrollUD, lifted ? platUD * 20 * ratio : 0, 1.0 / 20);
    finishCamera();
}

// Needs all offsets up to date, so it comes last in cameraStuff() and resetCamera(). On the front
// rail ratio is first held at 0.1 or more, since it is divided by: at 2, a lead of 150 becomes 75
// in the level.
void Char::finishCamera() {
    // On the front rail the offsets keep their size on screen as the camera moves in.
    if (onRail == 0) ratio = std::max(ratio, 0.1);
    const double zoom = onRail == 0 ? ratio : 1;
    const double offsetY = smoothScrollY + (smoothScrollUD - vOffset) / std::max(zoom, 1.0);
    cameraX = x + smoothScrollX / zoom;
    cameraY = groundY - isTall + offsetY;
    // Without a lead the view reaches 400 to each side; a lead of 150 makes it 550 to the right
    // and 250 to the left.
    camDistR = toInt(400 + smoothScrollX);
    camDistL = toInt(400 - smoothScrollX);
    camDistU = toInt(250 - offsetY);
    camDistD = toInt(250 + offsetY);
}

void Char::resetCamera() {
    vOffset = toVOffset = Main::vOffset;
    zOffset = 0;
    smoothScroll = kLookAhead * scaleX;
    smoothScrollX = RLx(smoothScroll);
    smoothScrollY = RLy(smoothScroll);
    restoreLevelBounds();
    placeGroundLine(*this);
    // Cleared after placeGroundLine(), as the predictGround() it calls also serves as a speed rule
    // in flight.
    groundYUD = 0;
    removeDoorIcon();
    staticInteractObjects::charCheckForCamera(x, y, isWide, isTall, onRail, this);
    vOffset = toVOffset;  // a camera zone she stands in applies at once
    finishCamera();
}

// Works backwards from a given camera place to the offsets, so later easing starts from there.
// With x 1000, camX 1100 and ratio 2 the lead is 200, which finishCamera() divides back to 100 on
// the front rail. ratio must not be 0.
void Char::reCalCamera(double camX, double camY) {
    smoothScroll = smoothScrollX = (camX - x) * ratio;
    smoothScrollY = (camY + vOffset / ratio - (groundY - isTall)) * ratio;
    cameraY = groundY - isTall + (smoothScrollY + smoothScrollUD - vOffset) / ratio;
}

}  // namespace inkstride
