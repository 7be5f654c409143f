#include "enemies/arena.h"
#include "enemies/ice_cream_pickup.h"
#include "enemies/ink_drop.h"
#include "enemies/loose_hat.h"
#include "enemies/loose_squiggle.h"
#include "enemies/scratch.h"
#include "levels/placement.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Movables = Arena;

TEST_F(Movables, AHatIsKnockedLooseWonAndThenNoLongerWorn) {
    const Ref<Baddies> spider = put("Spider", 800, -15, {{"hatN", 5}, {"freeze", true}});
    ticks(2);
    const Ref<InteractObjects> hat = InteractObjects::InteractArray.at(0);
    spider->hurtBaddie(1);
    EXPECT_EQ(std::tuple(spider->hatN, hat->moveRL, hat->moveUD), std::tuple(0, 0.0, -15.0));
    spider->remove();

    ticks(90);
    down("Right");
    ASSERT_TRUE(until([] { return hero().hatN == 5; }));
    frames(1);
    EXPECT_TRUE(InteractObjects::InteractArray.empty());
    for (const int number : {5, 120, -3}) EXPECT_EQ(put("Spider", 2000, -15, {{"hatN", number}})->hatN, 0);
}

TEST_F(Movables, EachSpiderTakesOneHatAndEachHatOneSpider) {
    const Ref<Baddies> first = put("Spider", 800, -15);
    const Ref<Baddies> second = put("Spider", 800, -15);
    ticks(2);
    for (const int number : {1, 2, 3}) make<looseHat>(first->x, -10, 0, number);
    ticks(2);
    EXPECT_EQ(std::tuple(first->hatN, second->hatN), std::tuple(1, 2));
    EXPECT_EQ(InteractObjects::InteractArray.size(), 3u);
}

TEST_F(Movables, AKickedHatComesToRest) {
    const Ref<looseHat> hat = make<looseHat>(hero().x, -10, 0, 1);
    hero().Status = "Roll";
    hero().moveRL = 20;
    InteractObjects::charCheckObjects(hero().x, hero().y, 15, 25, 0, &hero());
    hero().Status = "Idle";
    hero().moveRL = 0;
    EXPECT_EQ(std::tuple(hat->moveRL, hat->moveUD, hero().hatN), std::tuple(5.0, -20.0, 0));
    ticks(200);
    EXPECT_EQ(std::tuple(hat->hitPause, hat->moveRL), std::tuple(0u, 0.0));
    EXPECT_NEAR(hat->y, -5, 3);
}

TEST_F(Movables, AnIceCreamGivesItsUpgradeOnce) {
    make<iceCreamPickup>(hero().x, hero().y, 0, 0, 0, 0);
    make<iceCreamPickup>(2000, -100, 0, 0, 0, 0);
    ticks(3);
    EXPECT_EQ(hero().healthMax, 100) << "not in its first ticks";
    ticks(5);
    EXPECT_EQ(hero().healthMax, 120);
    InteractObjects::clearIceCream();
    InteractObjects::clearIceCream();
    EXPECT_EQ(hero().healthMax, 140);
}

TEST_F(Movables, AWorkerPacesAboutHisPlace) {
    const Ref<collision> worker =
        createCreature(*make<Placement>(Record{{"ItIs", "WalkingWorker"}, {"x", 1000}, {"y", -20}}));
    for (const int side : {1, -1}) {
        ASSERT_TRUE(until([&] { return worker->scaleX == -side; }));
        EXPECT_NEAR(worker->x, 1000 + 200 * side, 4);
    }
}

TEST_F(Movables, TheVectorSquiggleDropAndScratchReachTheHero) {
    make<looseSquiggle>(hero().x, -200, 0, 0, 0);
    EXPECT_TRUE(until([] { return Char::Squiggles == 1; }, 120));

    const Ref<inkDrop> drop = make<inkDrop>(hero().x, -200, 0, 0, nullptr);
    drop->visible = true;
    EXPECT_TRUE(until([] { return hero().health == 65; }, 120));
    EXPECT_TRUE(until([&] { return !drop->visible; }, 120));

    ticks(150);
    make<Scratch>(hero().x + 200, hero().y, 10, -90);
    EXPECT_TRUE(until([] { return hero().health == 45; }, 120));
}

}  // namespace
}  // namespace inkstride
