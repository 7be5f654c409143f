// The geometry behind the hand-drawn look: brush strokes, and the edges that bands and props follow.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/path.h"

namespace inkstride {

// The filled outline that an ink brush leaves along a path. The same seed gives the same wobble.
Path inkStroke(const Path& path, double width, std::uint64_t seed);

enum class Facing { All, Top, Bottom, Side };

// The stretches of a filled outline whose outside faces one way.
std::vector<Polyline> edgesFacing(const Path& outline, bool evenOdd, Facing facing);

double lengthOf(const Polyline& line);

// The place `distance` along a line: its position, turned to point along the line.
Matrix placeAlong(const Polyline& line, double distance);

}  // namespace inkstride
