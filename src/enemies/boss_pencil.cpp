/*
 * Runs a boss as a chain of small steps: BaddieEnterFrame points at the current one, which sets
 * speeds and spin and points it at the next. Pounding leads to drawing spiders, then to a roll
 * across the arena and back to pounding. A spider hit during a fast spin diverts the chain to
 * being stuck, and a wound there leads to sharpening or to the final fall. The steps share a few
 * fields: attackN counts pounds and then spiders, b is a countdown or a tremble, and wallX and
 * wallY hold a foot point or the centre of a drawing. stunN above 0 is what opens the boss to
 * wounds.
 */
#include "enemies/boss_pencil.h"

#include "audio/sounds.h"
#include "enemies/factory.h"
#include "enemies/toolkit.h"
#include "levels/placement.h"
#include "objects/story/tip_fly.h"
#include "physics/frame.h"
#include "player/char.h"

namespace inkstride {

namespace {

// The arena: its floor must run unbroken between the two edges, each of which has a sharpener.
constexpr double kLeftEdge = -1000, kRightEdge = 2000;
// The runs to an edge slow down as the gap closes, by a tenth of it each tick, so they are taken
// as finished this far short of it.
constexpr double kNearEdge = 10;
constexpr double kLeftmostLanding = -600, kRightmostLanding = 1400;
constexpr Point kDrawingSpot{450, -500};

constexpr double kHoverHeight = 560, kWindUpHeight = 700;
constexpr double kTopSpeed = 30;
constexpr double kSlamAcceleration = 5;
constexpr double kHalfThickness = 20;
constexpr int kPounds = 3;
constexpr int kStuckTicks = 120;

// The spin that tilts it into a sideways speed; a larger `stiffness` tilts it less.
double leaningSpin(double speed, double stiffness, double rotation) {
    // Closes 5% of the gap to the wanted tilt. At speed 30 and stiffness 60 the tilt is about
    // -26.6 degrees, so an upright pencil gets a spin of -1.33; stiffness 120 gives about -14
    // degrees.
    return (-std::atan2(speed, stiffness) / kRadiansPerDegree - rotation) * 0.05;
}

}  // namespace

BossPencil::BossPencil(Placement& record) : Baddies(0, 0, 0) {
    becomeInstanceOf("BossPencil");
    ItIs = "Pencil";
    isWide = isTall = toInt(height() / 2);
    moveTo(record.x(), record.y());
    // Level is static and outlives the object, so each new boss has to reset it. It also matches
    // the drawing's frame, which shorten moves on after each wound.
    Level = 1;

    showAsVector();
    rotter = 0;
    BallRes = 0;
    health = 0;
    mass = 1000;
    attackN = kPounds;
    canBall = false;

    currentHitChar = &BossPencil::pencilHitChar;
    BaddieEnterFrame = &BossPencil::PoundEnterFrame;
    Status = "Roll";
    baddie().gotoFrame(Level);
    activate();
}

// ---- Pounding ----

const Char& BossPencil::quarry() const {
    // Falls back on the main player when no hero is found, so the callers always get one.
    const Char* nearest = Char::findClosest(toInt(x), toInt(y), 0);
    return nearest ? *nearest : mainPlayer();
}

void BossPencil::PoundEnterFrame() {
    moveRL = (quarry().x - x) * 0.2;
    moveUD = (quarry().groundY - kHoverHeight - y) * 0.2;
    // The speed is a fifth of the gap, so this means within 25 units sideways. The hover then
    // lasts 20, 15 or 10 ticks at levels 1, 2 and 3.
    if (std::abs(moveRL) < 5) {
        b = 10 + 5 * (3 - Level);
        BaddieEnterFrame = &BossPencil::poundHover;
    }
    moveRL = std::clamp(moveRL, -kTopSpeed, kTopSpeed);
    lean();
}

void BossPencil::track(double height) {
    const Char& hero = quarry();
    // Aims at where the hero will be in 10 ticks: one running at 8 is led by 80. Only a tenth of
    // the correction is made each tick, so a sudden turn can shake it off.
    moveRL += ((hero.x + hero.moveRL * 10 - x) * 0.2 - moveRL) * 0.1;
    moveUD = (hero.groundY - height - y) * 0.2;
    leanAndAvoidWalls();
    wallRot = rotation;
}

void BossPencil::poundHover() {
    track(kHoverHeight);
    if (runsOut(b)) BaddieEnterFrame = &BossPencil::poundWindUp;
}

void BossPencil::poundWindUp() {
    track(kWindUpHeight);
    // poundHover leaves b at 0. Here it climbs to 15 with the tremble growing to 37.5, and
    // poundSlam counts it down again until jitter(0) centres the drawing.
    if (b < 15) return jitter(2.5 * ++b);
    BaddieEnterFrame = &BossPencil::poundSlam;
}

void BossPencil::poundSlam() {
    const Char& hero = quarry();
    moveRL += ((hero.x + hero.moveRL * 2 - x) * 0.1 - moveRL) * 0.05;
    moveUD += kSlamAcceleration;
    if (b > 0) jitter(2.5 * --b);
    if (!hitsGround(isTall)) {
        leanAndAvoidWalls();
        wallRot = rotation;
        return;
    }
    crashDown(60);
    // crashDown has just set moveRL to 0, so this leans back towards upright.
    lean();
    b = 10;
    BaddieEnterFrame = &BossPencil::poundRest;
}

void BossPencil::poundRest() {
    lean();
    if (!runsOut(b)) return;
    if (--attackN > 0) {
        // Between 10 and 30 ticks at level 1 but 0 at level 3, where the next wind-up follows
        // almost at once.
        b = toInt(randomBetween(5, 15) * (3 - Level));
        BaddieEnterFrame = &BossPencil::poundHover;
    } else {
        // From here attackN counts spiders, so each level draws one more.
        attackN = Level;
        rotter = 0;
        BaddieEnterFrame = &BossPencil::DrawEnterFrame;
    }
}

void BossPencil::lean() {
    rotter = leaningSpin(moveRL, 60, rotation);
}

void BossPencil::leanAndAvoidWalls() {
    lean();
    const Point point = Frame(rotation.radians()).toWorld(0, isTall);
    // The product is positive only when it moves away from x = 0. Once turned back it moves
    // inwards and is not turned again: 20 at x = 1500 becomes -4.
    if (moveRL * x > 0 && wallsHitTest(x + point.x, y + point.y)) moveRL *= -0.2;
}

void BossPencil::jitter(double reach) {
    baddie().x = randomBetween(-reach, reach);
    baddie().y = randomBetween(-reach, reach);
}

// Whether the ground holds the point this far below its centre; if so it is lifted clear.
bool BossPencil::hitsGround(double depth) {
    if (!groundHitTest(x, y + depth)) return false;
    y = raisedOutOfGround(*this, x, y, depth);
    return true;
}

void BossPencil::rememberFootPoint() {
    wallX = footX();
    wallY = footY();
}

void BossPencil::crashDown(double shake) {
    rememberFootPoint();
    sound("Crash");
    landPuffs(5, 0, 2.5);
    rumble(shake);
    moveRL = moveUD = 0;
}

// ---- Drawing spiders ----

void BossPencil::standUp() {
    rotter = -rotation * 0.05;
}

void BossPencil::DrawEnterFrame() {
    standUp();
    moveRL = (kDrawingSpot.x - x) * 0.1;
    moveUD = (kDrawingSpot.y - y) * 0.1;
    // Speeds are a tenth of the gap, so this means within 50 units sideways and 20 vertically.
    if (std::abs(moveRL) >= 5 || std::abs(moveUD) >= 2) return;
    wallX = x;
    // The centre lies 20 below because drawScribble starts at the top of a circle of radius 15 to
    // 25, which is about where the pencil already is.
    wallY = y + 20;
    wallRot = wallAngle = 0;
    moveRL = moveUD = 0;
    BaddieEnterFrame = &BossPencil::drawSpider;
}

void BossPencil::drawSpider() {
    standUp();
    sound("scribble");
    wallRot = rotation;
    const int toward = mainPlayer().x < wallX ? -1 : 1;
    spawnEnemy({{"ItIs", "Spider"},
                {"x", wallX},
                {"y", wallY + isTall},
                {"rotation", 0},
                {"scaleX", toward},
                {"onRail", 0},
                {"hatN", 0},
                {"moveRL", 5 * toward},
                {"moveUD", -15},
                {"startStatus", "fadeIn"}});
    BaddieEnterFrame = &BossPencil::drawScribble;
}

void BossPencil::drawScribble() {
    constexpr double kThreeTurns = 18.84;
    standUp();
    wallAngle += 0.7;
    const double radius = randomBetween(25, 15);
    // Sets the position directly; the speeds were zeroed before drawing began. At 0.7 a tick the
    // three turns take 27 ticks.
    moveTo(wallX + radius * std::sin(wallAngle), wallY - radius * std::cos(wallAngle));
    if (wallAngle < kThreeTurns) return;
    wallAngle = 0;
    b = 30;
    BaddieEnterFrame = &BossPencil::drawPause;
}

void BossPencil::drawPause() {
    standUp();
    if (!runsOut(b)) return;
    if (--attackN > 0) {
        BaddieEnterFrame = &BossPencil::drawSpider;
        return;
    }
    attackN = kPounds;
    // Goes to the edge on the far side from the hero, so that the roll then comes at them.
    BaddieEnterFrame = mainPlayer().x < x ? &BossPencil::spinToRightEdge : &BossPencil::spinToLeftEdge;
}

// ---- Rolling across the arena ----

void BossPencil::spinToRightEdge() {
    moveRL = std::clamp((kRightEdge - x) * 0.1, -kTopSpeed, kTopSpeed);
    rotter = leaningSpin(-moveRL, 120, rotation);
    if (x <= kRightEdge - kNearEdge) return;
    moveRL = -10 * Level;
    BaddieEnterFrame = &BossPencil::spinRollLeft;
}

void BossPencil::spinRollLeft() {
    rideGround(30);
    // moveRL is negative here, so the spin is 20, 30 or 40 by level, which isSpinning counts as
    // spinning.
    rotter = 10 - moveRL;
    if (x < kLeftEdge) finishRoll();
}

void BossPencil::spinToLeftEdge() {
    moveRL = std::clamp((kLeftEdge - x) * 0.1, -kTopSpeed, kTopSpeed);
    if (x >= kLeftEdge + kNearEdge) return;
    rotter = -(5 + 5 * Level);
    moveRL = 10 * Level;
    BaddieEnterFrame = &BossPencil::spinRollRight;
}

void BossPencil::spinRollRight() {
    rideGround(40);
    rotter = -10 - moveRL;
    if (x > kRightEdge - kNearEdge) finishRoll();
}

void BossPencil::rideGround(double clearance) {
    // Lifts first, for rising ground, then lowers with a depth 2 greater, for falling ground.
    y = raisedOutOfGround(*this, x, y, isTall + clearance);
    y = loweredOntoGround(*this, x, y, isTall + clearance + 2);
}

void BossPencil::finishRoll() {
    // The roll has turned it many times over; without the reset, lean would have to unwind all of
    // it.
    rotter = wallAngle = rotation = 0;
    Status = "Roll";
    BaddieEnterFrame = &BossPencil::PoundEnterFrame;
}

// ---- Being knocked out of the roll ----

bool BossPencil::isSpinning() const {
    // The threshold must stay below 20, the spin of the slowest roll, or spiders could not stop it
    // at level 1.
    return std::abs(rotter) > 18;
}

bool BossPencil::checkAfterMove() {
    if (!isSpinning() || isBeaten()) return false;
    // Walks a copy, so the loop holds even if a hit changes AggressorArray. The spin is tested
    // once beforehand, so two spiders touching in the same tick both count.
    for (Baddies* ball : std::vector<Baddies*>(AggressorArray.begin(), AggressorArray.end())) {
        const double dx = ball->x - x;
        const double dy = ball->y - y;
        const bool inBox = std::abs(dx) < isTall + ball->isWide && std::abs(dy) < isWide + ball->isTall;
        if (ball->downTime == 0 && inBox && getSpeed(dx, dy) < isTall + ball->isTall) hitBaddie(*ball);
    }
    return false;
}

void BossPencil::hitBaddie(Baddies& aggressor) {
    sound("BadStomp", 2);
    hitPause = aggressor.hitPause = aggressor.downTime = 20;
    shakeRL = aggressor.shakeRL = 30;
    rumble(80);

    aggressor.stunN = aggressor.stunMax;
    // Reads the roll speed before it is reversed below. At 20 the spider flies on at 40 and the
    // pencil drops back at -4.
    aggressor.moveRL = moveRL * 2;
    aggressor.moveUD = -20;
    aggressor.rotter = -10;
    aggressor.dropDead();

    moveRL *= -0.2;
    rotter = 0;
    moveUD = -40;
    BaddieEnterFrame = &BossPencil::WeakEnterFrame;
    Status = "Roll";
    popEffect(aggressor.x, aggressor.y, onRail);
    // This is 0 with the spider straight below and -90 with it level on the right.
    rotation = -std::atan2(aggressor.x - x, aggressor.y - y) / kRadiansPerDegree;
    aggressor.ChangeFrame("Hit");
}

void BossPencil::WeakEnterFrame() {
    constexpr double kSinksIn = 20;
    moveUD += kEnemyGravity;
    rotter = -moveRL * 5;
    // Held between the landing limits only while falling, so it gets stuck well inside the arena.
    if (moveUD > 0) x = std::clamp(x, kLeftmostLanding, kRightmostLanding);
    // Testing 20 short of its end leaves that much of it in the ground.
    if (!hitsGround(isTall - kSinksIn)) return;
    rotation = wallAngle = 0;
    crashDown(200);
    rotter = 0;
    // The time the hero has to wound it. If it runs out, weakStuck goes back to pounding with the
    // level unchanged.
    stunN = kStuckTicks;
    BaddieEnterFrame = &BossPencil::weakStuck;
}

void BossPencil::weakStuck() {
    if (!runsOut(stunN)) return;
    attackN = kPounds;
    BaddieEnterFrame = &BossPencil::PoundEnterFrame;
}

// ---- Meeting the hero ----

std::string_view BossPencil::pencilHitChar(Char& hero) {
    const double dx = hero.x - x;
    const double dy = hero.y - y;
    // `along` is measured through the thickness and `across` down the length; upright, they are
    // simply dx and dy.
    const auto [along, across] = Frame(rotation.radians()).fromWorld(dx, dy);
    if (stunN > 0) {
        // Height is not tested here. Contact at a speed above 10 is enough for a kick.
        if (std::abs(dx) < hero.isWide + kHalfThickness && std::abs(hero.moveRL) > 10) kickedBy(hero);
    } else if (isBeaten()) {
        if (std::abs(dx) < hero.isWide && std::abs(dy) < 60) {
            hero.gotoBuffer = "PencilGet";
            remove();
        }
    } else if (std::abs(along) < kHalfThickness + hero.isWide && std::abs(across) < isTall + hero.isTall) {
        if (!isSpinning()) {
            blockAsSolid(hero, along, across);
        } else if (isVulnerable(hero)) {
            sweepAway(hero);
        }
    }
    return "";
}

void BossPencil::kickedBy(Char& hero) {
    sound("BadStomp", 3);
    hero.fakeRL *= 0.75;
    hero.moveRL *= 0.75;
    hero.Jumper = 12;
    hero.FloatUp = 2;
    hero.gotoBuffer = "Kick";
    damagePencil(hero);
    popEffect((hero.x + footX()) / 2, (hero.y + footY()) / 2, onRail);
}

void BossPencil::sweepAway(Char& hero) {
    hero.wallRot = hero.wallAngle = 0;
    hero.FloatUp = 6;
    hero.hurtChar(30, 20, 10, -2 * rotter, 20, true);
    hitPause = 10;
    rumble(60);
    // Cleared after hurtChar has used it. A rolling step sets the spin again when it next runs.
    rotter = 0;
}

void BossPencil::blockAsSolid(Char& hero, double along, double across) {
    const int side = along < 0 ? -1 : 1;
    if (isVulnerable(hero)) {
        hero.FloatUp = 0;
        hero.Jumper = 20;
        // `side` is in the pencil's own frame. Turned past 90 degrees, its positive side points
        // left on screen, so the throw is reversed to keep sending the hero away.
        hero.fakeRL = 8 * side * (std::abs(rotation) > 90 ? -1 : 1);
        hero.scaleX = -sign(hero.fakeRL);
        hero.rotter = hero.fakeRL * 1.5;
        hero.hurtChar(40);
        hitPause = hero.hitPause = 10;
        hero.shakeRL = 20;
        hero.downTime = 5;
        rumble(10);
    }

    // Puts the hero clear of the chosen side while keeping their place along the length. If that
    // spot is inside a wall, the other side is used and the hero's motion is mirrored to match.
    const auto pushOut = [&](int toSide) {
        const Point out = Frame(rotation.radians()).toWorld(toSide * (kHalfThickness + hero.isTall), across);
        hero.moveTo(x + out.x, y + out.y);
    };
    pushOut(side);
    if (!hero.wallsHitTest(hero.x, hero.y)) return;
    hero.fakeRL = -hero.fakeRL;
    hero.rotter = -hero.rotter;
    hero.scaleX = -hero.scaleX;
    pushOut(-side);
}

bool BossPencil::PencilGetAttacked(const Attack& attack) {
    Char& hero = *attack.attacker;
    // The pencil tip must be within 30 of the centre, and stunN must not have run out.
    if (stunN == 0 || std::abs(attack.x + hero.pencilTipX - x) >= 30) return false;
    hero.moveRL *= -2;
    hero.moveUD = -20;
    damagePencil(hero);
    sound("Hit");
    return true;
}

void BossPencil::damagePencil(collision& hero) {
    downTime = 60;
    rumble(80);
    shakeRL = 40 * hero.scaleX;
    hitPause = hero.hitPause = 20;
    ++Level;
    // Ends the stuck time at once, so each time it is stuck yields one wound at most.
    stunN = 0;
    attackN = kPounds;
    b = 30;

    if (isBeaten()) {
        isWide = 0;
        moveRL = 0;
        moveUD = -40;
        // Only the sign matters: DeadEnterFrame turns it into a full spin of 40 that way.
        rotter = -0.01 * hero.scaleX;
        BaddieEnterFrame = &BossPencil::DeadEnterFrame;
        Status = "deadJump";
        Sounds::stopMusic();
        Sounds::musicPlaying = "nothing";
        killAllSpiders();
        return;
    }
    isWide = toInt(height() / 2);
    moveRL = 20 * hero.scaleX;
    moveUD = -20;
    rotter = -0.75 * moveRL;
    BaddieEnterFrame = &BossPencil::GoSharpen;
    baddie().part("tip").visible = false;
    // wallX and wallY still hold the foot point that crashDown stored when it stuck, so the tip
    // breaks off there.
    make<tipFly>(wallX, wallY, 0.5 * moveRL, -20, 5 * moveRL);
}

// ---- Getting sharpened ----

void BossPencil::GoSharpen() {
    moveRL *= 0.9;
    moveUD *= 0.9;
    rotter *= 0.5;
    // b has just been counted down, so the tremble shrinks from 29 to 0 and ends with the drawing
    // centred.
    if (!runsOut(b)) return jitter(b);
    // Heads for the edge on the hero's side, so it may pass over them.
    moveRL = mainPlayer().x < x ? -40 : 40;
    BaddieEnterFrame = &BossPencil::sharpenTravel;
}

void BossPencil::sharpenTravel() {
    lean();
    if (x >= kLeftEdge + kNearEdge && x <= kRightEdge - kNearEdge) return;
    sound("sharpener");
    moveRL = moveUD = rotter = 0;
    shorten();
    // Must follow shorten, which measures the new length.
    isWide = isTall;
    baddie().part("tip").visible = true;
    b = 120;
    BaddieEnterFrame = &BossPencil::sharpenWait;
}

void BossPencil::shorten() {
    // The frame has to change before the height is measured, because ground tests and contact use
    // isTall.
    baddie().nextFrame();
    isTall = toInt(baddie().height() / 2);
}

void BossPencil::sharpenWait() {
    if (!runsOut(b)) return;
    b = 30;
    BaddieEnterFrame = &BossPencil::PoundEnterFrame;
}

// ---- Beaten ----

void BossPencil::DeadEnterFrame() {
    rotter = 40 * sign(rotter);
    moveUD += kEnemyGravity;
    if (moveUD <= 0) return;
    shorten();
    isWide = 20;
    BaddieEnterFrame = &BossPencil::deadFalling;
}

void BossPencil::deadFalling() {
    moveUD += kEnemyGravity;
    if (!hitsGround(isTall - 5)) return;
    rememberFootPoint();
    sound("Kick");
    landPuffs(2, 0, 1);
    rumble(-0.2 * moveUD);
    // Each landing returns half the speed: 30 rebounds at 15 and bounces again, while 16 would
    // rebound at only 8 and comes to rest.
    moveUD *= -0.5;
    rotter *= -0.8;
    if (moveUD <= -10) return;
    isWide = 5;
    rotation = moveUD = rotter = 0;
    // With no step left it lies still until pencilHitChar lets the hero pick it up.
    BaddieEnterFrame = nullptr;
}

}  // namespace inkstride
