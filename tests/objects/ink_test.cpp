/*
 * Drives the ink shots, balls, pools and their sources by placing objects around an idle hero and
 * reading back their fields. Two clocks are in use: gpuTicks() steps the GPU objects alone, so
 * lifetimes and frames can be counted exactly, while ticks() and until() run the game when the
 * hero or creatures must react. Many tests call hitChar(), hitBaddie() or currentGetAttacked()
 * directly with a made-up contact. The hero and the object lists are reached through statics, so
 * begin() comes before anything is placed and the order of steps within a test matters.
 */
#include <tuple>

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "objects/fades.h"
#include "objects/ink/ink_drop.h"
#include "objects/ink_board.h"
#include "objects/ink_sink.h"
#include "objects/object_test.h"
#include "physics/a_wall.h"
#include "runtime/core/lists.h"
#include "runtime/sprites/image.h"

namespace inkstride {
namespace {

using Ink = ObjectTest;

TEST_F(Ink, AShotFliesForItsLifetimeAndCancelsABallOnTheWay) {
    begin();
    // The last argument is the lifetime: 12 ticks at 20 each carry the shot from 1000 to 1240, and
    // the 13th removes it. With the ball coming at 5 a tick, the gap of 200 closes in 8 ticks,
    // inside that lifetime.
    const GpuInteract& shot = *GpuInteract::Spawn("inkShot", 1000, -300, 0, 1, 1, 20, 0, 0, 12);
    GpuInteract::Spawn("inkShotBad", 1200, -300, 0, 1, 1, -5, 0, 0, 100);
    gpuTicks(12);
    EXPECT_EQ(shot.x, 1240);
    EXPECT_EQ(countGpu("inkShotBad"), 0);
    EXPECT_EQ(countGpu("inkShot"), 1);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShot"), 0);
}

TEST_F(Ink, AShotPiercesTwoSmallEnemiesAndEndsAtTheThirdOrAtOneWideEnemy) {
    begin();
    const auto enemy = [](double x, Record properties = {}) {
        properties.set("ItIs", "Baddie1");
        properties.set("x", x);
        properties.set("y", -300);
        return Ref<Baddies>(spawnEnemy(std::move(properties)));
    };
    const auto shoot = [](GpuInteract& shot, Baddies& target) {
        shot.x = target.x + target.isWide - 5;  // just across its near edge, flying left
        return shot.hitBaddie({shot.x, shot.y, shot.moveRL, 0}, target);
    };
    GpuInteract& shot = *GpuInteract::Spawn("inkShot", 1000, -300, 1.57, -1, 1, -20, 0, 0, 12);

    // A creature with downTime left or with canGetShot off costs the shot nothing, so it still has
    // its full size for the three that follow.
    const Ref<Baddies> dazed = enemy(900);
    dazed->downTime = 3;
    const Ref<Baddies> unshootable = enemy(900);
    unshootable->canGetShot = false;
    EXPECT_FALSE(shoot(shot, *dazed));
    EXPECT_FALSE(shoot(shot, *unshootable));
    EXPECT_EQ(shot.scaleX, -1) << "passed through untouched";

    // Each small enemy takes 0.3 off the size, so 1 becomes 0.7, 0.4 and 0.1, and the third hit
    // ends the shot. scaleX turns positive as well, though it was -1 at the start.
    for (const auto& [at, ends, scale] : {std::tuple{800, false, 0.7}, {700, false, 0.4}, {600, true, 0.1}}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(shoot(shot, *enemy(at)), ends);
        EXPECT_NEAR(shot.scaleX, scale, 1e-9);
        EXPECT_NEAR(shot.scaleY, scale, 1e-9);
    }

    // A new shot at full size shows that the width alone ends it, not wear from earlier hits.
    GpuInteract& fresh = *GpuInteract::Spawn("inkShot", 1000, -300, 1.57, -1, 1, -20, 0, 0, 12);
    const Ref<Baddies> wide = enemy(500);
    wide->isWide = 201;
    EXPECT_TRUE(shoot(fresh, *wide));
}

TEST_F(Ink, ABallThatAnImmuneHeroShrugsOffFliesOnAndOneThatHurtsEnds) {
    begin();
    GpuInteract& ball = *GpuInteract::Spawn("inkShotBad", hero().x, hero().y, 0, 1.5, 1.5, -6, 0, 0, 100);
    EXPECT_EQ(ball.isWide, 7U);
    hero().health = 100;
    // True means the ball is used up. This hit also starts the blinking that the second ball
    // meets, so the two calls can't change places.
    EXPECT_TRUE(ball.hitChar({hero().x, hero().y}, hero()));
    EXPECT_LT(hero().health, 100);
    EXPECT_EQ(hero().rotter, -18);
    GpuInteract& next = *GpuInteract::Spawn("inkShotBad", hero().x, hero().y, 0, 1, 1, -6, 0, 0, 100);
    EXPECT_FALSE(next.hitChar({hero().x, hero().y}, hero())) << "she is still blinking";
}

TEST_F(Ink, AThrownDropPlaysBackwardsRisingTurnsUprightAndSplashesOnItsLine) {
    struct Maker : GpuInteract {
        using GpuInteract::GpuInteract;
        void inkLand() override { ++landings; }
        int landings = 0;
    };
    begin();
    Maker& maker = *make<Maker>("inkThrower");
    maker.x = 2000;
    inkDropGpu& drop = inkDropGpu::release(maker, 20, -4, 1.2);
    drop.showFrame(32);
    drop.moveUD = -10;
    drop.scaleY = -1.2;
    // Frame after each tick, by the rules: back down to 22 while rising, 3 to 13 slow and falling, the splash.
    const Ref<GpuInteract> held = &drop;
    std::vector<int> frames;
    double landedAt = 0;
    int steps = 0;
    // Ten ticks play 31 to 22, eleven play 3 to 13 and 33 play 38 to 70. That makes 54 frames, and
    // one more tick removes the drop: 55 steps. The cap of 100 ends the loop if the drop never
    // leaves.
    for (; steps < 100 && contains(GpuInteract::interactsArray, held.get()); ++steps) {
        gpuTicks(1);
        frames.push_back(drop.currentFrame());
        if (drop.currentFrame() == 38) landedAt = drop.y;
        // Step 10 shows frame 3, the first after the backward run, and the turn comes one tick
        // later with frame 4.
        if (steps == 10) {
            EXPECT_LT(drop.scaleY, 0) << "still upside down";
        }
        if (steps == 11) {
            EXPECT_GT(drop.scaleY, 0);
        }
    }
    frames.pop_back();  // the tick it went
    std::vector<int> expected;
    for (int frame = 31; frame >= 22; --frame) expected.push_back(frame);
    for (int frame = 3; frame <= 13; ++frame) expected.push_back(frame);
    for (int frame = 38; frame <= 70; ++frame) expected.push_back(frame);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(steps, 55) << "removed on the tick after frame 70";
    EXPECT_EQ(maker.landings, 1);
    EXPECT_EQ(landedAt, -4);
    EXPECT_EQ(drop.scaleX, -1.2) << "mirrored as it lands";
}

TEST_F(Ink, ThePencilReturnsABallAsAShotAndGainsInk) {
    begin();
    hero().inkReserve = 10;
    // The swing answers with an inkShot, a separate object, so the result is looked up by name.
    // The ball came in at -5 and the shot leaves at about 40 the other way.
    EXPECT_TRUE(GpuInteract::Spawn("inkShotBad", 1200, -300, 0, 1, 1, -5, 0, 0, 100)->currentGetAttacked(swing(10)));
    EXPECT_NEAR(GpuInteract::findByName("inkShot")->moveRL, 40, 0.21);
    EXPECT_EQ(hero().inkReserve, 30);
}

TEST_F(Ink, ABattedScratchBallFliesByTheStrengthOfTheBlow) {
    begin();
    GpuInteract& ball = *GpuInteract::Spawn("Scratch", 1200, -300, 0, 1, 1, -5, 0, 0, 100);
    hero().moveRL = 5;
    // A charge of 22 gives 22 * 1.2 = 26.4, and 30 stays at 30 where that factor would give 36.
    // The ball is struck three times with no tick between, and each blow sets the speed afresh.
    for (const auto& [charge, speed] : {std::pair{10.0, 14.0}, {22.0, 26.4}, {30.0, 30.0}}) {
        ball.currentGetAttacked(swing(charge));
        EXPECT_NEAR(ball.moveRL, speed, 0.01);
    }
}

TEST_F(Ink, SourcesKeepTheirRhythm) {
    begin();
    placeGpu("inkPipe", 2000, -900, {{"lifetime", 100}, {"interval", 20}});
    // Its delay would be negative.
    placeGpu("inkThrower", 2500, 0, {{"power", 30}, {"dropN", 16}, {"offsetX", 3000}});
    // The pipe's counts fit a ball on tick 1 and another every 21 ticks, the interval plus one: 1,
    // 22 and 43.
    gpuTicks(42);
    EXPECT_EQ(countGpu("inkShotBad"), 2);
    EXPECT_EQ(countGpu("inkDrop"), 2);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShotBad"), 3);
}

TEST_F(Ink, AThrowerKeepsToItsTimerOrLiesInWaitForTheHero) {
    // A total of -1 sets no limit, and away is the distance from the hero. The drops and blobs are
    // counted once, after the given ticks.
    struct Case {
        std::string_view type;
        int total, dropN;
        double away;
        int ticks, drops, blobs;
    };
    constexpr Case kCases[] = {
        {"inkDrop", -1, 16, 0, 17, 0, 0},   // the throw leaves on the 17th tick of the animation
        {"inkDrop", -1, 16, 0, 18, 1, 0},   //
        {"inkDrop", 3, 16, 0, 90, 5, 0},    // a total does not count down on a timer
        {"inkDrop", -1, 15, 0, 90, 0, 0},   // each restart comes before the throw
        {"inkDrop", 0, 16, 0, 90, 0, 0},    //
        {"Baddie1", 2, 0, 60, 10, 0, 2},    // while she is near, until the total is spent
        {"Baddie1", -1, 5, 150, 90, 0, 0},  //
        {"Blob", 1, 0, 60, 10, 1, 0},       // any other type waits like a creature but throws a drop
    };
    begin();
    for (const Case& one : kCases) {
        SCOPED_TRACE(fmt::format("{} total {} every {}, {} away, {} ticks", one.type, one.total, one.dropN, one.away,
                                 one.ticks));
        const double x = hero().x + one.away;
        placeGpu("inkThrower", x, 0,
                 {{"power", 40}, {"dropN", one.dropN}, {"total", one.total}, {"type", one.type}, {"offsetX", x}});
        gpuTicks(one.ticks);
        EXPECT_EQ(countGpu("inkDrop"), one.drops);
        EXPECT_EQ(countOf(Baddies::BaddieArray), one.blobs);
        // Each case counts from zero, so both lists are emptied here. remove() is called inside a
        // loop over BaddieArray and so must not reshape that list on the spot; the full tick comes
        // after the loop.
        GpuInteract::clearAllInteracts();
        for (Baddies* blob : Baddies::BaddieArray) blob->remove();
        ticks(1);
    }
}

TEST_F(Ink, APipeCarriesItsBallsLifetimeInItsIdAndItsBallsLastThatLong) {
    begin();
    // The id packs both numbers as lifetime * 1000 + interval, here 30999, so an interval of 1000
    // or more would spill into the lifetime.
    const GpuInteract& pipe = placeGpu("inkPipe", 3000, -900, {{"lifetime", 30}, {"interval", 999}});
    EXPECT_EQ(pipe.ID, 30 * 1000 + 999);
    gpuTicks(31);
    EXPECT_EQ(countGpu("inkShotBad"), 1);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShotBad"), 0) << "it flew on 30 ticks and splatted on the next";

    // A lifetime of zero still lets the ball out: it is there after the first tick and gone after
    // the second.
    placeGpu("inkPipe", 3000, -900, {{"lifetime", 0}, {"interval", 999}});
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShotBad"), 1);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShotBad"), 0);
}

