/*
 * Keeps GPU objects in play and recycles them. take gets one from its kind's pool or makes it, a
 * reset sets it up, and enterPlay puts it in interactsArray and, if it is drawn, in the mesh or on
 * a rail's layer. The walks then call the objects' own step, contact and attack methods, and a
 * spent object goes through leavePlay back to its pool. Contacts are tested against RelevantArray,
 * so checkRelevant or fillRelevant has to run before them. createAtlas must come before the first
 * object, because the constructor already shows a picture.
 */
#include "objects/gpu_interact.h"

#include <algorithm>
#include <map>

#include "enemies/baddies.h"
#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "levels/placement.h"
#include "objects/door_gpu.h"
#include "objects/gpu_kinds.h"
#include "objects/registry_walks.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/sprites/mesh_batch.h"

namespace inkstride {
namespace {

constexpr double kCullingMargin = 200;

// What one kind keeps for the whole run.
struct Stock {
    gpu::TextureList pictures;
    GpuInteract::List pool;
};

// Entries of a std::map stay where they are as others are added, so a reference from stockOf
// remains good. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Stock, std::less<>> stocks;
Ref<gpu::MeshBatch> meshBatch;

Stock& stockOf(std::string_view kind) {
    const auto found = stocks.find(kind);
    return found != stocks.end() ? found->second : stocks[std::string(kind)];
}

// enterPlay appends, so searching from the back finds the object that entered play last.
template <class Test>
GpuInteract* lastWhere(Test test) {
    const auto& live = GpuInteract::interactsArray;
    const auto found = std::find_if(live.rbegin(), live.rend(), [&](const auto& object) { return test(*object); });
    return found != live.rend() ? found->get() : nullptr;
}

}  // namespace

GpuInteract::GpuInteract(std::string_view kind) : ItIs(kind), pictures_(stockOf(kind).pictures) {
    smoothing = GpuBackgrounds::textureSmoothing;
    showFrame(0);
}

GpuInteract::~GpuInteract() = default;

void GpuInteract::showFrame(int index) {
    frame_ = index;
    // An index past the end shows the last picture, but frame_ keeps the full number, so logic
    // that goes by frames is not cut short by a small sheet.
    texture = pictures_[std::min(index, pictures_.size() - 1)];
}

void GpuInteract::loopFrames(int first, int last) {
    // With 3 and 6 the frames run 3, 4, 5, 6, 3. A frame below the first counts up into the loop.
    showFrame(frame_ >= last ? first : frame_ + 1);
}

void GpuInteract::move() {
    // framin is the factor of the walk now running, so a half step moves the object by its own
    // share of the speed.
    x += moveRL * framin;
    y += moveUD * framin;
}

AttackTarget GpuInteract::target() const {
    return {x, y, 1.0 * isWide, 1.0 * isTall, health, backEffect, inky};
}

RailBox GpuInteract::box() const {
    return bodyBox(x, y, isWide, isTall, onRail);
}

void GpuInteract::returnToMesh() {
    // The mesh holds objects of rail 0 and below; the others, and those with skipMesh, become
    // sprites on a layer. Both branches check first, so a second call does not add the object
    // twice.
    if (onRail > 0 || skipMesh) {
        if (!parent()) GpuBackgrounds::addObject(this, onRail);
    } else if (!contains(meshArray, this)) {
        meshArray.emplace_back(this);
    }
}

void GpuInteract::hideFromMesh() {
    // The object may be in the mesh or on a layer, and this clears both.
    removeFirst(meshArray, this);
    removeFromParent();
}

// Sets the pose and the ID but no other state. A pooled object still has the fields of its last
// life, so the caller must run a reset before enterPlay. An unknown kind is logged and gives null.
GpuInteract* GpuInteract::take(std::string_view kind, const Pose& pose) {
    const GpuKind* row = inkstride::findByName(gpuKinds(), kind);
    if (!row) {
        logError("There is no GPU object of the kind \"{}\"", kind);
        return nullptr;
    }
    List& pool = stockOf(kind).pool;
    GpuInteract* object = pool.empty() ? row->create(kind) : pool.back().get();
    if (!pool.empty()) {
        pool.pop_back();
        // A new object keeps the frame that its constructor chose.
        object->showFrame(1);
    }
    object->x = toInt(pose.x);
    object->y = toInt(pose.y);
    object->rotation = pose.radians;
    object->scaleX = pose.scaleX;
    object->scaleY = pose.scaleY;
    object->moveRL = pose.moveRL;
    object->moveUD = pose.moveUD;
    object->onRail = pose.rail;
    object->ID = pose.id;
    return object;
}

void GpuInteract::enterPlay(bool drawn) {
    if (drawn) returnToMesh();
    interactsArray.emplace_back(this);
}

void GpuInteract::leavePlay() {
    // A second call finds nothing to remove and stops here. Otherwise the object would be in the
    // pool twice, and two later spawns would share it.
    if (!removeFirst(interactsArray, this)) return;
    stockOf(ItIs).pool.emplace_back(this);
    // The lists being walked are among these. Going backwards, a removal shifts just the entries
    // that have been visited.
    for (List* list : {&halfArray, &cameraCollideArray, &canAttackArray, &RelevantArray}) removeFirst(*list, this);
    hideFromMesh();
    // The object is already in the pool at this point, so a spawn of its own kind from cleanUp
    // would hand this same object out again.
    cleanUp();
}

GpuInteract* GpuInteract::Spawn(std::string_view kind, double startX, double startY, double radians, double startScaleX,
                                double startScaleY, double speedX, double speedY, int rail, int id) {
    GpuInteract* object = take(kind, {startX, startY, radians, startScaleX, startScaleY, speedX, speedY, rail, id});
    if (!object) return nullptr;
    // The reset comes first because it may change hide or skipMesh, which decide whether and where
    // enterPlay draws the object.
    object->reset();
    object->enterPlay(!object->hide);
    return object;
}

GpuInteract* GpuInteract::takePlaced(Placement& placement) {
    // The ID stays at -1 here; a kind that needs one reads it from the placement in its own reset,
    // as doors do.
    return take(placement.ItIs(), {placement.x(), placement.y(), placement.rotation() * kRadiansPerDegree,
                                   placement.scaleX(), placement.scaleY(), 0, 0, placement.onRail(), -1});
}

GpuInteract* GpuInteract::SpawnWithObject(Placement& placement) {
    GpuInteract* object = takePlaced(placement);
    if (!object) return nullptr;
    object->resetWithP(placement);
    object->enterPlay(!object->hide);
    return object;
}

// A door that starts hidden is drawn once it opens.
DoorGpu* GpuInteract::SpawnDoor(Placement& placement) {
    // The cast of a null gives null, so this covers a failed take as well as a wrong kind.
    auto* door = dynamic_cast<DoorGpu*>(takePlaced(placement));
    if (!door) return nullptr;
    door->DoorReset(placement);
    // A hidden door still enters interactsArray, so that it gets its ticks once openDoor has
    // enabled it.
    door->enterPlay(door->currentFrame() != DoorGpu::kHiddenPicture);
    return door;
}

void GpuInteract::spawnPlaced(const Placement& placement, int id) {
    Spawn(placement.ItIs(), placement.x(), placement.y(), placement.rotation() * kRadiansPerDegree, placement.scaleX(),
          placement.scaleY(), 0, 0, placement.onRail(), id);
}

void GpuInteract::InteractPopulate(Placement& placement) {
    spawnPlaced(placement, placement.integer("ID", -1));
}

void GpuInteract::InkPipePopulate(Placement& placement) {
    // Two settings travel in the one ID. If kPipeIntervals were 100, a lifetime of 2 and an
    // interval of 30 would give 230; they stay apart only while the interval is below
    // kPipeIntervals.
    spawnPlaced(placement, toInt(placement.number("lifetime", 0) * kPipeIntervals + placement.number("interval", 0)));
}

void GpuInteract::createAtlas(const gpu::TextureAtlas& atlas) {
    for (const GpuKind& kind : gpuKinds()) stockOf(kind.name).pictures = FrameSheetBuilder::framesOf(atlas, kind.name);
}

void GpuInteract::meshCache(gpu::Sprite* layer) {
    // The old batch is disposed of before its replacement is made. With a null layer the new batch
    // exists but is not shown.
    if (meshBatch) meshBatch->dispose();
    meshBatch = make<gpu::MeshBatch>();
    if (layer) layer->addChild(meshBatch);
}

void GpuInteract::pressMeshes() {
    if (!meshBatch) return;
    // The batch is rebuilt from meshArray on each call, so moves and picture changes since the
    // last one show up here.
    meshBatch->clear();
    for (const GpuInteract* object : meshArray) meshBatch->addMesh(*object, 1);
}

void GpuInteract::elevate() {
    for (GpuInteract* object : interactsArray) GpuBackgrounds::addObject(object, 0);
}

void GpuInteract::interactsEnterFrames(double stepFactor) {
    // Set before the walk, since the objects' move reads it.
    framin = stepFactor;
    walkBackwards(interactsArray, [](GpuInteract& object) {
        if (object.interactsEnterFrame()) object.leavePlay();
    });
}

void GpuInteract::halfEnterFrames(double stepFactor) {
    framin = stepFactor;
    walkBackwards(halfArray, [](GpuInteract& object) {
        if (object.halfEnterFrame()) object.leavePlay();
    });
}

void GpuInteract::fillRelevant() {
    // Takes the whole list without culling, so everything in play can be touched.
    RelevantArray = interactsArray;
}

void GpuInteract::checkRelevant(int cameraX, int cameraY, const std::vector<double>& stageXs,
                                const std::vector<double>& stageYs) {
    gatherNearCamera(RelevantArray, interactsArray, cameraX, cameraY, stageXs, stageYs, kCullingMargin);
}

void GpuInteract::charCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero) {
    const RailBox body = bodyBox(px, py, halfWide, halfTall, rail);
    walkBackwards(RelevantArray, [&](GpuInteract& object) {
        // With half widths of 20 and 35 and the margin of 10, a touch begins when the centres are
        // less than 65 apart sideways. The same holds for the heights, and the rails must match.
        if (!body.overlaps(object.box(), kContactMargin)) return;
        // True from hitChar means that the object is used up.
        if (object.hitChar({px, py, hero->moveRL, hero->moveUD}, *hero)) object.leavePlay();
    });
}

