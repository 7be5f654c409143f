/*
 * Holds a ball still until a hero moving right reaches it, then runs it through a fixed sequence
 * while the heroes are frozen. kickHitChar waits for that moment and kickedBy hands over to
 * RollEnterFrame, which passes on to FallEnterFrame; there the ball's x alone decides when the
 * next stage is due. After lodging, FinishEnterFrame counts down and freePlayers returns control.
 * BallRes above zero marks the heroes as held, so cleanUp can free them if the ball goes early.
 */
#include "enemies/bowling_ball.h"

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

namespace {

// The level is built round these.
constexpr double kWallOpensAt = 5200;
constexpr double kCoverAt = 5340;
constexpr double kLodgesAt = 7550;
constexpr Point kTunnel{5388.55, -283.1};
constexpr Point kRestingPlace{7570, 115};
constexpr Point kCrack{7588.7, 127.3};

constexpr double kTopFall = 25;
constexpr double kTopSpeed = 30;

// The level's first foreground piece is the tunnel's near side.
void showTunnelFront(bool shown) {
    const auto& foreground = GpuBackgrounds::backgroundObjectsArray;
    if (!foreground.empty()) foreground.front()->alpha = shown ? 1 : 0;
}

}  // namespace

bowlingBall::bowlingBall(Placement& record) : Baddies(15, 15, record.onRail()) {
    ItIs = "BowlingBall";
    health = 1000;
    bounce = 0.2;
    bounceThresh = 2;
    springy = 3;
    rotPerc = spinPerUnit(isTall);
    overReach = 10;
    mass = 100;
    activate();

    ballSprite = GpuTemporary::Spawn("bowlingBall", 0, 0, 0, 1, onRail);
    coverSprite = GpuTemporary::Spawn("tunnelCover", kTunnel.x, kTunnel.y, 0, 1, onRail);
    crackSprite = GpuTemporary::Spawn("crack", kCrack.x, kCrack.y, 0, 1, onRail);

    const bool racing = Main::LevelStatus == "Race";
    // lodge sets this flag, so a later visit finds the ball in place, the cover gone and the wall
    // open. A race ignores the flag and starts with the cover up.
    if (!racing && Main::levelStates.bowlingBalled) {
        showLodged();
        GpuTemporary::setVisible(coverSprite, false);
        openWall();
        return;
    }
    GpuTemporary::setVisible(crackSprite, false);
    showTunnelFront(false);
    if (racing) return;
    moveTo(record.x(), record.y());
    checkAfterMove();
    // Set on this path alone, which is why a ball in a race or already lodged can't be kicked off.
    currentHitChar = &bowlingBall::kickHitChar;
}

bool bowlingBall::checkAfterMove() {
    GpuTemporary::placeTemp(ballSprite, x, y, rotation.radians());
    return false;
}

// Whether it fell out of the level or the level is going, nobody may stay frozen.
void bowlingBall::cleanUp() {
    Sounds::stopSound(std::exchange(currentSound, {}));
    if (holdsThePlayers()) freePlayers();
}

// The empty word tells baddieHitChar to do nothing further, so the ball takes no damage or knock
// from her. With the ball at 160, a hero at 100 is still too far off (60), while one at 115 (45)
// sets it rolling.
std::string_view bowlingBall::kickHitChar(Char& hero) {
    if (hero.moveRL > 0 && hero.scaleX > 0 && x - hero.x < 50) kickedBy(hero);
    return "";
}

void bowlingBall::kickedBy(Char& hero) {
    sound("Hit", 2);
    currentSound = Sounds::playSoundContinuous("Rolling", x, 0, onRail);
    setAggressor(true);
    BaddieEnterFrame = &bowlingBall::RollEnterFrame;
    Status = "Roll";
    Main::setScrollOther(this, 20);

    hero.x = std::min(hero.x, x);
    hero.Jumper = 10;
    hero.rotation = hero.wallRot = hero.fakeRL = hero.moveRL = 0;
    hero.FloatUp = 2;
    hero.gotoBuffer = "Kick";
    Char::setAllSuperStill(true);

    rumble(30);
    shakeRL = 20 * hero.scaleX;
    moveRL = 12;
    moveUD = -22;
    rotter = 80;
    hitPause = hero.hitPause = 8;
    downTime = 10;
    Main::popBetween(&hero, this);
    BallRes = 10;
    // Without this a second contact would start the script over.
    currentHitChar = nullptr;
}

