#pragma once

namespace inkstride {

class aWall;

// The gate that a spawner is paired with, or null. A gate number that no block answered to is reported.
aWall* pairedGate(int pairGate, aWall* baddieGate);

}  // namespace inkstride
