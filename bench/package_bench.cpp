// What reading a level's package costs: parsing its file and compiling its art, the ink brush's outlines among it.
// The kits that a level draws on are read once, by the first run.
#include <benchmark/benchmark.h>
#include <time.h>

#include "runtime/core/paths.h"
#include "runtime/package/package.h"

namespace inkstride {
namespace {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The reading thread's own CPU time is what the start waits for however many cores share the rest.
void readALevel(benchmark::State& state, const char* folder, const char* file) {
    const std::filesystem::path path = paths::content() / "Levels" / folder / file;
    const double before = threadCpuMs();
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(Package::read(path));
    state.counters["readerMs"] = benchmark::Counter((threadCpuMs() - before) / static_cast<double>(state.iterations()));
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
