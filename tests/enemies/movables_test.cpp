/*
 * Checks how loose objects, spiders, a jump pad and a pacing worker move and what they do to the
 * hero. Each test places its objects in the Arena, steps ticks or waits for a state, and then
 * reads their fields. Loose objects share the static InteractArray, so several tests count its
 * entries or sweep it. Others call the static contact checks of InteractObjects and Baddies
 * directly, with a position, a size and a rail, to try one contact by itself.
 */
#include <algorithm>
#include <functional>

#include "enemies/arena.h"
#include "enemies/ice_cream_pickup.h"
#include "enemies/ink_drop.h"
#include "enemies/loose_hat.h"
#include "enemies/loose_squiggle.h"
#include "enemies/scratch.h"
#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Movables = Arena;

// A bare movable object that counts what the family does with it.
class Probe : public InteractObjects {
public:
    Probe(double atX, int rail) : InteractObjects(rail) {
        moveTo(atX, -25);
        isWide = isTall = 10;
    }

    // Runs on the first tick alone, so that a test can act while the family is being walked.
    std::function<void()> onFirstTick;
    int ticked = 0, heroTouches = 0, enemyTouches = 0, cleanUps = 0;

private:
    void hitChar(Char& /*hero*/) override { ++heroTouches; }
    void hitBaddie(Baddies& /*enemy*/) override { ++enemyTouches; }
    void cleanUp() override { ++cleanUps; }
    void InteractEnterFrame() override {
        ++ticked;
        // std::exchange empties the member before the call, so the function runs once and does not
        // depend on the member while it runs.
        if (onFirstTick) std::exchange(onFirstTick, nullptr)();
    }
};

TEST_F(Movables, TheFamilyStepsWhatJoinsDuringAWalkAndRemovesEachObjectOnce) {
    const std::size_t before = InteractObjects::InteractArray.size();
    // 3000 from the hero keeps both probes clear of contact, so only stepping and removal are
    // counted.
    const Ref<Probe> first = make<Probe>(hero().x + 3000, 0);
    Ref<Probe> joined;
    // The second probe joins InteractArray in the middle of the walk that runs this function, so
    // the walk has to cope with the array growing under it.
    first->onFirstTick = [&] { joined = make<Probe>(hero().x + 3000, 0); };
    InteractObjects::InteractEnterFrames();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->ticked, 1) << "stepped in the walk that made it";

    first->remove();
    // The second call must change nothing: cleanUps stays at 1, and the array, grown by two, loses
    // one entry and ends at before + 1.
    first->remove();
    InteractObjects::checkKillInteracts();
    EXPECT_EQ(std::tuple(first->cleanUps, joined->cleanUps), std::tuple(1, 0));
    EXPECT_EQ(InteractObjects::InteractArray.size(), before + 1);
}

TEST_F(Movables, PlayersWaitOutTheDownTimeOfFullTicksAndMeetOnlyTheirOwnRail) {
    const Ref<Baddies> spider = put("Spider", hero().x + 1000, -15);
    const Ref<Probe> fresh = make<Probe>(hero().x, 0);
    const Ref<Probe> behind = make<Probe>(hero().x, 1);
    fresh->downTime = 5;
    // Called before any tick has passed, with the whole downTime of 5 still to run, and the
    // enemy's touch counts all the same.
    InteractObjects::baddieCheckObjects(fresh->x, fresh->y, 1, 1, 0, spider);
    EXPECT_EQ(fresh->enemyTouches, 1) << "enemies need not wait";

    // Four ticks leave part of the downTime of 5 still to run; two more carry it past the end.
    ticks(4);
    EXPECT_EQ(fresh->heroTouches, 0);
    ticks(2);
    EXPECT_GT(fresh->heroTouches, 0);
    // This probe stands at the same x as the one she touched, so its rail 1 is what keeps her from
    // it.
    EXPECT_EQ(behind->heroTouches, 0);
}

