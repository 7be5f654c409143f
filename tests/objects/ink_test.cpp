#include "enemies/baddies.h"
#include "gpu/gpu_decals.h"
#include "objects/fades.h"
#include "objects/ink_sink.h"
#include "objects/object_test.h"
#include "physics/a_wall.h"

namespace inkstride {
namespace {

using Ink = ObjectTest;

TEST_F(Ink, AShotFliesForItsLifetimeAndCancelsABallOnTheWay) {
    begin();
    const GpuInteract& shot = *GpuInteract::Spawn("inkShot", 1000, -300, 0, 1, 1, 20, 0, 0, 12);
    GpuInteract::Spawn("inkShotBad", 1200, -300, 0, 1, 1, -5, 0, 0, 100);
    gpuTicks(12);
    EXPECT_EQ(shot.x, 1240);
    EXPECT_EQ(countGpu("inkShotBad"), 0);
    EXPECT_EQ(countGpu("inkShot"), 1);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShot"), 0);
}

TEST_F(Ink, ThePencilReturnsABallAsAShotAndGainsInk) {
    begin();
    hero().inkReserve = 10;
    EXPECT_TRUE(GpuInteract::Spawn("inkShotBad", 1200, -300, 0, 1, 1, -5, 0, 0, 100)->currentGetAttacked(swing(10)));
    EXPECT_NEAR(GpuInteract::findByName("inkShot")->moveRL, 40, 0.21);
    EXPECT_EQ(hero().inkReserve, 30);
}

TEST_F(Ink, ABattedScratchBallFliesByTheStrengthOfTheBlow) {
    begin();
    GpuInteract& ball = *GpuInteract::Spawn("Scratch", 1200, -300, 0, 1, 1, -5, 0, 0, 100);
    hero().moveRL = 5;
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
    gpuTicks(42);
    EXPECT_EQ(countGpu("inkShotBad"), 2);
    EXPECT_EQ(countGpu("inkDrop"), 2);
    gpuTicks(1);
    EXPECT_EQ(countGpu("inkShotBad"), 3);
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
    aWall::pairBlocks();
    ticks(5);
    EXPECT_TRUE(Baddies::BaddieArray.empty());

    puddle.hitChar({}, hero());
    for (const std::string_view kind : {"Baddie1", "InkFly"}) {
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

TEST_F(Ink, APoolHasABubbleForEverySixtyUnits) {
    begin();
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

TEST_F(Ink, APoleIsGrabbedOnlyByMovingTowardIt) {
    begin();
    GpuInteract& pole = placeGpu("slidePole", hero().x + 20, -300, {{"scaleY", 3}});
    ticks(3);
    EXPECT_EQ(hero().Status, "Idle");
    pole.x += 200;
    down("Right");
    press("S", 10);
    EXPECT_TRUE(untilStatus("SlidePole"));
}

}  // namespace
}  // namespace inkstride
