#pragma once

#include "objects/attackable.h"

namespace inkstride {

// The ticks for which a mechanism refuses blows after this one, beyond the hit pause.
inline int recoveryTicks(const Attack& attack) {
    return attack.charge < 20 ? 5 : 10;
}

}  // namespace inkstride
