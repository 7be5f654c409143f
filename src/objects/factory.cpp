/*
 * Turns the name in a level placement into an object by way of two tables. A GPU row has one
 * function that makes a bare object, which GpuInteract::take calls when the kind's pool is empty,
 * and another that places one from the level. A vector row has a single function that gets the
 * placement at once. createLevelObject tries the GPU table first, and the two queries at the end
 * must accept the same names as it does.
 */
#include "objects/factory.h"

#include "levels/placement.h"
#include "objects/arcade/arcade_machine.h"
#include "objects/arcade/portal_buttons.h"
#include "objects/arcade/progress_node.h"
#include "objects/arcade/zonky_hoop.h"
#include "objects/checkpoint.h"
#include "objects/door_gpu.h"
#include "objects/gpu_kinds.h"
#include "objects/ink_board.h"
#include "objects/ink_sink.h"
#include "objects/ink_vein.h"
#include "objects/map_icon.h"
#include "objects/story/fade_in_spurt.h"
#include "objects/story/mayor.h"
#include "objects/story/space_tear.h"
#include "objects/story/story_kinds.h"
#include "objects/story/text_bubbles.h"
#include "objects/vector_kinds.h"
#include "objects/warp_box.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

// Each instance has the plain signature that the create column needs, so a class can stand in a
// row without a maker of its own.
template <class Kind>
GpuInteract* makeGpu(std::string_view kind) {
    return make<Kind>(kind);
}

template <class Kind>
staticInteractObjects* makeVector(Placement& placement) {
    return make<Kind>(placement);
}

// Some GPU kinds take only the pose and the ID of their placement, others read all of it.
constexpr auto kByPose = GpuInteract::InteractPopulate;
// The lambda drops the returned pointer to fit the type of the column. Kinds with kWhole are set
// up by resetWithP, whereas kByPose ends in reset.
constexpr auto kWhole = [](Placement& placement) { GpuInteract::SpawnWithObject(placement); };

// The name is also the key to the kind's pool and to its pictures in the atlas, so renaming a row
// here cuts it off from its art. A null in the last column marks a kind that a level cannot place,
// such as inkShot.
constexpr GpuKind kGpuKinds[] = {
    {"Door", makeGpu<DoorGpu>, [](Placement& placement) { GpuInteract::SpawnDoor(placement); }},
    {"Squiggle", makeSquiggleGpu, kByPose},
    {"looseSquiggle", makeLooseSquiggleGpu, nullptr},
    {"slidePole", makeSlidePoleGpu, kByPose},
    {"shadowSquiggle", makeShadowSquiggleGpu, kByPose},
    {"SquigglePop", makeSquigglePopGpu, kByPose},
    {"grassPop", makeGrassPopGpu, kByPose},
    {"inkShot", makeInkShotGpu, nullptr},
    {"inkShotBad", makeInkShotBadGpu, nullptr},
    {"inkDrop", makeInkDropGpu, nullptr},
    {"fadeInHelp", makeFadeInHelpGpu, kByPose},
    {"paySquiggle", makePaySquiggleGpu, nullptr},
    {"inkSpout", makeInkSpoutGpu, kByPose},
    {"Scratch", makeScratchGpu, nullptr},
    {"inkPipe", makeInkPipeGpu, GpuInteract::InkPipePopulate},
    {"aScratch", makeAScratchGpu, kByPose},
    {"inkDripper", makeInkDripperGpu, kByPose},
    {"inkThrower", makeInkThrowerGpu, kWhole},
    {"baddiePuddle", makeBaddiePuddleGpu, kWhole},
    {"PortalTear", makePortalTearGpu, kWhole},
    {"PortalBox", makePortalBoxGpu, kWhole},
    {"PirateToken", makePirateTokenGpu, kByPose},
};

struct VectorKind {
    std::string_view name;
    staticInteractObjects* (*create)(Placement& placement);
};

