/*
 * Steps the scroll engines against a small test level and checks where the view comes to rest, how
 * long it takes and when control passes on. The engine is a function held by Main::stageRoot;
 * switchScroll replaces it, and ticks calls whichever one is current. The tests steer it through
 * static fields of Main, such as the shifts, locks and bounds, and read the result from cameraX,
 * cameraY and cameraZ. Half the view's width is stageX, so cameraX plus or minus stageX is an edge
 * of the view.
 */
#include "levels/camera.h"

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "gpu/gpu_backgrounds.h"
#include "objects/fades.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

// The camera is stepped alone, a whole tick at a time, while the world stands still.
class Camera : public GameOnTestLevels {
protected:
    void SetUp() override {
        play({.markers = TestLevel::bounds(0, 4000, -700, 300)});
        Main::dropFade();
        Main::setFramin(1);
    }

    // The callback runs ahead of each step. It renews requests that lapse when they are not
    // repeated, or samples the camera on its way.
    static void ticks(
        int count, const std::function<void()>& before = [] {}) {
        for (int i = 0; i < count; ++i) {
            before();
            Main::stageRoot->scrollEngine();
        }
    }

    // The camera follows the hero's cameraX and cameraY, so these are set together with the
    // position; with the world standing still, nothing else would bring them along.
    static void aimHeroAt(double x, double y) {
        hero().x = hero().cameraX = x;
        hero().y = hero().groundY = hero().cameraY = y;
    }

    static collision* bodyAt(double x, double y) {
        auto* body = make<collision>();
        body->moveTo(x, y);
        return body;
    }
};

TEST_F(Camera, FollowsTheHeroButNeverLooksPastTheBounds) {
    EXPECT_DOUBLE_EQ(Main::MaxZ, -80);
    aimHeroAt(2000, -200);
    ticks(300);
    EXPECT_NEAR(Main::cameraX, 2000, 0.01);

    // The hero stands 1000 past the right bound, so the right edge of the view must stop at 4000
    // while the hero leaves it.
    aimHeroAt(5000, -200);
    hero().fakeRL = 100;
    ticks(600);
    EXPECT_DOUBLE_EQ(Main::cameraZ, Main::MaxZ);
    EXPECT_NEAR(Main::cameraX + Main::stageX, 4000, 0.01);
    EXPECT_NEAR(Main::cameraY, -200, 0.01);  // the level's height fills the view exactly
}

TEST_F(Camera, FarRailsAreDrawnSmallerAroundTheSamePoint) {
    Main::cameraX = 1000;
    Main::cameraZ = 0;
    Main::scrollEverything();
    const gpu::Sprite& far = *GpuBackgrounds::BackgroundArray[1];
    EXPECT_DOUBLE_EQ(far.scaleX, 100.0 / 220 * 1.6);
    // World x 1000, where the camera looks, must land on the same screen x, 640, at this rail's
    // scale too. The scale is about 0.727, and 640 / 0.727 gives the 880 world units of the next
    // check.
    EXPECT_DOUBLE_EQ(far.x + 1000 * far.scaleX, 640);
    EXPECT_DOUBLE_EQ(Main::stageXs[1], 880);
}

TEST_F(Camera, AForegroundOverlayShowsOnlyOnceTheCameraStandsBehindIt) {
    write("World 4", "Level0-a", {.layers = R"(<g data-name="uberforeground1"><path d="M0 0H50V50Z"/></g>)"});
    goTo("World 4", "Level0-a");
    ASSERT_EQ(GpuBackgrounds::backgroundObjectsArray.size(), 1U);
    const ScrollingObject& overlay = *GpuBackgrounds::backgroundObjectsArray[0];
    for (const double depth : {-450.0, -460.0}) {
        // The offset is taken off because drawing adds it again, so that cameraZ + zOffset comes
        // to exactly the depth under test.
        Main::cameraZ = depth - Main::zOffset;
        Main::scrollEverything();
        // At -450 the camera is level with the overlay, where the distance that the scale divides
        // by is zero, so it must still be hidden.
        EXPECT_EQ(overlay.visible, depth < -450) << depth;
    }
    // This relies on the loop's last pass: at -460 the camera stands 10 behind the overlay, hence
    // 100 / 10.
    EXPECT_DOUBLE_EQ(overlay.scaleX, 100.0 / 10 * Main::overRatio);
}

