// Moving ground pieces: creation, the registry and carrying riders.

#include "physics/a_ground.h"

#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The stamp number of the first entry in smokeFrames, so the order of that list matters: "lava0"
// has index 5 and is stamp 9.
constexpr int kFirstLabelledStamp = 4;
constexpr std::string_view smokeFrames[] = {"approach0", "approach1", "approach2", "approach3",
                                            "approach4", "lava0",     "lava1",     "lava2"};

// The share of its full scale at which a piece with negative springiness starts.
constexpr double kLowEndOfStretch = 0.6;

std::string ownArtName(const Placement& record) {
    return "aGround" + std::to_string(record.integer("ID"));
}

// The sign is dropped, so 4 and -4 both give 0.25, and the constructor looks at the sign by
// itself. A value of 0 means no spring and must not reach the division.
double stiffness(double springiness) {
    return springiness == 0 ? 0 : 1 / std::abs(springiness);
}

}  // namespace

aGround::aGround(Placement& record)
    : Clip("aGround"),  // one shape a frame, whatever draws it
      Status(record.text("status")),
      ID(record.integer("ID")),
      onRail(record.integer("rail")),
      wallX(toInt(record.x())),
      wallY(toInt(record.y())),
      maxRot(record.number("moveRot", 0)),
      maxScaleX(record.scaleX()),
      maxScaleY(record.scaleY()),
      springyX(stiffness(record.number("springx", 0))),
      springyY(stiffness(record.number("springy", 0))),
      pMaster{.x = record.x(),
              .y = record.y(),
              .rotation = roundHalfUp(record.rotation()),
              .wait = record.flag("wait"),
              .fall = record.flag("fall"),
              .tip = record.flag("tip")} {
    // Frames count from 1, so the piece with ID 0 shows frame 1.
    gotoFrame(ID + 1);
    joinGroundLayer();
    GroundArray.emplace_back(this);
    makeStamp(record);
    // The stamp must exist by now, because resetGround places it. The low start comes afterwards,
    // since resetGround puts the full scale back, and the stamp is then placed again to match.
    resetGround();
    if (record.number("springx") < 0) scaleX *= kLowEndOfStretch;
    if (record.number("springy") < 0) scaleY *= kLowEndOfStretch;
    placeStamp();
}

aGround::~aGround() = default;

// Each rail has one ground layer, made when its first piece needs it. It stays invisible because
// the piece's clip only gives the shape for hit tests, while the stamp is what the player sees.
void aGround::joinGroundLayer() {
    Clip* layer = collision::findLayer("ground", onRail);
    if (!layer) {
        layer = Main::AllEverything->addChild(make<Clip>());
        layer->name = "ground" + std::to_string(onRail);
        layer->visible = false;
    }
    layer->addChild(this);
}

void aGround::makeStamp(const Placement& record) {
    if (record.flag("fromTemp")) {
        smoke = GpuTemporary::justGetWithN(GpuTemporary::Spawn(ownArtName(record), pMaster.x, pMaster.y, 0, 1, onRail));
    } else {
        // A piece with no stamp of its own, or one the art does not know, wears the stamp of its number.
        const int labelled = indexOf(smokeFrames, record.text("smokeLabel", "nothing"));
        smoke = GpuBackgrounds::getGroundSmoke(labelled >= 0 ? kFirstLabelledStamp + labelled : ID, onRail);
    }
    smoke->smoothing = GpuBackgrounds::textureSmoothing;
}

// The stamp is a separate object that does not follow the clip, so this must run after each change
// of place, rotation or scale.
void aGround::placeStamp() {
    smoke->x = x;
    smoke->y = y;
    smoke->rotation = rotation.radians();
    smoke->scaleX = scaleX;
    smoke->scaleY = scaleY;
}

void aGround::resetAllGrounds() {
    for (aGround* piece : GroundArray) piece->resetGround();
}

// Puts back the placed pose and the flags that touchedBy uses up, so that the piece can wait, fall
// or tip again. The old motion is cleared before startMotion, or whatever that sets would be
// wiped. A waiting piece stays still until it is touched.
void aGround::resetGround() {
    moveTo(pMaster.x, pMaster.y);
    scaleX = maxScaleX;
    scaleY = maxScaleY;
    rotation = pMaster.rotation;
    Wait = pMaster.wait;
    Fall = pMaster.fall;
    Tip = pMaster.tip;
    step = 0;
    halt();
    MoveEnterFrame = nullptr;
    if (!Wait) startMotion();
    placeStamp();
}

void aGround::clearAllGrounds() {
    for (aGround* piece : GroundArray) {
        // The stamp is not a child of the piece, so taking the piece out of its layer would leave
        // the stamp behind.
        piece->smoke->dispose();
        piece->removeFromParent();
    }
    GroundArray.clear();
}

