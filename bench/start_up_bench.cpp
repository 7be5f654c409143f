// What the game's start costs before its first level begins to load.
#include <benchmark/benchmark.h>

#include "gpu/gpu_backgrounds.h"
#include "runtime/core/object.h"

namespace inkstride {
namespace {

// The ground stamps: a texture of each frame of their clip, drawn and packed. The time is the wall clock's, the CPU
// time the whole process's.
void drawTheGroundStamps(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        GpuBackgrounds::groundCache();
        destroyUnowned();
    }
    state.counters["stamps"] = static_cast<double>(GpuBackgrounds::groundTextures.size());
    GpuBackgrounds::groundTextures.clear();
}
BENCHMARK(drawTheGroundStamps)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inkstride
