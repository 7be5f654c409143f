// Moving platforms: creation, the registry, carrying riders, and resets.

#include "physics/a_plat.h"

#include <algorithm>
#include <cmath>

#include "levels/placement.h"
#include "objects/static_interact_objects.h"
#include "physics/airship.h"
#include "physics/cat_rescue.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kRelevantMargin = 800;
constexpr double kFreedShipShift = 1500;
constexpr double kForcedStartTicks = 20;
constexpr double kLoweredRaceWall = -100;  // a half length that no body reaches

// The editor writes -1 for "not set".
double numberOr(const Placement& record, std::string_view key, double fallback) {
    // A stored -1 and the -1 asked for as the default look the same here, so both give the
    // fallback; these keys cannot carry a genuine -1.
    const double value = record.number(key, -1);
    return value == -1 ? fallback : value;
}

bool isRaceWall(const aPlat* platform) {
    return platform->Property == "raceWall";
}

}  // namespace

// The order matters. ID is taken before the platform joins PlatArray, so it equals its index.
// chooseStep may create the airship or rename Status, which setupVisibles reads; setupVisibles may
// resize a strip of spikes before prepareMotion uses isWide; runAhead comes last because it steps
// the finished platform.
aPlat::aPlat(Placement& record) : ID(static_cast<int>(PlatArray.size())) {
    readRecord(record);
    takePlacedAngle();
    takeStartSpeed();
    PlatArray.emplace_back(this);
    chooseStep();
    setupVisibles(record);
    prepareMotion();
    linkToRemote();
    runAhead();
}

aPlat::~aPlat() = default;

// The record is corrected in place, so that what the level keeps reads as the platform was made.
void aPlat::readRecord(Placement& record) {
    if (record.text("status") == "Move") record.set("status", "Rock");
    if (numberOr(record, "fakeDist", 0) == 0) record.set("fakeDist", 0);
    Status = record.text("status");
    Property = record.text("property");
    onRail = record.onRail();
    pMaster = {.x = record.x(),
               .y = record.y(),
               .rotation = record.rotation(),
               .scaleX = record.scaleX(),
               .scaleY = record.scaleY(),
               .fakeDist = toInt(numberOr(record, "fakeDist", 0)),
               .pairID = record.integer("pairID", -1),
               .ahead = record.integer("ahead"),
               .wait = record.flag("wait") || Status == "catFall",
               .hide = record.flag("hide")};

    x = wallX = pMaster.x;
    y = wallY = pMaster.y;
    visible = !pMaster.hide;
    isWide = pMaster.scaleX * 100;
    isTall = std::max(0, record.integer("isTall"));
    doubleSided = record.flag("doubleSided");
    forceStill = record.flag("forcestill");
    onlyChar = record.flag("onlyChar");
    onlySnailShell = record.flag("onlySnailShell");
    bumper = record.integer("bumper");
    // A value of -1 or less leaves dampen at its default of 1.
    if (record.number("dampen") > -1) dampen = record.number("dampen");

    maxRL = record.number("maxRL", 0);
    fakeDist = pMaster.fakeDist;
    spring = record.integer("spring", spring);
    squishX = numberOr(record, "sqX", 1);
    squishY = numberOr(record, "sqY", 1);
    moveRot = record.number("moveRot", 0) * quickRadian;
    // Shifted by a quarter turn, these come to cos(moveRot) and sin(moveRot): 0 degrees gives (1,
    // 0), to the right, and 90 degrees gives (0, 1), down the screen.
    RLxCache = std::sin(moveRot + kPi / 2);
    RLyCache = -std::cos(moveRot + kPi / 2);
}

void aPlat::takePlacedAngle() {
    rotation = rotAngle = pMaster.rotation * quickRadian;
    // Ninety degrees is 1.5708, which rounds to 157 here and becomes exactly kPi / 2, with the
    // sign kept for -90. isUpright compares with ==, so a placed angle that is only near a quarter
    // turn must be snapped first. Only rotAngle changes; rotation keeps the placed value.
    if (std::abs(roundHalfUp(rotAngle * 100)) == 157) rotAngle = sign(rotAngle) * kPi / 2;
}

void aPlat::takeStartSpeed() {
    // These two start at rest, while maxRL still holds their cruise speed. Resets come through
    // here too, so a platform restarts with the speed it was made with.
    fakeRL = Status == "OnRide" || Status == "Straight" ? 0 : maxRL;
}

