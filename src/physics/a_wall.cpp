// Blocks: creation, their stamps, the registry and carrying riders.

#include "physics/a_wall.h"

#include <algorithm>
#include <cmath>

#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "physics/collision.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Builds blocks from placement records, draws each through a stamp, and keeps them in shared lists
// that are walked, searched and cleared here. pairBlocks links finished blocks and gives them
// their frames, so it belongs after creation. In a step each block notes where its riders are
// relative to it, runs its motion, then puts them back at the same relative place. A rider and its
// block point at each other, through aWallOn and CharsOn, and both ends must be kept in agreement.
constexpr double kRelevantMargin = 200;
// The order matters, as chooseFrame adds the index to the first labelled frame: "lava0" is two
// frames after it.
constexpr std::string_view kStampLabels[] = {"squiggle0", "villa0", "lava0", "lava1"};

// Keeps the rider's near edge, rather than its centre, in place on a block that changes size.
double rescaled(double offset, double edge, double factor) {
    // With offset 60, edge 15 and factor 0.5 the result is 37.5. Scaling that back by 3 gives
    // 82.5: the near edge went from 45 to 67.5, in step with a block growing from 2 to 3, while
    // the rider's own width stayed the same.
    return (offset - edge) * factor + edge;
}

}  // namespace

aWall::aWall(Placement& record)
    : Status(record.text("status")),
      ID(record.integer("ID")),
      onRail(record.integer("rail")),
      x(record.x()),
      y(record.y()),
      wallX(toInt(x)),
      wallY(toInt(y)),
      hurt(record.flag("hurt")),
      Outline(record.flag("outline")),
      removeID(record.integer("removeID", -1)),
      pair(record.integer("pair")),
      pairID(record.integer("pairID", -1)),
      inky(ID == kInkID),
      walls_(collision::findLayer("walls", onRail)),
      smokeLabel(record.text("smokeLabel", "nothing")),
      hide(record.flag("hide")),
      fromTemp(record.flag("fromTemp")) {
    scalex = maxScaleX = record.scaleX();
    scaley = maxScaleY = record.scaleY();
    // The half size follows the scale, so a block that changes scale has to update both.
    isWide = scalex * kHalfStamp;
    isTall = springTall = scaley * kHalfStamp;
    readMotion(record);
    if (Outline) {
        outlineArray.emplace_back(this);
        downTime = 1;
    }
    if (Status == "Breakable") breakableArray.emplace_back(this);
    WallArray.emplace_back(this);
    makeStamp(record.flag("attachBack"));
    // Runs the motion this many steps at once, so that blocks can start at different points of
    // their path. It needs the motion chosen in readMotion.
    for (int i = record.integer("ahead"); i > 0; --i) move();
}

aWall::~aWall() = default;

void aWall::readMotion(const Placement& record) {
    moveRot = record.number("moveRot", 0);
    Pause = maxPause = record.integer("pause");
    Cruise = record.integer("cruise");
    springyY = record.number("springY", springyY);
    // A negative maximum counts as zero.
    const double most = std::max(record.number("max", 0), 0.0);
    if (Status == "Push") {
        // A maximum that is given but not above zero means practically unlimited, 10000; one that
        // is missing means no pushing distance at all.
        maxDist = most == 0 && record.has("max") ? 10000 : most;
    } else {
        fakeRL = most;
        dir = toInt(most);
    }
    // A waiting block gets no motion here, so the steps run ahead do not move it either.
    if (!record.flag("wait")) chooseMotion();
}

// ---- The stamp ----

void aWall::makeStamp(bool behind) {
    // Turning breakable blocks at random keeps a stack of them from looking stamped.
    const double turn = Status == "Breakable" ? (toInt(randomUnit() * 3) - 1) * 1.57 : 0;
    // A temporary stamp is found again by its index and keeps its own scale.
    if (fromTemp) {
        const int index = GpuTemporary::Spawn("aWallStamp", x, y, turn, 1, onRail, false, 0, behind);
        pressBlock = GpuTemporary::justGetWithN(index);
        return;
    }
    pressBlock = GpuSmoke::Spawn("aWallStamp", x, y, turn, 1, 0, 0, onRail, behind);
    // A quarter turn swaps the stamp's axes, so the scales are swapped too: a block of 2 by 1 gets
    // a stamp of 1 by 2, which covers it once turned.
    pressBlock->scaleX = turn == 0 ? scalex : scaley;
    pressBlock->scaleY = turn == 0 ? scaley : scalex;
}

