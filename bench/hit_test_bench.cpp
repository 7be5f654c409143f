/*
 * Times hitTestPoint on a clip whose child holds one large filled outline, cycling through points
 * made before the loop so that making them is not timed.
 */
#include <benchmark/benchmark.h>

#include "runtime/core/random.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"

namespace inkstride {
namespace {

// Points near the surface of rolling ground with 5,000 edges, as the physics asks for them.
void PointOnFiveThousandEdges(benchmark::State& state) {
    constexpr int kEdges = 5000;
    const auto surface = [](double x) { return 300 * std::sin(x / 310) + 40 * std::sin(x / 37); };
    // The two sines together stay within 340 of zero, so the floor at y 1000 never meets the
    // surface and the outline does not cross itself.
    Polyline ground{.points = {{2.0 * kEdges, 1000}, {0, 1000}}, .closed = true};
    for (int i = 0; i <= kEdges; ++i) ground.points.push_back({2.0 * i, surface(2.0 * i)});
    Path outline;
    outline.add(ground);
    auto drawing = std::make_shared<Drawing>();
    drawing->fill(outline, Color{});
    Clip level;
    Clip* layer = level.addChild(make<Clip>());
    layer->addChild(make<Clip>())->setDrawing(drawing);

    RandomStream dice(1);
    std::vector<Point> points(4096);
    for (Point& point : points) {
        point.x = dice.between(0, 2.0 * kEdges);
        // Offsets of up to 50 either way put points on both sides of the surface.
        point.y = surface(point.x) + dice.between(-50, 50);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Point point = points[next++ % points.size()];
        benchmark::DoNotOptimize(layer->hitTestPoint(point.x, point.y));
    }
}
BENCHMARK(PointOnFiveThousandEdges);

}  // namespace
}  // namespace inkstride