TEST_F(Movables, AHatIsKnockedLooseWonAndThenNoLongerWorn) {
    const Ref<Baddies> spider = put("Spider", 800, -15, {{"hatN", 5}, {"freeze", true}});
    ticks(2);
    // A worn hat is an object of its own, and here it is the first in the array.
    const Ref<InteractObjects> hat = InteractObjects::InteractArray.at(0);
    spider->hurtBaddie(1);
    // The spider is at rest and lends the hat no speed, so it leaves straight up at 15, the least
    // speed for a lost hat.
    EXPECT_EQ(std::tuple(spider->hatN, hat->moveRL, hat->moveUD), std::tuple(0, 0.0, -15.0));
    spider->remove();

    ticks(90);
    down("Right");
    ASSERT_TRUE(until([] { return hero().hatN == 5; }));
    frames(1);
    EXPECT_TRUE(InteractObjects::InteractArray.empty());
    // Hat 5 is now the hero's, so a spider asked to wear it comes bareheaded, as it does for 120
    // and -3.
    for (const int number : {5, 120, -3}) EXPECT_EQ(put("Spider", 2000, -15, {{"hatN", number}})->hatN, 0);
}

TEST_F(Movables, EachSpiderTakesOneHatAndEachHatOneSpider) {
    const Ref<Baddies> first = put("Spider", 800, -15);
    const Ref<Baddies> second = put("Spider", 800, -15);
    ticks(2);
    // All three hats lie where both spiders stand. They are taken in the order they were made: the
    // first spider gets 1, the second 2, and hat 3 stays loose. Worn hats keep their place in the
    // array, so it still holds three.
    for (const int number : {1, 2, 3}) make<looseHat>(first->x, -10, 0, number);
    ticks(2);
    EXPECT_EQ(std::tuple(first->hatN, second->hatN), std::tuple(1, 2));
    EXPECT_EQ(InteractObjects::InteractArray.size(), 3u);
}

TEST_F(Movables, ALostHatFliesAtLeastAtFifteen) {
    struct Row {
        double rl, ud, leavesRL, leavesUD;
    };
    // A slow launch is scaled up to 15 along its own direction: -3, 4 has length 5, so both parts
    // are tripled to -9, 12. A launch at 20 is kept as it is, and one with no direction goes
    // straight up at 15.
    for (const Row& row : {Row{3, 0, 15, 0}, Row{-3, 4, -9, 12}, Row{0, -20, 0, -20}, Row{0, 0, 0, -15}}) {
        const Ref<looseHat> hat = make<looseHat>(2000, -100, 0, 1, true);
        hat->detach(row.rl, row.ud);
        EXPECT_EQ(std::tuple(hat->moveRL, hat->moveUD, hat->downTime), std::tuple(row.leavesRL, row.leavesUD, 20u));
    }
}

TEST_F(Movables, OnlyTheSidewaysHatComesToRestOnItsSide) {
    const Ref<looseHat> sideways = make<looseHat>(1500, -100, 0, 36);
    const Ref<looseHat> upright = make<looseHat>(2500, -100, 0, 1);
    ticks(90);
    EXPECT_NEAR(sideways->rotation, 90, 0.1);
    EXPECT_NEAR(upright->rotation, 0, 0.1);
}

TEST_F(Movables, AHatSweptFromTheLevelIsMadeAgainOnItsWearer) {
    const Ref<Baddies> spider = put("Spider", 800, -15, {{"hatN", 5}});
    const Ref<Baddies> frozen = put("Spider", 1200, -15, {{"hatN", 6}, {"freeze", true}});
    ticks(2);
    // The sweep takes the hat objects but leaves hatN on the spiders, which is enough for the hats
    // to be made again.
    InteractObjects::clearAllInteracts();
    frames(2);
    ASSERT_EQ(InteractObjects::InteractArray.size(), 2u);
    for (const Baddies* wearer : {spider.get(), frozen.get()}) {
        const bool onItsHead = std::ranges::any_of(InteractObjects::InteractArray, [&](const collision* hat) {
            // A worn hat sits 13 above the spider's y, as up is negative; the margins allow for
            // small movements while it walks.
            return std::abs(hat->x - wearer->x) < 5 && std::abs(hat->y - (wearer->y - 13)) < 3;
        });
        EXPECT_TRUE(onItsHead) << wearer->hatN;
    }
    // The hat made again must still work as a hat: a blow knocks it loose, and the hero can win
    // it.
    frozen->hurtBaddie(1);
    ticks(20);
    down("Right");
    ASSERT_TRUE(until([] { return hero().hatN == 6; }, 300)) << "won all the same";
}

