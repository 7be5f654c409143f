// The kinds of vector object that are known only to their own source file, which provides the function that makes one.
#pragma once

namespace inkstride {

class Placement;
class staticInteractObjects;

staticInteractObjects* makeSuperMask(Placement& placement);
staticInteractObjects* makeInkSink(Placement& placement);
staticInteractObjects* makeInkSinkFake(Placement& placement);
staticInteractObjects* makeInkValve(Placement& placement);
staticInteractObjects* makeJustAttack(Placement& placement);
staticInteractObjects* makeFallOnBoss1(Placement& placement);
staticInteractObjects* makeSpinner(Placement& placement);
staticInteractObjects* makePushButton(Placement& placement);
staticInteractObjects* makeBaddieSink(Placement& placement);
staticInteractObjects* makePickup(Placement& placement);
staticInteractObjects* makePenPickup(Placement& placement);
staticInteractObjects* makeSquiggleCannon(Placement& placement);

// Twins of GPU kinds. A level's placers of these names always give the GPU kind.
staticInteractObjects* makeInkPipe(Placement& placement);
staticInteractObjects* makeSquiggle(Placement& placement);
staticInteractObjects* makeShadowSquiggle(Placement& placement);
staticInteractObjects* makeGrassPop(Placement& placement);
staticInteractObjects* makeSquigglePop(Placement& placement);

}  // namespace inkstride