TEST_F(Ink, AScratchHurtsAndPushesOnlyFromItsCoreAndStaysPut) {
    begin();
    GpuInteract& scratch = placeGpu("aScratch", 2000, -300);
    // The core reaches 15 units from the middle plus her isWide. One unit beyond it does nothing;
    // 4 units inside, she is hurt and set back exactly on the edge, at 2000 - reach.
    const double reach = 15 + hero().isWide;
    const double health = hero().health;
    scratch.hitChar({2000 - reach - 1, -300, 5, 0}, hero());
    EXPECT_EQ(hero().health, health) << "inside the contact margin, outside the core";
    hero().x = 2000 - reach + 4;
    hero().moveRL = 5;
    scratch.hitChar({hero().x, -300, 5, 0}, hero());
    EXPECT_LT(hero().health, health);
    EXPECT_EQ(hero().x, 2000 - reach);
    EXPECT_EQ(hero().moveRL, 0) << "she was running into it";

    scratch.x += 50;
    scratch.moveRL = 3;
    gpuTicks(1);
    EXPECT_EQ(scratch.x, 2000);
    EXPECT_EQ(scratch.moveRL, 0);
}

TEST_F(Ink, ADripperHurtsOnlyBeforeItDripsAndOnlyAHeroWhoIsNotBlinking) {
    begin();
    GpuInteract& dripper = placeGpu("inkDripper", 3000, -400);
    const Contact under{3000, -400.0 + hero().isTall};
    const double health = hero().health;
    dripper.showFrame(44);
    dripper.hitChar(under, hero());
    EXPECT_EQ(hero().health, health) << "the drop is on its way";
    dripper.showFrame(43);
    hero().alpha = 0.5;
    dripper.hitChar(under, hero());
    EXPECT_EQ(hero().health, health);
    EXPECT_EQ(hero().downTime, 0);
    hero().alpha = 1;
    dripper.hitChar(under, hero());
    EXPECT_LT(hero().health, health);
    EXPECT_EQ(hero().downTime, 60);
    const double hurt = hero().health;
    hero().downTime = 30;
    // alpha goes back to 1 so that blinking doesn't turn the contact away. Her immunity lasts
    // regardless, so her health stays and only downTime is set to 60 again.
    hero().alpha = 1;
    dripper.hitChar(under, hero());
    EXPECT_EQ(hero().health, hurt) << "still immune";
    EXPECT_EQ(hero().downTime, 60) << "yet held down again";
}

