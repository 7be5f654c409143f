#include "runtime/core/random.h"

namespace inkstride {
namespace {

RandomStream gameStream(1);

}  // namespace

double RandomStream::unit() {
    // SplitMix64: tiny, well mixed, and the same on every platform.
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    bits ^= bits >> 31;
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

void seedRandom(std::uint64_t seed) {
    gameStream = RandomStream(seed);
}

double randomUnit() {
    return gameStream.unit();
}

}  // namespace inkstride
