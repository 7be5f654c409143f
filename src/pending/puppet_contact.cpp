// Nothing creates a puppet until the peer link exists.
#include "player/char.h"

namespace inkstride {

void Char::sendHurtToOwner(const HurtRecord& /*hurt*/) {}
void Char::resetPuppetRecord() {}

}  // namespace inkstride