TEST_F(Movables, AKickedHatComesToRest) {
    const Ref<looseHat> hat = make<looseHat>(hero().x, -10, 0, 1);
    hero().Status = "Roll";
    hero().moveRL = 20;
    // One direct contact while she rolls at 20. She is idle and still again before any tick runs,
    // so nothing of the roll carries over into the hat's flight.
    InteractObjects::charCheckObjects(hero().x, hero().y, 15, 25, 0, &hero());
    hero().Status = "Idle";
    hero().moveRL = 0;
    // A rolling hero kicks the hat away instead of putting it on, so her hatN stays 0.
    EXPECT_EQ(std::tuple(hat->moveRL, hat->moveUD, hero().hatN), std::tuple(5.0, -20.0, 0));
    ticks(200);
    EXPECT_EQ(std::tuple(hat->hitPause, hat->moveRL), std::tuple(0u, 0.0));
    EXPECT_NEAR(hat->y, -5, 3);
}

TEST_F(Movables, AWorriedSpiderTakesANewWarningOnlyOnceItHasCalmedDown) {
    const Ref<Baddies> spider = put("Spider", hero().x + 300, -15);
    ticks(2);
    ASSERT_EQ(spider->Status, "Idle");
    // Faces 0, 8 and 15 give way to the worried face 3, while 2, 3 and 7 are kept. The check
    // returns true in either case.
    for (const auto& [face, becomes] : {std::pair{0, 3}, {2, 2}, {3, 3}, {7, 7}, {8, 3}, {15, 3}}) {
        spider->faceN = face;
        EXPECT_TRUE(Baddies::checkGonnaStomps(spider->x, spider->y, 15, 0, 5, &hero()));
        EXPECT_EQ(spider->faceN, becomes) << "from face " << face;
    }
    spider->faceN = 0;
    // Only the fifth argument differs from the calls above: 5 worries the spider, 10 does not.
    Baddies::checkGonnaStomps(spider->x, spider->y, 15, 0, 10, &hero());
    EXPECT_EQ(spider->faceN, 0) << "she lands too late to worry it";
}

TEST_F(Movables, AStunnedSpiderGetsUpWatchingWhoDidIt) {
    hero().x = 600;  // clear of the spider's walk to the wall and back
    ticks(30);
    const Ref<Baddies> spider = put("Spider", 300, -15, {{"scaleX", -1}});
    ticks(2);
    // Sets by hand what a stomp would leave behind, before the frame changes to Stunned.
    spider->lastStomped = &hero();
    spider->stunN = spider->stunMax;
    spider->ChangeFrame("Stunned");
    ASSERT_TRUE(until([&] { return spider->Status == "Idle"; }));
    const auto eyes = [&] { return GpuSmoke::checkByName("SpiderEye", spider->x, spider->y, 60, 60, 0) != nullptr; };
    frames(1);
    EXPECT_EQ(spider->faceN, 15);
    EXPECT_TRUE(eyes());
    // 100 ticks fall short of the 120 it watches for, and the 80 allowed next reach past them.
    ticks(100);
    EXPECT_EQ(spider->faceN, 15) << "it watches for 120 ticks of walking";
    ASSERT_TRUE(until([&] { return spider->faceN == 0; }, 80));
    EXPECT_FALSE(eyes());
}

TEST_F(Movables, ASpidersHealthFollowsItsKindAndTheLevel) {
    struct Row {
        std::string_view mode;
        bool frozen;
        int health, healthMax;
    };
    for (const Row& row : {Row{"Normal", false, 40, 40}, Row{"Normal", true, 1, 0}, Row{"Race", false, 1, 0}}) {
        // Set before the spider is put, because its health is already decided when put returns.
        Main::LevelStatus = row.mode;
        const Ref<Baddies> spider = put("Spider", 2000, -15, {{"freeze", row.frozen}});
        EXPECT_EQ(std::tuple(spider->health, spider->healthMax), std::tuple(row.health, row.healthMax)) << row.mode;
    }
    // LevelStatus is static and would carry over into later tests.
    Main::LevelStatus = "Normal";
}

