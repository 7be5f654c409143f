// Guides: how each state moves her in a step, and what touching the level then means.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "physics/a_wall.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// In degrees of wallRot: JumpGuide() lets her touch down on anything flatter and has her glance
// off at 70 or more.
constexpr double kSteepestFloor = 70;

void spin(Char& hero) {
    hero.rotation += hero.rotter * Char::framin;
}

// In the air

// Eases her depth toward the rail she is hopping to, so that it arrives as she lands.
void RailGuide(Char& hero) {
    if (!hasIndex(Main::backgroundZs, hero.toOnRail)) return;
    // Scales a step of 1/hitGround to the length of the tick: with hitGround 4, a full tick covers
    // 0.25 of the gap, and two half ticks each cover 1 - 0.75^0.5 = 0.134 of what is left, which
    // comes to the same 0.25. At hitGround 1 or below a full tick closes the gap.
    const double share = 1 - std::pow(1 - 1.0 / std::max(hero.hitGround, 1), Char::framin);
    approach(hero.cameraZ, Main::backgroundZs[hero.toOnRail], share);
    hero.ratio = hero.perspectiveFrom(Main::cameraZ + Main::zOffset);
    // The switch waits until she is falling, and clearing wasOnRail keeps it from repeating on
    // later steps.
    if (hero.moveUD > 0 && hero.wasOnRail > -1) {
        hero.changeRails(hero.toOnRail, false);
        hero.wasOnRail = -1;
    }
}

void bounceOnWhileHurt(Char& hero) {
    hero.charClip->gotoFrame(1);
    hero.hitPause = 1;
    hero.moveRL *= 0.5;
    // touchFloor() calls this with moveUD at -10 or less, already upward, so -10 becomes -15 and
    // she rises faster.
    hero.moveUD *= 1.5;
}

bool landsHeadFirst(const Char& hero) {
    constexpr std::string_view kAlwaysOnHerFeet[] = {"FallCat", "PencilAir", "ShootAir"};
    if (contains(kAlwaysOnHerFeet, hero.Status) || hero.canStatus != "nothing") return false;
    if (hero.charClip->currentFrameLabel() == "backflip") return false;
    // Both tests have to hold: at rotation 170 on flat ground she is upside down, but at -50 on a
    // slope of 65 she is 115 from the slope and still near enough upright to land.
    return std::abs(Char::rotCompare(hero.wallRot, hero.rotation)) > 100 && std::abs(hero.rotation) > 60;
}

void bounceOffHead(Char& hero) {
    Sounds::playSound("BadStomp", hero.x, 3, hero.onRail);
    hero.Jumper = std::min(hero.landSpeed, kJumpSpeed);
    hero.moveUD = -hero.Jumper;
    hero.rotter = -hero.scaleX * 30;
    hero.wallRot = hero.wallAngle = 0;
    hero.gotoBuffer = "Hurt";
    hero.onGround = false;
}

void touchFloor(Char& hero) {
    // Her wait for the camera is not a landing: she stays where she was put until she pops up.
    if (hero.waitsUnseenForCamera()) return;
    const bool hurt = hero.Status == "Hurt";
    if (hurt && hero.moveUD <= -10) {
        bounceOnWhileHurt(hero);
    } else if (!hurt && landsHeadFirst(hero)) {
        bounceOffHead(hero);
    } else {
        hero.JumpLand();
    }
}

void glanceOffSteepGround(Char& hero) {
    if (hero.Status == "Jump" && hero.landSpeed > 5) {
        hero.wallHanging = false;
        hero.showJumpPose("dropJump", 8);
        hero.placeHead(hero.pose());
        hero.Vanity();
        hero.rotter = -hero.rotter;
    }
    hero.onGround = false;
}

void runOutLateJumps(Char& hero) {
    // The jump is still offered in the step that uses up the last of the grace: 0.5 left at framin
    // 1 falls to -0.5, and JumpListener() is called all the same.
    if (hero.canLateJump > 0) {
        hero.canLateJump -= Char::framin;
        hero.JumpListener(true);
    }
    if (hero.canLateWallJump > 0) {
        hero.canLateWallJump -= Char::framin;
    } else {
        hero.wasOnWall = 0;
    }
}

