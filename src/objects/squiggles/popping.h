// How squiggle bubbles and grass tufts behave, whichever family draws them. A bubble's angles are those of the line
// from the body to its centre: 0 for a body straight above.
#pragma once

#include <array>
#include <optional>

#include "objects/contact.h"
#include "runtime/core/geometry.h"

namespace inkstride {

class Baddies;
class Char;

inline constexpr int kPopRadius = 25;

struct Launch {
    Point from;
    Point velocity;
};

// Each throws the body off the bubble and gives the angle of the bounce; none for a hero who is moving away.
std::optional<double> bounceOffBubble(Point bubble, const Contact& at, Char& hero);
double bounceOffBubble(Point bubble, const Contact& at, Baddies& baddie);

// The squiggles that a bubble lets out when it is popped at that angle.
std::array<Launch, 3> squigglesInBubble(Point bubble, double angle);

// Whether the hero is sliding or rolling through a tuft.
bool mowsGrass(Point tuft, const Contact& at, const Char& hero);
Launch squiggleInGrass(Point tuft, double radians, double speed);

}  // namespace inkstride