void aWall::placeStamp() {
    pressBlock->x = x;
    pressBlock->y = y;
}

// The first match wins, so a label outranks hiding, and hiding outranks the outline and the
// status.
int aWall::chooseFrame() const {
    if (fromTemp) return ID + 1;
    if (smokeLabel != "nothing") return kFirstLabelledFrame + indexOf(kStampLabels, smokeLabel);
    if (hide) return kHiddenFrame;
    if (Outline) return kOutlineFrame;
    if (Status == "Breakable") return ID + 1;
    if (Status == "Gate") return kGateFrame;
    if (Status == "Mushy") return Main::LoadIt.starts_with("Bonus") ? kBonusMushyFrame : kMushyFrame;
    return ID + (Main::DirIt == "World 1" ? 1 : kFirstPlainFrame);
}

void aWall::showFrame(int frame) {
    stampFrame_ = frame;
    pressBlock->gotoFrame(frame);
}

void aWall::releaseStamp() {
    // A pooled stamp goes back by goSwim, others are disposed of. The pointer is cleared, so a
    // second call does nothing.
    if (auto* pooled = dynamic_cast<GpuSmoke*>(pressBlock.get())) {
        pooled->goSwim();
    } else if (pressBlock) {
        pressBlock->dispose();
    }
    pressBlock = nullptr;
}

// ---- The registry ----

void aWall::pairBlocks() {
    // Walks a copy, so a change to the list during pairing does not upset the loop.
    for (aWall* block : std::vector(WallArray)) block->pairBlock();
}

void aWall::pairBlock() {
    showFrame(chooseFrame());
    for (aWall* other : WallArray) {
        // Blocks with the same pairID list each other, as each runs this for itself. Nothing
        // checks for repeats, so a second pairing would add the buddies twice.
        if (pairID > -1 && other != this && other->pairID == pairID) blockBuddies.emplace_back(other);
    }
    if (Status == "Gate") {
        staticInteractObjects::pairMyGate(pair, this);
        GpuInteract::pairMyGate(pair, this);
    }
    move();
}

// A breaking block leaves the list during the walk.
void aWall::WallEnterFrames() {
    for (aWall* block : std::vector(WallArray)) block->step();
}

void aWall::step() {
    // Riders that are gone leave null entries, which the calls below would dereference.
    std::erase(CharsOn, nullptr);
    // The order is essential: offsets are taken at the old place and size, and applied at the new
    // ones.
    for (collision* rider : CharsOn) moveCharsOnPre(rider);
    move();
    for (collision* rider : CharsOn) moveCharsOnPost(rider);
}

void aWall::move() {
    // WallEnterFrames walks a copy, so a block removed earlier in the same walk can still arrive
    // here and must stay put.
    if (MoveEnterFrame && !isRemoved()) (this->*MoveEnterFrame)();
}

void aWall::fillRelevant() {
    // Makes the whole list relevant, without regard to the camera.
    RelevantArray.assign(WallArray.begin(), WallArray.end());
}

void aWall::checkRelevant(int cameraX, int cameraY, int halfWidth, int halfHeight) {
    RelevantArray.clear();
    for (aWall* block : WallArray) {
        // The margin takes in blocks somewhat outside the view, so bodies near its edge still find
        // them.
        if (block->overlaps(cameraX, cameraY, halfWidth + kRelevantMargin, halfHeight + kRelevantMargin)) {
            RelevantArray.emplace_back(block);
        }
    }
}