void stayInAir(Char& hero) {
    hero.alreadyOnGround = false;
    runOutLateJumps(hero);
    if (hero.Status != "Jump" || hero.wallHanging) return;
    if (hero.FloatUp == 0 && hero.moveUD > -10 && hero.canWallHang()) {
        hero.startWallHang();
    } else if (hero.onWall != 0) {
        hero.Still = hero.FloatStill = false;
    }
}

void JumpGuide(Char& hero) {
    RailGuide(hero);
    const bool touchedGround = hero.CheckAllAir();
    // move() tested superHurt before the guide ran, but CheckAllAir() has come in between, so it
    // is tested again before anything is made of the touch.
    if (hero.superHurt || hero.checkPit()) return;
    if (!touchedGround) {
        stayInAir(hero);
    } else if (std::abs(hero.wallRot) < kSteepestFloor) {
        touchFloor(hero);
    } else {
        glanceOffSteepGround(hero);
    }
}

void RollGuide(Char& hero) {
    hero.CheckAllAir();
    if (hero.checkPit()) return;
    // A buffered Duck gives way to Hang when canStatus offers it, and her rolling speed carries
    // over in fakeRL.
    if (hero.canStatus == "Hang" && hero.gotoBuffer == "Duck") {
        hero.rotation = hero.wallRot;
        hero.rotter = 0;
        hero.fakeRL = hero.moveRL;
        hero.gotoBuffer = "Hang";
    } else if (hero.canStatus == "Grind") {
        hero.mountGrindRail(sign(hero.moveRL));
        hero.rotter = 0;
    }
}

void ZipGuide(Char& hero) {
    if (hero.gotoBuffer == "nothing") {
        hero.CheckAllZip();
    } else {
        hero.CheckAllAir();
    }
}

// Held by something

// What held her has gone: she falls from where she is.
void dropFromVanishedHold(Char& hero) {
    hero.StompedOn = nullptr;
    // A state already buffered is kept. JumpGuide() then makes this step's move, so she does not
    // hang still for it.
    if (hero.gotoBuffer == "nothing") hero.gotoBuffer = "Jump";
    JumpGuide(hero);
}

// She stands on the top of the spring, and may walk about on it.
void StompGuide(Char& hero) {
    // No landing is coming to time the change of depth by, so a fixed 60 has RailGuide() close
    // about a sixtieth of the gap per tick.
    if (hero.toOnRail > -1) hero.hitGround = 60;
    RailGuide(hero);
    const collision* body = hero.StompedOn;
    if (!body) return dropFromVanishedHold(hero);
    hero.stompedOnX += 0.75 * hero.fakeRL * Char::framin;
    // Up is negative: springTall 40, isTall 30 and a spring of 0 put her at -70 in the spring's
    // own tilted axes, which toWorld() then turns.
    hero.stompedOnY = -body->springTall - hero.isTall - body->spring * Char::framin;
    const Point offset = Frame(hero.wallAngle).toWorld(hero.stompedOnX, hero.stompedOnY);
    hero.moveTo(body->wallX + offset.x, body->wallY + offset.y);
    hero.wallY = body->wallY;
    hero.moveRL = hero.moveUD = 0;
    hero.CheckWalls(0, 0);
    if (hero.onWall * hero.fakeRL > 0) hero.fakeRL = 0;
    spin(hero);
    hero.checkAfterMove();
    hero.lastX = hero.x;
    hero.lastY = hero.y;
}

void GrabbedGuide(Char& hero) {
    const collision* grabber = hero.StompedOn;
    const Clip* hands = grabber ? grabber->child("baddie/char") : nullptr;
    if (!hands) return dropFromVanishedHold(hero);
    const int side = sign(grabber->scaleX);
    // The hands' offset is mirrored with the grabber: at x 500 with a negative scaleX, hands at 20
    // put her at 480.
    hero.moveTo(grabber->x + hands->x * side, grabber->y + hands->y);
    hero.rotation = hands->rotation * side;
}

void LedgeHangGuide(Char& hero) {
    const bool touchedGround = hero.CheckAllAir();
    hero.wallRot = 0;
    // Moves groundY toward 100 below her by a twentieth of the gap: y 300 and groundY 360 give 2
    // per tick, which myCollisions() applies.
    hero.groundYUD = (hero.y + 100 - hero.groundY) * 0.05;
    const double overhead = hero.y - hero.isTall - 10;
    if (aWall::quickCheckWalls(hero.x, overhead, hero.isWide - 5, hero.onRail) || hero.wallsHitTest(hero.x, overhead)) {
        hero.gotoBuffer = "Jump";
    } else if (touchedGround) {
        hero.JumpLand();
    }
}

