// The game's only source of chance: one seed always gives one run.
#pragma once

#include <cstdint>

namespace inkstride {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double unit();
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    std::uint64_t state_;
};

void seedRandom(std::uint64_t seed);

// Uniform in [0, 1). Draw into a named value: two calls in one expression run in no fixed order.
double randomUnit();

}  // namespace inkstride