void bowlingBall::RollEnterFrame() {
    // The next step waits for exactly zero, so braking has to land on it. No stage can advance
    // until then, since the thresholds are tested in FallEnterFrame.
    brakeBy(moveRL, 0.25);
    if (moveRL == 0) BaddieEnterFrame = &bowlingBall::FallEnterFrame;
    if (moveUD < kTopFall) moveUD += kEnemyGravity;
}

void bowlingBall::FallEnterFrame() {
    if (moveUD < kTopFall) moveUD += kEnemyGravity;
    // One factor for both axes slows the ball without bending its path: at a speed of 40 it is
    // 0.75, taking 32 and 24 to 24 and 18.
    if (const double speed = nowSpeed(); speed > kTopSpeed) {
        moveRL *= kTopSpeed / speed;
        moveUD *= kTopSpeed / speed;
    }
    // A wallX 20 behind the ball keeps the sound at 1; 40 behind silences it.
    const bool rolling = wallX - x > -30;
    Sounds::updateSound(currentSound, x, rolling ? 1 : 0, onRail);

    if (actionStage == Stage::BeforeWall && x > kWallOpensAt) {
        actionStage = Stage::BeforeCover;
        openWall();
    } else if (actionStage == Stage::BeforeCover && x > kCoverAt) {
        actionStage = Stage::InTunnel;
        burstCover();
    } else if (actionStage == Stage::InTunnel && x > kLodgesAt) {
        lodge();
    }
}

void bowlingBall::openWall() const {
    if (walls) walls->part("wall0").gotoFrame(2);
}

void bowlingBall::burstCover() {
    struct Puff {
        double radians, size, rl, ud;
    };
    constexpr Puff kPuffs[] = {{-0.785, 3, -10, -10}, {0.785, 3, 10, -10}, {2.356, -3, 10, 10}, {-2.356, -3, -10, 10}};

    // Pulls back whatever the last tick overshot, so the burst starts from one fixed x.
    x = kCoverAt;
    rumble(60);
    hitPause = 20;
    shakeRL = 20;
    sound("InkBoom", 2);
    popEffect((kTunnel.x + x) / 2, (kTunnel.y + y) / 2, onRail);
    for (const Puff& puff : kPuffs) {
        GpuEffect::Spawn("smokePuff", kTunnel.x, kTunnel.y, puff.radians, puff.size, puff.rl, puff.ud, onRail);
    }
    showTunnelFront(true);
    GpuTemporary::setVisible(coverSprite, false);
}

void bowlingBall::lodge() {
    actionStage = Stage::Lodged;
    showLodged();
    moveRL = moveUD = 0;
    b = 40;
    rumble(200);
    BaddieEnterFrame = &bowlingBall::FinishEnterFrame;
    Status = "Wait";
    Sounds::stopSound(std::exchange(currentSound, {}));
    sound("InkBoom", 1.5);
    Main::levelStates.bowlingBalled = true;
}

void bowlingBall::showLodged() {
    moveTo(kRestingPlace.x, kRestingPlace.y);
    checkAfterMove();
    canBall = false;
    GpuTemporary::setVisible(crackSprite, true);
}

void bowlingBall::FinishEnterFrame() {
    rotter *= 0.9;
    if (runsOut(b)) freePlayers();
}

void bowlingBall::freePlayers() {
    actionStage = Stage::Done;
    // Clearing this makes holdsThePlayers false, so a later cleanUp doesn't free the heroes a
    // second time.
    BallRes = 0;
    rotter = 0;
    BaddieEnterFrame = nullptr;
    if (!Main::controlsStarted) Main::startControls();
    Char::setAllSuperStill(false);
    Main::switchScroll("scrollChars");
}

}  // namespace inkstride