// Rides and free flight

void simpleGuide(Char& hero) {
    hero.x += hero.moveRL * Char::framin;
    hero.y += hero.moveUD * Char::framin;
    spin(hero);
    if (hero.CheckAllAutos(false)) hero.onGround = true;
}

void enterBoxGuide(Char& hero) {
    hero.CheckInteracts();
    simpleGuide(hero);
}

void InkBoardGuide(Char& hero) {
    simpleGuide(hero);
    // Cancels the onGround that simpleGuide() may have set, so that she keeps flying.
    hero.onGround = false;
    hero.onWallPlat = 0;
    hero.checkAfterMove();
    Clip& pointer = *hero.inkboardPointer;
    pointer.moveTo(hero.x, hero.y);
    pointer.rotation += Char::rotCompare(hero.wantRot, pointer.rotation) * 0.5 * Char::framin;
}

void SlidePoleGuide(Char& hero) {
    constexpr int kLastSpinFrame = 85, kLoopFrames = 40;
    hero.spinRot += 0.2 * std::abs(hero.fakeRL) * Char::framin;
    // Wraps back into the loop: 85.3 would be frame 86, so it drops to 45.3 and shows frame 46.
    if (toInt(hero.spinRot) + 1 > kLastSpinFrame) hero.spinRot -= kLoopFrames;
    hero.charClip->gotoFrame(toInt(hero.spinRot) + 1);
    const bool behindPole = (hero.spinRot > 18 && hero.spinRot < 34) || (hero.spinRot > 46 && hero.spinRot < 65);
    hero.head->scaleX = behindPole ? -hero.scaleX : hero.scaleX;
    hero.placeHead(*hero.charClip);
    hero.y += hero.moveUD * Char::framin;
    spin(hero);
    hero.checkAfterMove();
    hero.Vanity();
}

void SkateboardGuide(Char& hero) {
    constexpr int kRidingFrame = 4, kLastGroundFrame = 29;
    hero.CheckAllAir(true);
    if ((hero.onGround || hero.rotItems > 0) && hero.charClip->currentFrame() > kLastGroundFrame) {
        hero.charClip->gotoFrame(kRidingFrame);
        hero.setHair(kHairLanding + 1);
    }
    hero.checkPit();
}

struct Guide {
    std::string_view name;  // of the state; the others run along the ground
    void (*move)(Char&);
};

constexpr Guide kGuides[] = {
    {"Jump", JumpGuide},
    {"Kick", JumpGuide},
    {"Hurt", JumpGuide},
    {"FallCat", JumpGuide},
    {"PencilAir", JumpGuide},
    {"ShootAir", JumpGuide},
    {"Roll", RollGuide},
    {"Zip", ZipGuide},
    {"ZipAir", ZipGuide},
    {"Stomp", StompGuide},
    {"Grabbed", GrabbedGuide},
    {"LedgeHang", LedgeHangGuide},
    {"InkBoard", InkBoardGuide},
    {"SlidePole", SlidePoleGuide},
    {"Skateboard", SkateboardGuide},
    {"enterBox", enterBoxGuide},
    {"PencilGet", simpleGuide},
    {"Fly", simpleGuide},
    {"DoorOut", [](Char& hero) { hero.checkAfterMove(); }},
    {"Disabled", [](Char&) {}},
};

void move(Char& hero) {
    if (hero.superHurt) return;
    if (hero.hitPause > 0) {
        hero.CheckAllPaused();
        return;
    }
    // Cleared before the guide runs, so that what RollGuide() reads there after its checks does
    // not linger from an earlier step. A step spent in hitPause leaves it alone here.
    hero.canStatus = "nothing";
    if (const Guide* guide = findByName(kGuides, hero.Status)) {
        guide->move(hero);
    } else {
        hero.RLStatus = hero.RLFunc();
    }
}

}  // namespace

void Char::myCollisions() {
    if (puppet) {
        groundY = y;
        return;
    }
    // Comes first: a guide may set the groundYUD that is applied next, and the camera and the
    // peers follow the finished move. A puppet skips all of this.
    move(*this);
    groundY += groundYUD * framin;
    cameraStuff();
    sendStateToPeers();
}

}  // namespace inkstride