TEST_F(Ink, ADripHurtsTheHeroUnderItAndLandsOnTheFloor) {
    begin();
    placeGpu("inkDripper", hero().x + 1, -400);
    ASSERT_TRUE(until([] { return hero().health < 100; }));
    EXPECT_EQ(hero().health, 65);
    ticks(8);
    EXPECT_NEAR(GpuInteract::findByName("inkDrop")->y, -15, 1);
}

TEST_F(Ink, APuddleReleasesItsListInTurnAndThenMeltsItsGate) {
    begin();
    GpuInteract& puddle =
        placeGpu("baddiePuddle", 900, 0, {{"badArray", ValueList{1, 2}}, {"baddieN", 1}, {"pairGate", 1}});
    make<aWall>(record("aWall", 2500, -50, {{"status", "Gate"}, {"pair", 1}, {"ID", 2}}));
    // The gate joined the level after begin(), so the pairing is run by hand before the puddle
    // needs it.
    aWall::pairBlocks();
    ticks(5);
    EXPECT_TRUE(Baddies::BaddieArray.empty());

    puddle.hitChar({}, hero());
    for (const std::string_view kind : {"Baddie1", "InkFly"}) {
        // The next creature comes once the one before is removed, and the gate must outlast both.
        // Asserting the size first guards the index 0 below.
        ticks(8);
        ASSERT_EQ(Baddies::BaddieArray.size(), 1U);
        EXPECT_EQ(Baddies::BaddieArray[0]->ItIs, kind);
        EXPECT_NE(aWall::findByType("Gate"), nullptr);
        Baddies::BaddieArray[0]->remove();
    }
    ticks(1);
    EXPECT_EQ(aWall::findByType("Gate"), nullptr);
}

