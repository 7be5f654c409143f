// Limits that follow from the GPU's profile.
#pragma once

namespace inkstride {

// A texture of level art holds this many of its neighbours' pixels on every side, for smoothing to reach into.
constexpr int kTileApron = 2;

int largestTextureSide();

}  // namespace inkstride
