// The characters, signs and scenes that are known only to their own source file.
#pragma once

namespace inkstride {

class Placement;
class staticInteractObjects;

staticInteractObjects* makeAssistant(Placement& placement);
staticInteractObjects* makeCutieBob(Placement& placement);
// Pip leaves the hall window, and her call at the shut front door goes with her.
void cutieBobLeaves();
staticInteractObjects* makeKingAndMayor(Placement& placement);
staticInteractObjects* makeCaptAttackLoop(Placement& placement);
staticInteractObjects* makePirateStuck(Placement& placement);  // of the number that ends its kind

staticInteractObjects* makeTutorialIcon(Placement& placement);

staticInteractObjects* makeWindowCutscene(Placement& placement);
staticInteractObjects* makeSuperPencilT4(Placement& placement);
staticInteractObjects* makeBedForCin(Placement& placement);

staticInteractObjects* makeIceCreamBox(Placement& placement);
staticInteractObjects* makeIceCreamCart(Placement& placement);

}  // namespace inkstride