TEST_F(Ink, OnlyARealPoolHurtsAndLessReadilyInTheAir) {
    begin();
    // lastY equals the depth of the contact, so she is already in the pool, not falling into it.
    // The one call that should hurt comes last, because a Disabled status left over from it would
    // make later calls look true.
    const auto hurts = [](std::string_view kind, double depth, bool grounded) {
        hero().onGround = grounded;
        hero().lastY = depth;
        place(kind, 2000, 50).hitChar({2000, depth}, hero());
        return hero().Status == "Disabled";
    };
    EXPECT_FALSE(hurts("inkSinkFake", 90, true));
    EXPECT_FALSE(hurts("inkSink", 11, false));
    EXPECT_NE(hero().container->mask(), nullptr);
    EXPECT_TRUE(hurts("inkSink", 11, true));
}

TEST_F(Ink, AHeroWhoWadesOutOfAPoolBySideIsSeenWholeAgain) {
    begin();
    place("inkSink", 2000, 50);  // 50 wide either side of its middle, its surface at 0
    staticInteractObjects::fillRelevant();
    const auto wadeTo = [](double x) {
        hero().onGround = false;
        hero().x = x;
        hero().y = hero().lastY = 5;  // her feet under the surface, not deep
        hero().CheckInteracts();
        return hero().container->mask() != nullptr;
    };
    EXPECT_TRUE(wadeTo(2000));
    EXPECT_TRUE(wadeTo(2040)) << "still in the pool";
    EXPECT_FALSE(wadeTo(2400)) << "out over the bank beside it, no pool cuts her off";

    hero().setMask(2400, 0, 0);  // a mask of something else, such as a box's mouth
    EXPECT_TRUE(wadeTo(2400)) << "only a pool's own mask goes";
}

