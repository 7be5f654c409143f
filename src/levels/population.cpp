// Turns the placers of a level or a box into records, and the records into objects.

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_temporary.h"
#include "gpu/inter_decal.h"
#include "gpu/ship_and_baddie.h"
#include "levels/level_modes.h"
#include "levels/level_names.h"
#include "levels/level_package.h"
#include "levels/level_setup.h"
#include "levels/placement.h"
#include "objects/arcade/progress_node.h"
#include "objects/factory.h"
#include "objects/gpu_interact.h"
#include "objects/story/just_a_loop.h"
#include "objects/story/text_bubbles.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kLevelArea = 0;  // any other area is the rail of a box's room
constexpr double kPopulationFramin = 0.5;
constexpr int kLastSharpRail = 3;

// Records

bool vanishesWhenCollected(std::string_view kind) {
    return isAnyOf(kind, {"Squiggle", "grassPop", "shadowSquiggle"});
}

// The web portal's edition also lets its levels show the score table's button.
bool allowedOnThisSite(std::string_view kind) {
    return kind == "highScoresButton" && Main::onSite == "Nudlo";
}

// The number has to be the ID that addObjectsToArray gives. A room has a key of its own: area 7 of
// Level2-a is looked up as Level2-a_7, while the level itself goes by its bare name.
bool wasCollected(int area, int number) {
    const std::string key = area == kLevelArea ? Main::LoadIt : Main::LoadIt + "_" + std::to_string(area);
    return isCollected(GpuInteract::dontCheat, key, number);
}

// Removes a layer of placers from the level, and gives them in document order.
std::vector<Ref<Clip>> takePlacers(std::string_view layerKind, int area) {
    // The children are copied before the layer is emptied, so the returned Refs keep the placers
    // alive. A level without such a layer gives an empty vector.
    Clip* layer = Main::AllEverything->child(area == kLevelArea ? std::string(layerKind) : layerName(layerKind, area));
    if (!layer) return {};
    std::vector<Ref<Clip>> placers = layer->children();
    layer->removeChildren();
    layer->removeFromParent();
    return placers;
}

// The placer's own properties are set after its transform, and onRail after both, so that in a box
// the room's rail has the last word.
void saveLevelObject(Clip& placer, int area) {
    auto* record = make<Placement>(Record{{"x", placer.x},
                                          {"y", placer.y},
                                          {"rotation", placer.rotation.degrees()},
                                          {"scaleX", placer.scaleX},
                                          {"scaleY", placer.scaleY}});
    for (const auto& [key, value] : placer.props.entries()) record->set(key, value);
    if (record->flag("usePlacerArt")) record->placerArt = &placer;
    if (area == kLevelArea || record->placerArt) {
        Main::AllLevelObjects.emplace_back(record);
    } else {
        record->set("onRail", area);
        Main::AllBoxObjects.emplace_back(record);
    }
}

// A squiggle's number is its place among the area's squiggles, collected or not, so it is the same at every visit.
void addObjectsToArray(int area) {
    const AllowedKinds allowed = allowedKindsIn(Main::LevelStatus);
    int squiggles = 0;
    for (Clip* placer : takePlacers("interact", area)) {
        const std::string kind = placer->props.text("ItIs");
        if (!contains(allowed.interacts, kind) && !allowedOnThisSite(kind)) continue;
        // SquigglePop takes a number but is not left out once collected. Skipped ones use up
        // theirs too: with number 1 of three collected, the others still get 0 and 2.
        if (kind == "SquigglePop" || vanishesWhenCollected(kind)) {
            const int number = squiggles++;
            if (vanishesWhenCollected(kind) && wasCollected(area, number)) continue;
            placer->props.set("ID", number);
        }
        saveLevelObject(*placer, area);
    }
    for (Clip* placer : takePlacers("baddies", area)) {
        if (contains(allowed.baddies, placer->props.text("ItIs"))) saveLevelObject(*placer, area);
    }
}

// Objects

void setupLoop(Placement& record) {
    auto* loop = make<justALoop>(record.text("which"));
    loop->moveTo(record.x(), record.y());
    loop->scaleY = record.scaleY();
    // The horizontal scale is relative to the vertical one: scaleY 2 with scaleX 0.5 gives 1. A
    // scaleX of 0 counts as 1.
    loop->scaleX = record.scaleY() * (record.scaleX() != 0 ? record.scaleX() : 1);
    loop->loopRand = record.number("rand", 0);
    Backgrounds::addTo(record.onRail(), loop);
}

// Rails above 3 take a blurred sprite: on rail 3 the name is used as it stands, on rail 4 it gets
// the prefix "Blur".
void spawnGpuLoop(Placement& record) {
    const std::string sprite = (record.onRail() > kLastSharpRail ? "Blur" : "") + record.text("which");
    GpuTemporary::Spawn(sprite, record.x(), record.y(), record.rotation() * kRadiansPerDegree, record.scaleX(),
                        record.onRail(), true);
}