TEST_F(Camera, AShiftZoneLetsGoOverAHundredSteps) {
    aimHeroAt(2000, -200);
    Main::cameraShift = true;
    Main::toCameraShiftRatio = 0;
    Main::justSetShifts(1000, -200, 0);
    ticks(300);
    EXPECT_NEAR(Main::cameraX, 1000, 0.01);
    // From here the shift fades instead of ending at once. It is still held after 99 steps and
    // must be gone by 102, which leaves a little room around the hundredth.
    Main::refreshCamera();
    ticks(99);
    EXPECT_EQ(Main::cameraShiftX, 1000);
    ticks(3);
    EXPECT_EQ(Main::cameraShiftX, Main::kNoShift);
}

TEST_F(Camera, ALockHoldsOrLimitsTheViewAndFadesOnceReleased) {
    aimHeroAt(2000, -200);
    Main::lockShift = true;
    // This X does not become the place of the view. The limit below it decides, and stops the
    // right edge at 1500, while Y is held at -300 outright.
    Main::lockShiftX = 19000;
    Main::lockShiftMaxX = 1500;
    Main::lockShiftY = -300;
    Main::lockShiftZ = 0;
    ticks(300);
    EXPECT_NEAR(Main::cameraX + Main::stageX, 1500, 0.01);
    EXPECT_NEAR(Main::cameraY, -300, 0.01);

    // A released lock fades in about half the time of a shift: some of it is left after 50 ticks
    // and none after 51.
    Main::refreshCamera();
    ticks(50);
    EXPECT_GT(Main::lockShiftRatio, 0);
    ticks(1);
    EXPECT_EQ(Main::lockShiftX, Main::kNoPoint);
}

TEST_F(Camera, BoundsEaseBackFromOutsideAndSnapBackFromInside) {
    aimHeroAt(2000, -200);
    // The request is repeated each tick, which carries the right bound from 4000 to 5000. Once the
    // repeats stop, it needs 84 ticks to return, and 83 are not enough.
    ticks(300, [] { Main::startShiftBounds(1, 0, 1000, 0); });
    EXPECT_NEAR(Main::MaxX, 5000, 0.01);
    ticks(83);
    EXPECT_GT(Main::MaxX, 4000);
    ticks(1);
    EXPECT_EQ(Main::MaxX, 4000);
    EXPECT_EQ(Main::boundsShiftX, 0);

    // Now the left bound is pushed to 1900, right against the edge of the view. On release it
    // drops to 0 in a single tick, and the hero's cameraX takes over the resting place so that the
    // view does not jump.
    ticks(300, [] { Main::startShiftBounds(-1, 0, 1900, 0); });
    const double resting = Main::cameraX;
    EXPECT_NEAR(resting - Main::stageX, 1900, 0.1);
    ticks(1);
    EXPECT_EQ(Main::MinX, 0);
    EXPECT_NEAR(hero().cameraX, resting, 0.1);
}

TEST_F(Camera, AFollowedEnemyWidensTheViewUntilItsTimeIsUp) {
    aimHeroAt(1500, -200);
    // The null entry must fall out of the list without harm, which is why one entry remains after
    // 400 ticks. That entry outlasts its 400 and is gone within 51 ticks more.
    Main::tempFollow = {bodyAt(2700, -200), nullptr};
    Main::tempFollowB = {400, 400};
    Main::tempFollowR = {1, 1};
    ticks(400);
    EXPECT_LT(Main::cameraX - Main::stageX, 1500);
    EXPECT_GT(Main::cameraX + Main::stageX, 2700);
    EXPECT_EQ(Main::tempFollow.size(), 1U);
    ticks(51);
    EXPECT_TRUE(Main::tempFollow.empty());
}

TEST_F(Camera, SeveralPlayersAreFramedAndTheNearOnesWeighMore) {
    Main::numPlayers = 2;
    Main::addChar();
    ASSERT_EQ(Char::ActiveCharArray.size(), 2U);
    Char& near = hero(0);
    Char& far = hero(1);
    // The margins are taken into account so that the framed span runs from exactly 500 to 3500.
    near.x = 500 + near.camDistL;
    far.x = 3500 - far.camDistR;
    near.groundY = far.groundY = -200;
    near.cameraZ = 0;
    far.cameraZ = 100;
    ticks(400);
    EXPECT_NEAR(Main::cameraZ, Main::MaxZ, 0.01);  // 3000 wide does not fit
    // An even framing would rest at 2000. The view settles a third of the way along, at 1500, so
    // the near player weighs twice as much as the far one.
    EXPECT_NEAR(Main::cameraX, 500 + 3000 / 3.0, 0.5);
}

