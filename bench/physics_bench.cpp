// What one step of the physics costs: 50 bodies running and bouncing over ground of 5,000 edges.
#include <benchmark/benchmark.h>

#include "gpu/gpu_effect.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

constexpr int kEdges = 5000;
constexpr int kBodies = 50;
constexpr double kLength = 20000;

double hillAt(double x) {
    return 150 * std::sin(x / 400) + 30 * std::sin(x / 130);
}

void stepFiftyBodies(benchmark::State& state) {
    PhysicsWorld world;
    std::vector<Point> outline{{kLength, 900}, {0, 900}};
    // Surface points are 4 pixels apart, and the hills stay within 180 of zero, well clear of the
    // bottom at 900.
    for (int i = 0; i <= kEdges; ++i) outline.push_back({i * kLength / kEdges, hillAt(i * kLength / kEdges)});
    world.addPolygon("ground", outline);
    for (double x = 1000; x < kLength; x += 2000) {
        world.addBox("walls", {x, -700, 200, 100});
        world.addBox("platforms", {x + 600, -350, 300, 20});
        world.place<aPlat>({{"status", "Rock"}, {"maxRL", 3}, {"fakeDist", 100}, {"x", x + 1200}, {"y", -400}});
    }

    std::vector<collision*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        // Bodies start 360 pixels apart, from 1000 to 18640, runners and balls by turns.
        const double x = 1000 + i * (kLength - 2000) / kBodies;
        bodies.push_back(i % 2 ? world.addRunner(x, hillAt(x) - 60) : world.addBall(x, hillAt(x) - 60, 0.6));
    }
    int steps = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The pace turns round every 100 steps: 15 for steps 0 to 99, -15 for 100 to 199.
        const double pace = steps / 100 % 2 ? -15 : 15;
        for (collision* body : bodies) {
            // Within 500 pixels of either end the pace is overridden to point inwards, which keeps
            // bodies from running off the ground.
            body->fakeRL = body->moveRL = body->x < 500 ? 15 : body->x > kLength - 500 ? -15 : pace;
            // A ball in the air on a step divisible by 40 misses this bounce and waits for a later
            // multiple.
            if (body->isABall && body->onGround && steps % 40 == 0) body->fakeUD = body->moveUD = -20;
        }
        world.step();
        GpuEffect::effectsEnterFrames(Main::framin);
        ++steps;
    }
}
BENCHMARK(stepFiftyBodies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inkstride