void aPlat::chooseStep() {
    if (Property == "Ship" && Main::world4Progress.freePirateShip) {
        // The home moves with the platform, so a reset does not bring it back to the placed x. The
        // new Status and Property keep it from getting a ship, a motion or baked plank art.
        x = wallX += kFreedShipShift;
        Status = "Invisible";
        Property = "notAShip";
    } else if (Property == "Ship" || Property == "Ship2") {
        airship_ = Airship::create(*this);
        PlatEnterFrame = Property == "Ship" ? &aPlat::ShipEnterFrame : &aPlat::Ship2EnterFrame;
    } else if (pMaster.wait) {
        // No motion is installed, so step() does nothing until something calls startMotion. A
        // "catFall" always gets here, because readRecord forces its wait flag.
        Wait = true;
        if (Status == "catFall") catRescue_ = make<CatRescue>(*this);
    } else {
        startMotion();
    }
}

void aPlat::prepareMotion() {
    if (Status == "Mushy") {
        // The rest points of the two ends: at angle 0 with isWide 100, they lie 100 to the left
        // and right of the centre.
        const Point half = Frame(rotAngle).toWorld(isWide, 0);
        pointLoriginX = x - half.x;
        pointLoriginY = y - half.y;
        pointRoriginX = x + half.x;
        pointRoriginY = y + half.y;
    } else if (Status == "Circle") {
        // The placed point is the centre of the circle and stays in wallX and wallY. The platform
        // itself starts on the rim: moveRot 0 puts it fakeDist straight above.
        x += fakeDist * std::sin(moveRot);
        y -= fakeDist * std::cos(moveRot);
        if (fakeDist == 0) maxRL = fakeRL = 0;
        // Speed along the rim over the radius gives radians per step: 5 over 100 is 0.05. A zero
        // radius would divide by zero, so it stands still instead.
        rotAccel = fakeDist == 0 ? 0 : fakeRL / fakeDist;
    } else if (Status == "Spin") {
        // Here fakeRL is the speed of the tips, which lie isWide from the centre.
        rotAccel = isWide == 0 ? 0 : fakeRL / isWide;
    }
}

void aPlat::linkToRemote() {
    if (pMaster.pairID < 0) return;
    if (auto* remote = staticInteractObjects::findByPairID(pMaster.pairID)) remote->linkPlatform(this);
}

// A motion may reset the platform on the way, and that reset must not start the run over.
void aPlat::runAhead() {
    if (runningAhead_) return;
    runningAhead_ = true;
    // These steps move the platform only; riders are carried by PlatStuff, which is not involved.
    for (int i = 0; i < pMaster.ahead; ++i) step();
    runningAhead_ = false;
}

void aPlat::step() {
    if (PlatEnterFrame) (this->*PlatEnterFrame)();
}

bool aPlat::isUpright() const {
    return std::abs(rotAngle) == kPi / 2;
}

// ---- Riders ----

void aPlat::PlatEnterFrames() {
    for (aPlat* platform : PlatArray) platform->PlatStuff();
}

// Riders keep their place along the segment, one unit clear of it on the side they ride.
void aPlat::PlatStuff() {
    // Both loops below dereference their handles, so those that have gone null must be dropped
    // first.
    std::erase(CharsOn, nullptr);
    for (collision* rider : CharsOn) {
        // The rider's place is measured in the frame before the step and turned back into world
        // units in the frame after it, so the rider follows both shifts and turns.
        rider->distRL = rider->x - x;
        rider->distUD = rider->y - y;
        const Framed place = Frame(rotAngle).fromWorld(rider->distRL, rider->distUD);
        // With half thicknesses of 5 and 30 the rider's centre is kept 36 from the line. On an
        // upright platform the rider's half width counts instead, and the platform's thickness is
        // left out.
        const int clearance = isUpright() ? rider->isWide + 1 : isTall + rider->isTall + 1;
        rider->ax = place.along;
        rider->ay = sideOf(rider->platSide(ID), place.into) * clearance;
    }
    step();
    // A motion that resets the platform empties CharsOn, and then nobody is moved.
    for (collision* rider : CharsOn) {
        const Point place = Frame(rotAngle).toWorld(rider->ax, rider->ay);
        rider->moveTo(x + place.x, y + place.y);
    }
    if (downTime > 0) downTime -= framin;
}

// aPlatOn is the lasting link, while CharsOn is refilled from it after clearAllOns. Nothing here
// looks for a body already listed, so a second call between two clears would list it twice.
bool aPlat::CheckPlats(collision* body) {
    aPlat* platform = body->aPlatOn;
    if (!platform || platform->checkThePlat(body) == Contact::nothing) return false;
    platform->CharsOn.emplace_back(body);
    return true;
}

void aPlat::takeRider(collision* body) {
    body->aPlatOn = this;
    CharsOn.emplace_back(body);
}

void aPlat::aPlatOnClear(collision* body) {
    if (!body->aPlatOn) return;
    std::erase(body->aPlatOn->CharsOn, body);
    body->aPlatOn = nullptr;
}

void aPlat::clearAllOns() {
    for (aPlat* platform : PlatArray) platform->CharsOn.clear();
}

void aPlat::removeMyOns() {
    for (collision* rider : CharsOn) {
        if (rider) rider->aPlatOn = nullptr;
    }
    CharsOn.clear();
}