TEST_F(Camera, AReleasedViewGlidesToWhereTheHeroNowIs) {
    aimHeroAt(1000, -200);
    ticks(300);
    // The hero jumps ahead while the view is still at 1000. The lock then takes the view's place,
    // not the hero's, and its fading makes the glide.
    aimHeroAt(3000, -200);
    Main::lockShiftBack();
    EXPECT_NEAR(Main::lockShiftX, 1000, 2);
    ticks(1);
    EXPECT_NEAR(Main::cameraX, 1000, 20);
    ticks(25);
    EXPECT_GT(Main::cameraX, 1500);
    ticks(30);
    EXPECT_NEAR(Main::cameraX, 3000, 0.5);
}

TEST_F(Camera, GolfKeepsThePlayersInViewAndLetsTheBallGo) {
    aimHeroAt(500, -200);
    // Zero favours neither side, so the -1 and 1 below must come from the engine. Players and ball
    // are 3400 apart and do not both fit; the sign flips when the ball passes to the players'
    // other side.
    camera::preferScrollX = 0;
    Baddies* ball = spawnEnemy({{"ItIs", "bowlingBall"}, {"x", 3900}, {"y", -200}, {"onRail", 0}});
    ASSERT_NE(ball, nullptr);
    Main::switchScroll("customMultiScroll");
    ticks(300);
    EXPECT_EQ(camera::preferScrollX, -1);
    EXPECT_NEAR(Main::cameraZ, Main::MaxZ, 0.01);
    EXPECT_NEAR(Main::cameraX - Main::stageX, 500 - hero().camDistL, 1);

    ball->x = -100;
    ticks(300);
    EXPECT_EQ(camera::preferScrollX, 1);
}

TEST_F(Camera, PeeringOnlyEverPushesTheViewRight) {
    aimHeroAt(2000, -200);
    Main::charScrollY = -300;
    Main::switchScroll("peerAndPushScroll");
    ticks(1);
    EXPECT_EQ(Main::cameraX, 2000);
    // The hero walks back 800, and the view must stay at the furthest point it reached. The wanted
    // height of -300 is not followed either.
    aimHeroAt(1200, -200);
    ticks(10);
    EXPECT_EQ(Main::cameraX, 2000);
    EXPECT_EQ(Main::cameraY, -200);
}

TEST_F(Camera, TheOpeningSceneHoldsItsView) {
    write("World 4", "Menus0-a", {.placers = TestLevel::door(0, 400) + TestLevel::door(1, 900)});
    goTo("World 4", "Menus0-a", 1);
    EXPECT_EQ(Main::cameraX, 233);
    EXPECT_EQ(Main::cameraY, -118);
    EXPECT_EQ(Main::cameraZ, 85);
    // Only entry by door 1 gets the fixed view. Door 0 starts the usual engine.
    goTo("World 4", "Menus0-a", 0);
    EXPECT_EQ(Main::stageRoot->scrollEngine, &camera::scrollChars);
}

TEST_F(Camera, AHeroIsLostFourHundredBelowTheLowestView) {
    ticks(1);
    // MaxY - stageY is the lowest centre the view may take, and half a view height more is its
    // bottom edge. Rounding down before adding 400 and up before adding 401 keeps the two probes
    // on either side of the limit.
    const double lowest = Main::MaxY - Main::stageY + Main::stageYs[0];
    EXPECT_FALSE(Main::checkPitY(std::floor(lowest) + 400, 0, 0.8));
    EXPECT_TRUE(Main::checkPitY(std::ceil(lowest) + 401, 0, 0.8));
}