TEST_F(Ink, AFallIntoAPoolSplashesOnceWhereTheFeetCrossTheSurface) {
    begin();
    auto& pool = place("inkSink", 2000, 50);  // its surface is at 0
    const double feet = hero().isTall;
    // Takes the height of her feet and turns it into her y, which lies isTall above them. lastY
    // and the contact's y are the two ends of one step: from -10 to 5 crosses the surface at 0,
    // from 5 to 12 starts below it and adds no splash.
    const auto fall = [&](double fromFeet, double toFeet, double speed) {
        hero().lastY = fromFeet - feet;
        pool.hitChar({2100, toFeet - feet, 0, speed}, hero());
    };
    GpuEffect::clearAllEffects();
    fall(-10, 5, 4);
    EXPECT_TRUE(GpuEffect::effectsArray.empty());
    fall(-10, 5, 8);
    fall(5, 12, 8);
    ASSERT_EQ(GpuEffect::effectsArray.size(), 1U);
    EXPECT_EQ(GpuEffect::effectsArray[0]->ItIs, "inkSplash");
    EXPECT_EQ(GpuEffect::effectsArray[0]->x, 2100);
    EXPECT_EQ(GpuEffect::effectsArray[0]->y, 0);
    EXPECT_EQ(GpuEffect::effectsArray[0]->scaleX, 2);
}

TEST_F(Ink, AFloodRisesSteadilyOrFasterWithHeightOrToCatchUp) {
    begin();
    struct Case {
        double placedY;
        Record properties;
        double lowRise, highRise;  // over ten ticks
    };
    // y grows downward, so the rise is placedY - y. The first flood climbs about 2 a tick, 20 in
    // all. propX 1 sets these going without startInk().
    const Case cases[] = {
        {150, {{"propX", 1}}, 19, 21},
        {150, {{"propX", 1}, {"propY", 0}}, 9, 12},
        {1500, {{"propX", 1}}, 25, 1000},
    };
    for (const Case& flood : cases) {
        auto& rising = place<inkSinkRising>("inkSinkRising", 3000, flood.placedY, flood.properties);
        ticks(10);
        SCOPED_TRACE(flood.placedY);
        EXPECT_GE(flood.placedY - rising.y, flood.lowRise);
        EXPECT_LE(flood.placedY - rising.y, flood.highRise);
    }
}