// ---- The camera's landing prediction ----

void aPlat::checkRelevant(int cameraX, int cameraY, int halfWidth, int halfHeight) {
    RelevantArray.clear();
    for (aPlat* platform : PlatArray) {
        // The half length serves both axes, so the reach holds at any angle. With isWide 100 it is
        // 900, and a view 400 to each side takes in centres less than 1300 away.
        const double reach = platform->isWide + kRelevantMargin;
        if (std::abs(platform->x - cameraX) < halfWidth + reach &&
            std::abs(platform->y - cameraY) < halfHeight + reach) {
            RelevantArray.emplace_back(platform);
        }
    }
}

void aPlat::fillRelevant() {
    RelevantArray.assign(PlatArray.begin(), PlatArray.end());
}

bool aPlat::quickCheckPlats(double px, double py, double stepUD, double halfWidth, int rail, Char* hero) {
    // A platform catches the point once the point has passed below its centre by less than three
    // steps: with py 300 and stepUD 10, y must lie between 270 and 300. A stepUD of zero or less
    // catches nothing, and angles of 1.5 radians or more are too steep to land on.
    const auto catches = [&](const aPlat* platform) {
        return platform->onRail == rail && std::abs(platform->rotAngle) < 1.5 &&
               std::abs(platform->x - px) < platform->isWide + halfWidth && platform->y < py &&
               py - 3 * stepUD < platform->y;
    };
    // The search runs backwards, so where platforms overlap the one created last decides the
    // offset.
    const auto found = std::find_if(RelevantArray.rbegin(), RelevantArray.rend(), catches);
    if (found == RelevantArray.rend()) return false;
    hero->predictOffsetY = (*found)->predictOffsetY;
    return true;
}

// ---- Cues from the level ----

// The placed x of a waiting platform is an offset from whatever starts it.
void aPlat::forceAllWaits(int offsetX) {
    for (auto last = PlatArray.rbegin(); last != PlatArray.rend(); ++last) {
        aPlat* platform = *last;
        if (!platform->Wait) continue;
        platform->startMotion();
        platform->downTime = kForcedStartTicks;
        // With an offset of 1000, a placed x of 200 becomes 1200. That is also the new home, so a
        // reset returns there.
        platform->x = platform->wallX = offsetX + platform->pMaster.x;
        platform->visible = true;
    }
}

bool aPlat::hasRaceWall() {
    return std::ranges::any_of(PlatArray, isRaceWall);
}

void aPlat::removeRaceWall() {
    for (aPlat* platform : PlatArray) {
        if (!isRaceWall(platform)) continue;
        // The wall stays in PlatArray, because removing it would break the match between ID and
        // index. replaceRaceWall works the length out again from pMaster.
        platform->isWide = kLoweredRaceWall;
        platform->visible = false;
    }
}

void aPlat::replaceRaceWall() {
    for (aPlat* platform : PlatArray) {
        if (!isRaceWall(platform)) continue;
        platform->isWide = platform->pMaster.scaleX * 100;
        platform->visible = true;
    }
}

// ---- Resets ----

void aPlat::resetAllPlats(Reset cause) {
    for (aPlat* platform : PlatArray) platform->reset(cause);
}

void aPlat::reset(Reset cause) {
    const bool rebuilt = cause == Reset::QuickReset;
    // A launched ship carries on through a respawn; only a quick reset brings it home.
    if (airship_ && airship_->isLaunched() && !rebuilt) return;
    resetPlatform();
    if (catRescue_) catRescue_->restart(rebuilt);
    if (airship_) airship_->restart(rebuilt);
}

void aPlat::resetPlatform(bool remove) {
    // Race walls are raised and lowered by their own calls, so a reset leaves them as they are.
    if (isRaceWall(this)) return;
    takeStartSpeed();
    linkToRemote();
    state = 0;
    fakeX = moveRL = moveUD = 0;
    x = wallX;
    y = wallY;
    // The length is already baked into the picture, so the sprite rests at scale 1 and not at the
    // placed scaleX.
    alpha = scaleX = 1;
    takePlacedAngle();
    fakeDist = pMaster.fakeDist;
    visible = !pMaster.hide;
    // chooseStep gives a ship its motion without looking at the wait flag, so stopping it here
    // would leave it without one.
    if (pMaster.wait && !airship_) {
        Wait = true;
        stopMoving();
    }
    if (remove) removeMyOns();
    // Last, since the run must start from the restored position, speed and motion.
    runAhead();
}

void aPlat::clearAllPlats() {
    for (aPlat* platform : PlatArray) {
        // Riders are released first, so that no body still points to a platform about to be
        // disposed of.
        platform->removeMyOns();
        if (platform->airship_) platform->airship_->removeArt();
        platform->dispose();
    }
    PlatArray.clear();
    RelevantArray.clear();
}

}  // namespace inkstride