TEST_F(Movables, AFrozenSpiderKeepsItsPlaceUntilItsFirstBlow) {
    const double placedAt = hero().x + 200;
    const Ref<Baddies> spider = put("Spider", placedAt, -15, {{"freeze", true}});
    ticks(60);
    EXPECT_EQ(std::tuple(spider->x, spider->Status), std::tuple(placedAt, "Wait"));
    // A frozen spider has only 1 health, so a blow of 10 finishes it and it goes to deadJump, not
    // to Hit.
    strike(*spider, 10);
    ticks(10);
    EXPECT_EQ(spider->Status, "deadJump");
}

TEST_F(Movables, OnlyASpiderFlungFastBowlsOthersOver) {
    const Ref<Baddies> slow = put("Spider", 1500, -15);
    const Ref<Baddies> fast = put("Spider", 700, -15);
    const Ref<Baddies> pin = put("Spider", 800, -15, {{"scaleX", -1}});
    ticks(2);
    // Speeds are set before ChangeFrame because canAggressor is settled as soon as it returns: 6
    // is too slow, 14 with -8 is fast enough.
    slow->moveRL = 6;
    slow->ChangeFrame("stunJump");
    fast->moveRL = 14;
    fast->moveUD = -8;
    fast->stunN = fast->stunMax;
    fast->ChangeFrame("stunJump");
    EXPECT_EQ(std::tuple(slow->canAggressor, fast->canAggressor), std::tuple(false, true));
    ASSERT_TRUE(until([&] { return pin->health < 40; }, 60));
    // Being bowled over costs 10 of the pin's 40 health.
    EXPECT_EQ(std::tuple(pin->Status, pin->health), std::tuple("Hit", 30));
    ASSERT_TRUE(until([&] { return fast->Status == "Stunned"; }, 120));
    EXPECT_FALSE(fast->canAggressor) << "a ball at rest bowls nobody over";
}

TEST_F(Movables, APadCatchesHerWithItsOwnSpringAndLetsBlowsThrough) {
    const Ref<Baddies> pad = put("JumpPad", hero().x + 300, -30);
    // Put at -30, the pad settles at -26, its own isTall above zero; originalSpringTall is twice
    // that.
    EXPECT_EQ(std::tuple(pad->isTall, pad->originalSpringTall, pad->y), std::tuple(26, 52, -26.0));
    EXPECT_FALSE(strike(*pad, 40));
    hero().x = pad->x;
    hero().y = -200;
    ASSERT_TRUE(until([&] { return hero().StompedOn.get() == pad.get(); }, 60));
    EXPECT_DOUBLE_EQ(pad->spring, -12.8);
    // Health 0 does not mean dead here: the pad is pressed down and still throws her up.
    EXPECT_EQ(std::tuple(pad->Status, pad->health), std::tuple("Stomped", 0));
    ASSERT_TRUE(until([] { return hero().Status == "Jump"; }, 60));
    EXPECT_LT(hero().moveUD, -15);
}

TEST_F(Movables, AnIceCreamGivesItsUpgradeOnce) {
    make<iceCreamPickup>(hero().x, hero().y, 0, 0, 0, 0);
    make<iceCreamPickup>(2000, -100, 0, 0, 0, 0);
    ticks(3);
    EXPECT_EQ(hero().healthMax, 100) << "not in its first ticks";
    ticks(5);
    EXPECT_EQ(hero().healthMax, 120);
    // The ice cream at 2000, which she never reached, still gives its 20 when cleared. The second
    // call finds none left, so she ends at 140, not 160.
    InteractObjects::clearIceCream();
    InteractObjects::clearIceCream();
    EXPECT_EQ(hero().healthMax, 140);
}

TEST_F(Movables, AWorkerPacesAboutHisPlace) {
    const Ref<collision> worker =
        createCreature(*make<Placement>(Record{{"ItIs", "WalkingWorker"}, {"x", 1000}, {"y", -20}}));
    // He turns at 1200 first, facing -1 from then on, and next at 800, facing 1: 200 to each side
    // of where he was placed.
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

    // Keeps the two blows apart, so that the scratch is counted alone: 65 less 20 is 45.
    ticks(150);
    make<Scratch>(hero().x + 200, hero().y, 10, -90);
    EXPECT_TRUE(until([] { return hero().health == 45; }, 120));
}

}  // namespace
}  // namespace inkstride
