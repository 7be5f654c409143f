// Nothing creates a puppet until the peer link exists.
#include "player/char.h"

namespace inkstride {

void Char::sendHurtToOwner(const HurtRecord& /*hurt*/) {}
void Char::resetPuppetRecord() {}
void Char::fromNetwork(int /*peer*/, const ValueList& /*record*/) {}

}  // namespace inkstride