TEST_F(Camera, ScenesGlidePastTheBoundsAndAHitPauseHoldsTheView) {
    // 9000 lies far past the right bound of 4000, which this engine ignores.
    Main::justSetShifts(9000, 0, 50);
    Main::switchScroll("quickScroll");
    ticks(100);
    EXPECT_NEAR(Main::cameraX, 9000, 0.01);
    EXPECT_NEAR(Main::cameraZ + Main::zOffset, 50, 0.01);

    collision* ball = bodyAt(2000, -200);
    ball->moveRL = 10;
    // Nothing steps the ball here, so the pause lasts until the test clears it.
    ball->hitPause = 5;
    Main::setScrollOther(ball);
    ticks(5);
    EXPECT_NEAR(Main::cameraX, 9000, 0.01);
    ball->hitPause = 0;
    ticks(100);
    // The view leads a moving target: 60 ahead for a moveRL of 10.
    EXPECT_NEAR(Main::cameraX, 2060, 0.01);
}

TEST_F(Camera, EnginesDoWithoutWhatIsMissing) {
    Main::setScrollAfterGolf(bodyAt(2000, 0));
    // This destroys the body just handed to the golf engine, so the engines must notice that their
    // target has gone. A finite cameraX shows that no sum was done with a lost or absent one.
    destroyUnowned();
    for (const char* engine : {"scrollOther", "scrollAfterRace", "scrollAfterGolf", "customMultiScroll"}) {
        Main::switchScroll(engine);
        ticks(3);
        EXPECT_TRUE(std::isfinite(Main::cameraX)) << engine;
    }

    Main::setTempCameras();
    Main::switchScroll("panOutScroll");
    double farthest = 0;
    // The pan goes out and comes back within these ticks, so its far point has to be caught on the
    // way.
    ticks(1000, [&] { farthest = std::min(farthest, Main::cameraZ); });
    EXPECT_LT(farthest, -4700);
    EXPECT_TRUE(Main::world4Progress.cutieLeftWindow);
    EXPECT_EQ(Main::stageRoot->scrollEngine, &camera::scrollChars);
}

// A respawn between the prize and the cheer releases the camera mid-glide, which leaves the zoom target behind the
// anchor.
TEST_F(Camera, TheCelebrationZoomOnlyEverFallsBack) {
    struct Case {
        const char* lock;
        double behindAnchor;
        // The change in cameraShiftZ on the one tick after the first 200.
        double lastStep;
    };
    for (const Case& when : {Case{"at the anchor", 0, -10}, Case{"behind the anchor", 12, 0}}) {
        Main::justSetShifts(1000, -200, 50);
        const double start = Main::cameraShiftZ;
        Main::lockShiftZ = start - when.behindAnchor;
        Main::switchScroll("zoomOut");
        double nearest = Main::cameraZ;
        ticks(200, [&] { nearest = std::max(nearest, Main::cameraZ); });
        EXPECT_TRUE(std::isfinite(Main::cameraZ)) << when.lock;
        // A larger Z is nearer, so this says that the view never moves in past its starting point.
        EXPECT_LE(nearest, start) << when.lock;
        const double before = Main::cameraShiftZ;
        ticks(1);
        EXPECT_DOUBLE_EQ(Main::cameraShiftZ - before, when.lastStep) << when.lock;
    }
}

TEST_F(Camera, TheEndingStartsOnceEvenWhenItsMomentIsSteppedOver) {
    Main::lockShiftZ = 91;
    Main::switchScroll("EndGameLockScroll");
    ticks(1);
    const auto* fade = dynamic_cast<FadeOut*>(Main::FadeClip.get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->LoadIt, "TurtleWarp");
    // With the fade gone, a second start would show up as a new one within the next ticks.
    Main::dropFade();
    ticks(5);
    EXPECT_EQ(Main::FadeClip, nullptr);
}

TEST_F(Camera, AWeakShakeDoesNotInterruptAStrongOne) {
    Main& root = *Main::stageRoot;
    Main::shakeScreen(20, 0, true);
    Main::shakeScreen(10);
    Main::cameraShake();
    // 20 turned round and cut by a fifth gives -16; the shake of 10 has left no trace. The
    // stronger shake of 30 does take over below.
    EXPECT_DOUBLE_EQ(root.shakeRL, -16);
    Main::shakeScreen(30, 1.57);
    EXPECT_NEAR(root.shakeRL, -150, 0.01);
    for (int i = 0; i < 60; ++i) Main::cameraShake();
    EXPECT_NEAR(root.shakeX, 0, 0.001);
}

}  // namespace
}  // namespace inkstride