TEST_F(Ink, ASuperMaskDrawsTheHeroAsABitmapOnlyInsideItsCore) {
    begin();
    auto& mask = place("superMask", 2000, 0, {{"onRail", 1}});
    EXPECT_EQ(mask.onRail, 0);
    EXPECT_EQ(mask.isWide, 100);
    EXPECT_EQ(mask.isTall, 110);
    // The core is 30 smaller each way than the object: 100 - 30 = 70 across and 110 - 30 = 80 up
    // and down, with the edge counted in. A contact outside it also clears the flag set by the one
    // before.
    for (const auto& [dx, dy, inside] :
         {std::tuple{0.0, 0.0, true}, {70.0, 0.0, true}, {71.0, 0.0, false}, {0.0, -80.0, true}, {0.0, 81.0, false}}) {
        mask.hitChar({2000 + dx, dy}, hero());
        EXPECT_EQ(hero().forcingBitmap, inside) << dx << ", " << dy;
    }
}

TEST_F(Ink, APoolHasABubbleForEverySixtyUnits) {
    begin();
    // A pool is 100 across at scale 1. At 0.5 its 50 units hold no full sixty, and at 2 its 200
    // hold three with 20 left over.
    place("inkSink", 2000, 50, {{"scaleX", 0.5}});
    EXPECT_EQ(GpuDecals::staticOnDeckArray.size(), 0U);
    place("inkSink", 2000, 50, {{"scaleX", 2}});
    EXPECT_EQ(GpuDecals::staticOnDeckArray.size(), 3U);
}

TEST_F(Ink, AFloodWaitsToBeStartedAndSendsALonePlayerBack) {
    begin();
    auto& flood = place<inkSinkRising>("inkSinkRising", 440, 150, {{"scaleX", 10}});
    ticks(10);
    EXPECT_EQ(flood.y, 150);
    flood.startInk();
    ticks(10);
    EXPECT_NEAR(flood.y, 130, 1.1);
    ASSERT_TRUE(until([] { return Main::FadeClip.get() != nullptr; }));
    const auto& fade = dynamic_cast<FadeOut&>(*Main::FadeClip);
    EXPECT_EQ(fade.LoadIt, "Level1");
    EXPECT_EQ(fade.DoorIt, 8);
}

TEST_F(Ink, ABoardIsSurfedOnlyWithThePenAndASpoutFillsIt) {
    begin();
    Char::takePens();
    place("inkBoard", 600, -200, {{"scaleX", 10}, {"scaleY", 4}});
    down("S");
    EXPECT_FALSE(until([] { return hero().Status == "InkBoard"; }, 60));
    // The key is let go and she returns to Idle, so the second down() is a fresh press.
    up("S");
    ASSERT_TRUE(untilStatus("Idle"));

    hero().inkReserve = 0;
    placeGpu("inkSpout", hero().x, 0);
    ticks(4);
    EXPECT_EQ(hero().inkReserve, 100);

    Char::givePens();
    down("S");
    EXPECT_TRUE(untilStatus("InkBoard"));
}

TEST_F(Ink, ARestoredContextDrawsTheBoardsAfresh) {
    begin();
    auto& board = place<inkBoard>("inkBoard", 600, -200, {{"scaleX", 10}, {"scaleY", 4}});
    // Holding the old image keeps its address from being reused, so the pointer comparison below
    // proves that a new one was made.
    const Ref<gpu::Image> before = board.inkBitmap;
    ASSERT_TRUE(before);
    Main::restoreContext();
    ASSERT_TRUE(board.inkBitmap);
    EXPECT_NE(board.inkBitmap.get(), before.get());
    EXPECT_TRUE(board.inkBitmap->parent());
    EXPECT_FALSE(before->parent());
}

TEST_F(Ink, APoleIsGrabbedOnlyByMovingTowardIt) {
    begin();
    GpuInteract& pole = placeGpu("slidePole", hero().x + 20, -300, {{"scaleY", 3}});
    // Standing still within reach, she leaves the pole alone. It is then moved 200 further off so
    // that she meets it while moving right.
    ticks(3);
    EXPECT_EQ(hero().Status, "Idle");
    pole.x += 200;
    down("Right");
    press("S", 10);
    EXPECT_TRUE(untilStatus("SlidePole"));
}

}  // namespace
}  // namespace inkstride
