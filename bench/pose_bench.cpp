// What compiled art costs to compile and what it keeps: the hero's poses, and the art that atlases are drawn from.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/drawing.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"

namespace inkstride {
namespace {

// The heap that compiled art holds, counting each shared drawing, path and symbol once.
struct Holdings {
    std::set<const void*> seen;
    double items = 0, paths = 0, points = 0, poses = 0;
    double bytes = 0;
    std::vector<std::weak_ptr<const Symbol>> symbols;

    bool first(const void* piece) { return piece && seen.insert(piece).second; }

    void path(const std::shared_ptr<const Path>& path) {
        if (!first(path.get())) return;
        ++paths;
        points += static_cast<double>(path->points.size());
        bytes += static_cast<double>(sizeof(Path) + path->points.capacity() * sizeof(Point) + path->verbs.capacity());
    }

    void drawing(const std::shared_ptr<const Drawing>& art) {
        if (!first(art.get())) return;
        items += static_cast<double>(art->items().size());
        bytes += static_cast<double>(sizeof(Drawing) + art->items().capacity() * sizeof(Drawing::Item));
        for (const Drawing::Item& item : art->items()) {
            if (const auto* mark = std::get_if<Mark>(&item.content)) {
                path(mark->path);
                path(mark->inside);
            } else {
                const auto& inset = std::get<Drawing::Inset>(item.content);
                path(inset.inside);
                drawing(inset.drawing);
            }
        }
    }

    void symbol(const std::shared_ptr<const Symbol>& art) {
        if (!first(art.get())) return;
        symbols.push_back(art);
        for (const auto& each : art->drawings) drawing(each);
        bytes += static_cast<double>(art->slots.capacity() * sizeof(Slot));
        for (const Slot& slot : art->slots) {
            poses += static_cast<double>(slot.poses.size());
            bytes += static_cast<double>(slot.poses.capacity() * sizeof(Pose));
            path(slot.inside);
            symbol(slot.symbol);
        }
    }
};

// Once only, as the game does before her first frame: her poses are compiled several at a time, then kept. The time
// is the wall clock's, the CPU time the whole process's.
void compileTheHerosPoses(benchmark::State& state) {
    Holdings held;
    for (auto _ : state) {
        std::vector<std::string> poses = library().classNames();
        std::erase_if(poses, [](const std::string& name) { return !name.starts_with("Char"); });
        library().compileAll(poses);
        for (const std::string& name : poses) held.symbol(library().symbol(name));
    }
    state.counters["items"] = held.items;
    state.counters["paths"] = held.paths;
    state.counters["points"] = held.points;
    state.counters["poses"] = held.poses;
    state.counters["heldMB"] = held.bytes / 1e6;
}
BENCHMARK(compileTheHerosPoses)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The atlases are drawn once at start-up and keep their pixels, so the art they were drawn from is let go.
void compileAndForgetTheAtlasArt(benchmark::State& state) {
    constexpr std::string_view kDrawnOnce[] = {"toBeCachedSmoke", "toBeCachedInteracts", "toBeCachedEffects",
                                               "toBeCachedDecals", "groundStampW4"};
    Holdings held, kept;
    for (auto _ : state) {
        for (const std::string_view name : kDrawnOnce) held.symbol(library().symbol(name));
        library().forget(kDrawnOnce);
    }
    for (const std::weak_ptr<const Symbol>& art : held.symbols) kept.symbol(art.lock());
    state.counters["heldMB"] = held.bytes / 1e6;
    state.counters["keptMB"] = kept.bytes / 1e6;
}
BENCHMARK(compileAndForgetTheAtlasArt)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inkstride