// Several names may share a maker, as the four boxes at the top and the three stuck pirates do.
// The placement passed on still carries the name, by which they can be told apart.
constexpr VectorKind kVectorKinds[] = {
    // Boxes and markers
    {"WarpBox", makeVector<WarpBox>},
    {"TriggerBox", makeVector<WarpBox>},
    {"SwitchBox", makeVector<WarpBox>},
    {"KillaBox", makeVector<WarpBox>},
    {"Checkpoint", makeVector<Checkpoint>},
    {"MapIcon", makeVector<MapIcon>},
    {"superMask", makeSuperMask},
    // Ink
    {"inkBoard", makeVector<inkBoard>},
    {"inkSink", makeInkSink},
    {"inkSinkFake", makeInkSinkFake},
    {"inkSinkRising", makeVector<inkSinkRising>},
    {"inkVein", makeVector<inkVein>},
    {"baddieSink", makeBaddieSink},
    // Mechanisms
    {"inkValve", makeInkValve},
    {"justAttack", makeJustAttack},
    {"fallOnBoss1", makeFallOnBoss1},
    {"Spinner", makeSpinner},
    {"PushButton", makePushButton},
    // Pickups
    {"Pickup", makePickup},
    {"PenPickup", makePenPickup},
    {"SquiggleCannon", makeSquiggleCannon},
    // Words
    {"textBubbles", makeVector<textBubbles>},
    {"tutorialIcon", makeTutorialIcon},
    {"fadeInSpurt", makeVector<fadeInSpurt>},
    // Characters, scenes and the shop
    {"Mayor", makeVector<Mayor>},
    {"assistant", makeAssistant},
    {"cutieBob", makeCutieBob},
    {"kingAndMayor", makeKingAndMayor},
    {"captAttackLoop", makeCaptAttackLoop},
    {"PirateStuck1", makePirateStuck},
    {"PirateStuck2", makePirateStuck},
    {"PirateStuck3", makePirateStuck},
    {"windowCutscene", makeWindowCutscene},
    {"spaceTear", makeVector<spaceTear>},
    {"SuperPencilT4", makeSuperPencilT4},
    {"bedForCin", makeBedForCin},
    {"IceCreamBox", makeIceCreamBox},
    {"iceCreamCart", makeIceCreamCart},
    // Challenges
    {"arcadeMachine", makeVector<arcadeMachine>},
    {"progressNode", makeVector<progressNode>},
    {"zonkyHoop", makeVector<zonkyHoop>},
    {"buttonNudlo", makeVector<buttonNudlo>},
    {"highScoresButton", makeVector<highScoresButton>},
};

// Treating an unplaceable kind as not found sends createLevelObject on to the vector table.
const GpuKind* findPlaceableGpuKind(std::string_view name) {
    const GpuKind* kind = findByName(kGpuKinds, name);
    return kind && kind->populate ? kind : nullptr;
}

}  // namespace

// The table is a constant, so the span stays valid for the whole run.
std::span<const GpuKind> gpuKinds() {
    return kGpuKinds;
}

// "Checkpoint", for example, misses the GPU table, is found in the vector one and puts itself in
// its list as it is built. "inkShot" has a row but no populate function, so the answer is false
// and nothing is made.
bool createLevelObject(Placement& placement) {
    const std::string name = placement.ItIs();
    if (const GpuKind* kind = findPlaceableGpuKind(name)) {
        kind->populate(placement);
        // True says that the kind is known, not that populate succeeded.
        return true;
    }
    const VectorKind* kind = findByName(kVectorKinds, name);
    if (kind) kind->create(placement);
    return kind != nullptr;
}

// The views point at the literals in the tables, so they stay valid after the call.
std::vector<std::string_view> levelObjectKinds() {
    std::vector<std::string_view> names;
    for (const GpuKind& kind : kGpuKinds) {
        // This has to stay the same test as in findPlaceableGpuKind, or the list would offer kinds
        // that createLevelObject refuses.
        if (kind.populate) names.push_back(kind.name);
    }
    for (const VectorKind& kind : kVectorKinds) names.push_back(kind.name);
    return names;
}

bool isLevelObjectKind(std::string_view kind) {
    return findPlaceableGpuKind(kind) || findByName(kVectorKinds, kind);
}

}  // namespace inkstride