void GpuInteract::baddieCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Baddies* baddie) {
    const RailBox body = bodyBox(px, py, halfWide, halfTall, rail);
    walkBackwards(RelevantArray, [&](GpuInteract& object) {
        if (!body.overlaps(object.box(), kContactMargin)) return;
        if (object.hitBaddie({px, py, baddie->moveRL, baddie->moveUD}, *baddie)) object.leavePlay();
    });
}

bool GpuInteract::cameraCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero) {
    return offerLandingOffset(cameraCollideArray, bodyBox(px, py, halfWide, halfTall, rail), *hero);
}

void GpuInteract::checkAttackables(Char* attacker, int rail) {
    walkBackwards(canAttackArray, [&](GpuInteract& object) {
        // An object with downTime left cannot be hit.
        if (object.onRail != rail || object.downTime != 0) return;
        // CheckAttack has to come first: it must run for targets that survive too, and
        // killOnAttack just decides whether a hit removes them.
        if (attacker->CheckAttack(object) && object.killOnAttack) object.leavePlay();
    });
}

GpuInteract* GpuInteract::checkByName(std::string_view kind, const RailBox& area) {
    return lastWhere([&](const GpuInteract& object) { return object.ItIs == kind && area.overlaps(object.box()); });
}

GpuInteract* GpuInteract::findByName(std::string_view kind) {
    return lastWhere([&](const GpuInteract& object) { return object.ItIs == kind; });
}

