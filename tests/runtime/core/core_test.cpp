/*
 * Checks the ground rules of the core types: when objects die, how numbers wrap, who hears a
 * signal, that seeds repeat and that JSON keeps absent apart from false. An object lives while a
 * Ref holds it, a Handle merely watches it, and destruction waits for destroyUnowned().
 */
#include <gtest/gtest.h>

#include "runtime/core/geometry.h"
#include "runtime/core/object.h"
#include "runtime/core/random.h"
#include "runtime/core/signal.h"
#include "runtime/core/value.h"

namespace inkstride {
namespace {

struct Node : Object {
    Ref<Node> owned;
};

TEST(Objects, LastUntilTheFrameEndsAndAsLongAsTheyAreOwned) {
    Ref<Node> owner = make<Node>();
    owner->owned = make<Node>();
    const Handle<Node> inner = owner->owned;
    const Handle<Node> stray = make<Node>();
    destroyUnowned();
    EXPECT_TRUE(inner);
    EXPECT_FALSE(stray);

    // The bare pointer stays good because letting go of the last Ref destroys nothing until
    // destroyUnowned().
    Node* dropped = owner;
    owner = nullptr;
    owner = dropped;  // taken back within the frame
    destroyUnowned();
    EXPECT_TRUE(inner);

    owner = nullptr;
    EXPECT_TRUE(inner);
    destroyUnowned();
    EXPECT_FALSE(inner);
    EXPECT_EQ(liveObjectCount(), 0U);
}

TEST(Numbers, IntegerStoresCutAndWrap) {
    // 4294967301 is 2^32 + 5, so it wraps to 5, and 2^31 wraps to the lowest int.
    const std::pair<double, int> cases[] = {{2.9, 2},      {-2.9, -2},        {kNaN, 0},
                                            {INFINITY, 0}, {4294967301.5, 5}, {2147483648.0, -2147483647 - 1}};
    for (const auto& [real, stored] : cases) EXPECT_EQ(toInt(real), stored) << real;
    EXPECT_EQ(toUint(-1), 4294967295U);

    Angle angle;
    const std::pair<double, double> turns[] = {{180, 180}, {190, -170}, {-190, 170}, {725, 5}, {kNaN, 0}};
    for (const auto& [set, read] : turns) EXPECT_EQ(angle = set, read);
}

TEST(Signals, ReachTheListenersPresentWhenTheyBegan) {
    Signal<> signal;
    std::string heard;
    // In the first emit b is still heard though a has just removed it, and c waits for the second:
    // ab, then ac.
    signal.add("a", [&] {
        heard += 'a';
        signal.remove("b");
        signal.add("c", [&] { heard += 'c'; });
    });
    signal.add("b", [&] { heard += 'b'; });
    signal.emit();
    signal.emit();
    EXPECT_EQ(heard, "abac");
}

TEST(Randomness, OneSeedGivesOneRunOfUniformNumbers) {
    const auto run = [](std::uint64_t seed) {
        seedRandom(seed);
        std::vector<double> drawn(10'000);
        for (double& each : drawn) each = randomUnit();
        return drawn;
    };
    const std::vector<double> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    EXPECT_EQ(std::ranges::count_if(first, [](double each) { return each < 0 || each >= 1; }), 0);
    // A quarter of 10'000 is 2500, and 150 is about three and a half standard deviations.
    EXPECT_NEAR(std::ranges::count_if(first, [](double each) { return each < 0.25; }), 2500, 150);
}

TEST(Values, KeepAbsentApartFromFalseThroughJson) {
    const std::string json = R"({"off":false,"zero":0,"holes":[1,null,2.5],"inner":{"name":"é"}})";
    const Value value = parseJson(json).value();
    EXPECT_EQ(toJson(value), json);
    // A stored false wins over the fallback true.
    EXPECT_FALSE(value.record()->flag("off", true));
    EXPECT_TRUE(std::isnan(value.record()->number("missing")));
    EXPECT_FALSE(parseJson(std::string(100000, '[')));
}

}  // namespace
}  // namespace inkstride
