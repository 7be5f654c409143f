/*
 * Makes creatures from their kind names through one table, kKinds, which the listing, the check
 * and the making all read, so one new row serves all three. spawnEnemy wraps loose properties in a
 * Placement and then takes the same route.
 */
#include "enemies/factory.h"

#include "enemies/baddie1.h"
#include "enemies/bat.h"
#include "enemies/bird.h"
#include "enemies/boss1.h"
#include "enemies/boss2.h"
#include "enemies/boss_pencil.h"
#include "enemies/bowling_ball.h"
#include "enemies/final_boss.h"
#include "enemies/ink_ball.h"
#include "enemies/ink_float.h"
#include "enemies/ink_fly.h"
#include "enemies/jump_pad.h"
#include "enemies/loose_squiggle.h"
#include "enemies/mouse.h"
#include "enemies/ninja.h"
#include "enemies/snail_shell.h"
#include "enemies/spider.h"
#include "enemies/volleyball.h"
#include "enemies/walking_worker.h"
#include "levels/placement.h"
#include "runtime/core/lists.h"

namespace inkstride {

namespace {

struct Kind {
    std::string_view name;
    collision* (*create)(Placement&);
};

template <class Creature>
collision* create(Placement& record) {
    return make<Creature>(record);
}

// Adapts a constructor that takes coordinates and a rail instead of a record, so that it fits the
// table's create signature.
collision* createLooseSquiggle(Placement& record) {
    return make<looseSquiggle>(record.x(), record.y(), 0, 0, record.onRail());
}

// Baddie1XL shares its class with Baddie1, so any difference between them has to come from the
// record.
constexpr Kind kKinds[] = {
    {"Baddie1", create<Baddie1>},
    {"Baddie1XL", create<Baddie1>},
    {"Bat", create<Bat>},
    {"Bird", create<Bird>},
    {"Boss1", create<Boss1>},
    {"Boss2", create<Boss2>},
    {"BossPencil", create<BossPencil>},
    {"bowlingBall", create<bowlingBall>},
    {"FinalBossW4", create<FinalBossW4>},
    {"InkBall", create<InkBall>},
    {"InkFloat", create<InkFloat>},
    {"InkFly", create<InkFly>},
    {"JumpPad", create<JumpPad>},
    {"looseSquiggle", createLooseSquiggle},
    {"Mouse", create<Mouse>},
    {"Ninja", create<Ninja>},
    {"SnailShell", create<SnailShell>},
    {"Spider", create<Spider>},
    {"Volleyball", create<Volleyball>},
    {"WalkingWorker", create<WalkingWorker>},
};

}  // namespace

std::vector<std::string_view> creatureKinds() {
    std::vector<std::string_view> names;
    for (const Kind& kind : kKinds) names.push_back(kind.name);
    return names;
}

bool isCreatureKind(std::string_view kind) {
    return findByName(kKinds, kind) != nullptr;
}

collision* createCreature(Placement& record) {
    const Kind* kind = findByName(kKinds, record.ItIs());
    return kind ? kind->create(record) : nullptr;
}

Baddies* spawnEnemy(Record properties, Object* spawner) {
    auto* record = make<Placement>(std::move(properties));
    // Set before the creature is made, so its constructor can already find the spawner in the
    // record.
    record->spawner = spawner;
    // Null also when the kind is no Baddies: the object has been made by then, but the caller gets
    // no pointer to it.
    return dynamic_cast<Baddies*>(createCreature(*record));
}

}  // namespace inkstride