// ---- Riders ----

void aGround::clearAllOns() {
    for (aGround* piece : GroundArray) piece->CharsOn.clear();
}

// The first piece on the body's rail that contains the point takes the contact, and pieces after
// it are not told. The order of GroundArray therefore decides where two overlap.
bool aGround::CheckGrounds(double px, double py, collision* body) {
    for (aGround* piece : GroundArray) {
        if (piece->onRail != body->onRail || !piece->hitTestPoint(px, py)) continue;
        piece->touchedBy(body);
        return true;
    }
    return false;
}

// A body is listed once however often it touches, or it would be carried twice in a step. "Mushy"
// is tested first, so such a piece neither falls nor tips. Clearing Fall or Tip keeps later
// contacts from restarting that motion.
void aGround::touchedBy(collision* body) {
    if (indexOf(CharsOn, body) < 0) CharsOn.emplace_back(body);
    if (Status == "Mushy") {
        if (body->groundUD == 0) body->groundUD = body->aUD;
    } else if (Fall) {
        Fall = false;
        giveWay(body->aUD * 0.6, &aGround::FallEnterFrame);
    } else if (Tip) {
        Tip = false;
        giveWay(body->aUD * 0.4, &aGround::TipEnterFrame);
    }
    if (Wait) {
        Wait = false;
        startMotion();
    }
}

void aGround::giveWay(double speed, Motion motion) {
    Main::shakeScreen(10, 0, true);
    moveUD = speed;
    MoveEnterFrame = motion;
}

void aGround::GroundEnterFrames(double framin, bool tick) {
    for (aGround* piece : GroundArray) piece->GroundEnterFrame(framin, tick);
}

void aGround::GroundEnterFrame(double framin, bool tick) {
    // Entries that have become null must go before the loops below use the riders.
    std::erase(CharsOn, nullptr);
    for (collision* rider : CharsOn) noteRider(rider);
    // The motion changes the speeds once a tick, while the lines below apply them in each
    // sub-step, scaled by framin. Riders are noted before all this and carried after it, so that
    // their place on the old pose is applied to the new one.
    if (tick && MoveEnterFrame) (this->*MoveEnterFrame)();
    x += moveRL * framin;
    y += moveUD * framin;
    rotation += moveRot * framin;
    placeStamp();
    for (collision* rider : CharsOn) carryRider(rider, framin);
}

// It is the rider's feet, not its centre, that keep their place on a piece that stretches.
void aGround::noteRider(collision* rider) const {
    rider->distRL = rider->x - x;
    rider->distUD = rider->y - y;
    const Framed place = Frame(rotation.radians()).fromWorld(rider->distRL, rider->distUD);
    rider->ax = place.along / scaleX;
    // With isTall 30, an into of -40 puts the feet at -10. At scaleY 0.5 this stores -50, and if
    // the piece then stretches to 1, carryRider gets -50 again, with the feet at -20. Neither
    // scale may be 0.
    rider->ay = (place.into + rider->isTall) / scaleY - rider->isTall;
}

void aGround::carryRider(collision* rider, double framin) const {
    rider->ax *= scaleX;
    rider->ay = (rider->ay + rider->isTall) * scaleY - rider->isTall;
    const Point place = Point{x, y} + Frame(rotation.radians()).toWorld(rider->ax, rider->ay);
    const bool rolling = rider->Status == "Roll";

    // A step of no length, after a frame that took no time, moves nothing and so tells no speed.
    if (Status != "Mushy" && framin > 0) {
        // The speed comes from the gap between the rider and its new place, so it must be worked
        // out before moveTo closes that gap.
        const double carrySpeed = (place.x - rider->x) / framin;
        if (rolling && rider->gotoBuffer == "nothing") {
            // A roller is not moved to its place on the piece. It only gains a twentieth of the
            // carry speed and turns against it.
            rider->moveRL += carrySpeed * 0.05 * framin;
            rider->rotter -= carrySpeed * rider->rotPerc;
        } else if (rider->groundRL == 0 && std::abs(carrySpeed) > 2) {
            // Stepping aboard keeps the world speed.
            rider->fakeRL -= carrySpeed;
            // A rider at 5 who boards a piece moving at 3 keeps 2 of its own, and groundRL
            // supplies the other 3. The test for a groundRL of 0 stops this from being taken off
            // again in the next step.
            rider->moveRL -= carrySpeed;
        }
        rider->groundRL = carrySpeed;
        // The mean of the piece's pull and the rider's own vertical speed: 4 and 0 give 2.
        rider->groundUD = ((place.y - rider->y) / framin + rider->moveUD) * 0.5;
    }
    if (!rolling) rider->moveTo(place.x, place.y);
    rider->rotation += moveRot * framin;
}

}  // namespace inkstride
