// Creates enemies and movable objects by the kind named in a record's `ItIs`.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride {

class Baddies;
class collision;
class Object;
class Placement;

// The kinds made here, which levels may place where `allowedKindsIn` lets them (a test holds the two to each other).
std::vector<std::string_view> creatureKinds();
bool isCreatureKind(std::string_view kind);

// Any enemy kind, "WalkingWorker" or "looseSquiggle". Null when the kind is none of these.
collision* createCreature(Placement& record);

// An enemy poured out at run time. The spawner, a Spawner, is told when it has gone.
Baddies* spawnEnemy(Record properties, Object* spawner = nullptr);

}  // namespace inkstride
