// Creates enemies and movable objects by the kind named in a record's `ItIs`.
#pragma once

#include <string_view>

#include "runtime/core/value.h"

namespace inkstride {

class Baddies;
class collision;
class Object;
class Placement;

bool isCreatureKind(std::string_view kind);

// Any enemy kind, "WalkingWorker" or "looseSquiggle". Null when the kind is none of these.
collision* createCreature(Placement& record);

// An enemy poured out at run time. The spawner, a Spawner, is told when it has gone.
Baddies* spawnEnemy(Record properties, Object* spawner = nullptr);

}  // namespace inkstride
