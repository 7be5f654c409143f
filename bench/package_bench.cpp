// What reading a level's package costs: parsing its file and compiling its art, the ink brush's outlines among it.
// The kits that a level draws on are read once, by the first run.
#include <benchmark/benchmark.h>

#include "runtime/core/paths.h"
#include "runtime/package/package.h"

namespace inkstride {
namespace {

void readALevel(benchmark::State& state, const char* folder, const char* file) {
    const std::filesystem::path path = paths::content() / "Levels" / folder / file;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(Package::read(path));
}
// The longest race, inked all along its course, and the first level of the plains.
BENCHMARK_CAPTURE(readALevel, Races3, "Arcade", "Races3.svg")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readALevel, Level1a, "World 4", "Level1/Level1-a.svg")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inkstride