void GpuInteract::pairMyGate(int gate, aWall* block) {
    // This reaches objects that are already in play, so a spawner that enters later keeps the gate
    // it had.
    for (GpuInteract* object : interactsArray) {
        if (object->pairGate == gate) object->baddieGate = block;
    }
}

void GpuInteract::clearAllInteractsOnRail(int rail) {
    walkBackwards(interactsArray, [&](GpuInteract& object) {
        if (object.onRail == rail) object.leavePlay();
    });
}

void GpuInteract::clearAllInteracts() {
    // Leaving play one by one sends the objects to their pools and runs their cleanUp. Clearing
    // the lists alone would lose them for reuse.
    walkBackwards(interactsArray, [](GpuInteract& object) { object.leavePlay(); });
    for (List* list : {&interactsArray, &halfArray, &cameraCollideArray, &canAttackArray, &meshArray}) list->clear();
    // Pooled doors would otherwise still answer to their old numbers in the next level.
    DoorGpu::DoorArray.clear();
    detachPools();
    if (meshBatch) meshBatch->release();
}

void GpuInteract::detachPools() {
    for (auto& [kind, stock] : stocks) {
        // The idle objects stay in the pool for reuse and just lose their place in the display
        // tree.
        for (GpuInteract* idle : stock.pool) idle->removeFromParent();
    }
}

}  // namespace inkstride