// Sees only the blocks gathered by fillRelevant or checkRelevant, and treats the body as a flat
// line with no height.
bool aWall::quickCheckWalls(double px, double py, int halfWidth, int rail) {
    return std::ranges::any_of(RelevantArray, [&](const aWall* block) {
        return block && block->onRail == rail && block->overlaps(px, py, halfWidth, 0);
    });
}

bool aWall::overlaps(double px, double py, double halfWidth, double halfHeight) const {
    // Edges that just touch do not overlap: half widths of 100 and 20 at a distance of 120 give
    // false.
    return std::abs(x - px) < isWide + halfWidth && std::abs(y - py) < isTall + halfHeight;
}

// Searches from the end, so the block added last wins; null when there is none.
aWall* aWall::findByType(std::string_view status) {
    const auto found =
        std::find_if(WallArray.rbegin(), WallArray.rend(), [&](const aWall* block) { return block->Status == status; });
    return found == WallArray.rend() ? nullptr : found->get();
}

void aWall::clearByID(int group) {
    // A copy again, since removeWall takes blocks out of the list. Blocks without a removeID carry
    // -1, so that group would match them.
    for (aWall* block : std::vector(WallArray.rbegin(), WallArray.rend())) {
        if (block->removeID == group) block->removeWall();
    }
}

void aWall::findInkBreak(int gate) {
    for (aWall* block : std::vector(WallArray.rbegin(), WallArray.rend())) {
        if (block->Status == "Gate" && block->pair == gate) block->inkGateBreak();
    }
}

void aWall::removeWall() {
    releaseStamp();
    removeFirst(WallArray, this);
    removeFirst(breakableArray, this);
    removeFirst(outlineArray, this);
}

void aWall::clearAllWalls() {
    for (aWall* block : WallArray) {
        block->releaseStamp();
        for (collision* rider : block->CharsOn) {
            // Riders outlive their blocks, so their pointers are cleared before the lists let go.
            if (rider) rider->aWallOn = nullptr;
        }
    }
    WallArray.clear();
    breakableArray.clear();
    outlineArray.clear();
    RelevantArray.clear();
}

// ---- Riders ----

void aWall::clearAllOns() {
    // Leaves the riders' aWallOn as it is, which is how CheckWalls can list them again.
    for (aWall* block : WallArray) block->CharsOn.clear();
}

void aWall::CheckWalls(collision* body) {
    // Adds without looking for an earlier entry, so the lists should have been emptied first. A
    // rolling body is not carried.
    if (body->aWallOn && body->Status != "Roll") body->aWallOn->CharsOn.emplace_back(body);
}

void aWall::takeRider(collision* body) {
    body->aWallOn = this;
    CharsOn.emplace_back(body);
}

void aWall::aWallOnClear(collision* body) {
    if (!body->aWallOn) return;
    // Uses aWallOn to find the list, so the pointer is cleared last.
    std::erase(body->aWallOn->CharsOn, body);
    body->aWallOn = nullptr;
}

void aWall::moveCharsOnPre(collision* body) const {
    // The side is remembered for moveCharsOnPost, so both halves use the same edge even if the
    // block moves past the rider's centre.
    body->ex = sign(body->x - x);
    body->ey = sign(body->y - y);
    // Divides by the scale, which must not be zero here.
    body->distRL = rescaled(body->x - x, body->isWide * body->ex, 1 / scalex);
    body->distUD = rescaled(body->y - y, body->isTall * body->ey, 1 / scaley);
}

void aWall::moveCharsOnPost(collision* body) const {
    body->distRL = rescaled(body->distRL, body->isWide * body->ex, scalex);
    body->distUD = rescaled(body->distUD, body->isTall * body->ey, scaley);
    body->moveTo(x + body->distRL, y + body->distUD);
    // A body hanging from a ledge is also told the block's speed.
    if (body->Status == "LedgeHang") lendVelocity(body);
}

// A "Mushy" block gives its riders their speed as it squashes.
void aWall::lendVelocity(collision* body) const {
    if (Status == "Mushy") return;
    body->wallRL = moveRL;
    body->wallUD = moveUD;
}

}  // namespace inkstride
