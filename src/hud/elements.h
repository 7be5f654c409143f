// The HUD's animations. Each element is a clip with one step, which runs once per tick.
#pragma once

#include <functional>

#include "runtime/core/geometry.h"

namespace inkstride {

class Clip;

namespace elements {

using Step = std::function<bool()>;  // false once the animation is over

// A clip that is animating already keeps its place in the list and takes the new step.
void animate(Clip& clip, Step step);
void stop(const Clip* clip);
void stepAll();

// Moves a clip, and makes that the place to which its animations return.
void placeAtHome(Clip& clip, Point home);

void shake(Clip& clip);
void bulge(Clip& clip, double velocity, int ticks = 30);
void spring(Clip& clip, double velocity, int ticks);
void smashSpring(Clip& clip, double velocity);

// The two halves of a shake. jitter() is false, with the clip at rest, once no amplitude is left.
double dampedShake(double amplitude);
bool jitter(Clip& clip, double amplitude);

}  // namespace elements
}  // namespace inkstride