// createCreature receives nothing but the record, so the stage's values must be in it before the
// call.
void spawnGolfBall(Placement& record) {
    record.set("keepShellX", Main::stageRoot->keepShellX);
    record.set("keepShellY", Main::stageRoot->keepShellY);
    createCreature(record);
}

template <class Kind>
void spawn(Placement& record) {
    make<Kind>(record);
}

struct Recipe {
    std::string_view name;
    void (*spawn)(Placement&);
};

// spawnObject looks here before it checks the mode, so these kinds are made whatever the mode
// allows.
constexpr Recipe kGeometry[] = {{"aPlat", spawn<aPlat>}, {"aWall", spawn<aWall>}, {"aGround", spawn<aGround>}};

// The kinds that no family's factory makes from the record alone.
constexpr Recipe kSpecialKinds[] = {
    {"justALoop", setupLoop},          {"justALoopGpu", spawnGpuLoop},          {"SnailShell", spawnGolfBall},
    {"InterDecal", spawn<InterDecal>}, {"ShipAndBaddie", spawn<ShipAndBaddie>},
};

// Repeats the tests of addObjectsToArray, because a quick reset spawns from records made earlier
// and a squiggle may have been collected since. The rail tells the area: with backgroundsN at 5,
// rail 2 belongs to the level (area 0) and rail 7 to the room of that number.
bool staysAway(const Placement& record) {
    const std::string kind = record.ItIs();
    const AllowedKinds allowed = allowedKindsIn(Main::LevelStatus);
    if (!contains(allowed.interacts, kind) && !contains(allowed.baddies, kind) && !allowedOnThisSite(kind)) return true;
    const int area = record.onRail() < Main::backgroundsN ? kLevelArea : record.onRail();
    return vanishesWhenCollected(kind) && wasCollected(area, record.integer("ID", -1));
}

bool survivesQuickReset(const Placement& record) {
    return isAnyOf(record.ItIs(), {"aPlat", "inkBoard"});
}

void raiseContainer(int rail) {
    if (Backgrounds* layer = Backgrounds::layerOf(rail)) layer->addChild(layer->container);
}

}  // namespace

std::vector<std::string_view> kindsMadeByPopulation() {
    std::vector<std::string_view> names;
    for (const auto& recipes : {std::span<const Recipe>(kGeometry), std::span<const Recipe>(kSpecialKinds)}) {
        for (const Recipe& recipe : recipes) names.push_back(recipe.name);
    }
    return names;
}

// Moving geometry comes last, so that the objects it is paired with exist by then.
void populateLevelArray() {
    // The records outlast the placers, which are taken out of the level here: a quick reset spawns
    // from this list again.
    Main::AllLevelObjects.clear();
    addObjectsToArray(kLevelArea);
    for (Clip* placer : takePlacers("aPlats", kLevelArea)) saveLevelObject(*placer, kLevelArea);
}

// Geometry skips the test for staying away. After the special kinds, the factories are tried in
// turn until one accepts the record, and createCreature gets what the other two declined.
void Main::spawnObject(Placement& record) {
    const std::string kind = record.ItIs();
    if (const Recipe* geometry = findByName(kGeometry, kind)) return geometry->spawn(record);
    if (staysAway(record)) return;
    if (const Recipe* special = findByName(kSpecialKinds, kind)) return special->spawn(record);
    if (!GpuDecals::create(record) && !createLevelObject(record)) createCreature(record);
}

// A quick reset leaves out the kinds that survive it and resets the plats in place. The press
// block is made before a full run spawns anything and forgotten at its end. Walls are paired after
// the loop, since both partners must exist by then.
void Main::populateLevel(bool full) {
    setFramin(kPopulationFramin);
    if (full) aPlat::makePressBlock();
    Baddies::clearOverGateCount();
    for (Placement* record : AllLevelObjects) {
        if (full || !survivesQuickReset(*record)) spawnObject(*record);
    }
    if (!full) aPlat::resetAllPlats(aPlat::Reset::QuickReset);
    raiseContainer(0);
    GpuDecals::sortByX();
    aWall::pairBlocks();
    setupUberForegrounds();
    textBubbles::addTextBubble();
    setUseNodes(progressNode::arrangeNodes());
    if (full) aPlat::forgetPressBlock();
}

// The rail must not be 0, which stands for the level itself and would take the level's own layers.
// The list holds one box's records at a time.
void Main::populateBox(int rail) {
    AllBoxObjects.clear();
    addObjectsToArray(rail);
    raiseContainer(rail);
    setFramin(kPopulationFramin);
    for (Placement* record : AllBoxObjects) spawnObject(*record);
}

}  // namespace inkstride
