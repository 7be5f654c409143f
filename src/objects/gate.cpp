/*
 * Hands back a spawner's gate, with a silent null for a negative number.
 */
#include "objects/gate.h"

#include "runtime/core/log.h"

namespace inkstride {

aWall* pairedGate(int pairGate, aWall* baddieGate) {
    if (pairGate < 0) return nullptr;
    if (!baddieGate) logDebug("null gate {}", pairGate);
    return baddieGate;
}

}  // namespace inkstride
