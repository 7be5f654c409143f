// The two scenes that platforms carry: the cat rescue and the airship.
#include <gtest/gtest.h>

#include "enemies/baddies.h"
#include "gpu/gpu_temporary.h"
#include "objects/warp_box.h"
#include "physics/airship_voyage.h"
#include "player/char.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

// The frames and labels that pace the voyage, without any drawing.
constexpr const char* kShipTimelines = R"(<svg xmlns="http://www.w3.org/2000/svg">
  <symbol id="ship-pod" data-frames="40"/>
  <symbol id="ship-figure" data-frames="130" data-labels="b:70 c:72 d:76 e:86 f:100 g:101"/>
  <symbol id="shipInteract" data-frames="3">
    <g data-name="capt" data-frames="20" data-labels="steer:1 steerLoop:10 surprised:12"/>
    <g data-name="tentacleIntro" data-frames="60" data-labels="a:25 b:30 c:35 d:40 e:60"/>
    <g data-name="compellerSkew"/>
    <use href="#ship-pod" data-name="ink0" data-span="2"/>
    <use href="#ship-pod" data-name="ink1" data-span="2"/>
    <use href="#ship-pod" data-name="ink2" data-span="2"/>
    <use href="#ship-pod" data-name="ink3" data-span="2"/>
    <use href="#ship-figure" data-name="ink0" data-span="3"/>
    <use href="#ship-figure" data-name="ink1" data-span="3"/>
  </symbol>
</svg>)";

// Members are built in declaration order before the constructor body runs, so the world stands
// before the hero is made, and the timelines are in the library before a test body places
// anything.
class PlatformScenes : public testing::Test {
protected:
    PlatformScenes() { library().join(Package::fromText(kShipTimelines)); }

    PhysicsWorld world;
    Char& hero = *make<Char>(0);
};

TEST_F(PlatformScenes, TheCatFallsWithTheMainPlayerWhenNobodyHoldsOnAndIsSavedOnceThrown) {
    const aPlat* platform = world.place<aPlat>({{"status", "catFall"}});
    aPlat::forceAllWaits();
    // Nothing here sets wantRL, so the whole fall plays out and ends at y -1100 with the cat not
    // yet down.
    world.run(400);
    EXPECT_EQ(hero.Status, "FallCat");
    EXPECT_EQ(platform->y, -1100);
    EXPECT_FALSE(Main::world4Progress.catIsDown);

    // One step with a direction wanted records the rescue, so it is the throw that sets the flag
    // and not the end of the fall.
    hero.wantRL = 1;
    world.step();
    EXPECT_TRUE(Main::world4Progress.catIsDown);
}

TEST_F(PlatformScenes, AfterTheRescueItsBoxesMoveAwayOnceHoweverOftenTheHeroRespawns) {
    // Both flags are set before anything is placed, so the box and the platform are made in a game
    // where the rescue is over.
    Main::world4Progress.catIsDown = Char::hasPen = true;
    const WarpBox* box = world.place<WarpBox>({{"ItIs", "SwitchBox"}, {"uniqueID", 0}});
    const aPlat* platform = world.place<aPlat>({{"status", "catFall"}});
    // It takes two passes to tell a move made once from one made at each respawn: a second shift
    // would leave the box somewhere other than 2000.
    for (int respawn = 0; respawn < 2; ++respawn) aPlat::resetAllPlats(aPlat::Reset::Respawn);
    EXPECT_EQ(box->y, 2000);
    EXPECT_EQ(platform->y, -1000);
}

TEST_F(PlatformScenes, ARespawnDoesNotDoubleTheCrewAndAFreedShipIsGone) {
    world.place<aPlat>({{"status", "Mushy"}, {"property", "Ship"}});
    aPlat::resetAllPlats(aPlat::Reset::Respawn);
    // Two sprites are what one ship brings; a respawn that built the crew again beside the old one
    // would leave four.
    EXPECT_EQ(GpuTemporary::TempArray.size(), 2u);

    Main::world4Progress.freePirateShip = true;
    const aPlat* freed = world.place<aPlat>({{"status", "Mushy"}, {"property", "Ship"}});
    EXPECT_EQ(freed->x, 1500);
    EXPECT_EQ(GpuTemporary::TempArray.size(), 2u);
}

TEST_F(PlatformScenes, TheVoyageCanBeFinishedAfterAQuickResetInMidFight) {
    // This deck has no Ship property, so the test makes the voyage itself and has to step it too.
    aPlat* deck = world.place<aPlat>({{"status", "Mushy"}, {"scaleX", 4}, {"wait", true}});
    const Ref<AirshipVoyage> voyage = make<AirshipVoyage>(*deck);
    const auto fly = [&](double ticks, const std::function<void()>& watch = {}) {
        world.run(ticks, [&] {
            // y grows downwards, so this keeps her feet on the deck as it climbs, and it is done
            // before the voyage's step so that the step finds her aboard.
            hero.y = deck->y - hero.isTall;
            voyage->step();
            // An empty std::function tests false, so plain flights need no watcher.
            if (watch) watch();
        });
    };
    const auto destroyPod = [&](int pod) {
        // A pod takes five blows: hitPod must answer false to the first four and true to the
        // fifth.
        for (int hit = 1; hit <= 5; ++hit) EXPECT_EQ(voyage->hitPod(pod), hit == 5);
    };

    voyage->launch();
    fly(500);
    const double seizedAt = deck->y;
    EXPECT_LT(seizedAt, -500);
    destroyPod(0);

    // A quick reset done by hand with pod 0 already gone. The second flight asks for five blows on
    // that pod again, so restart has to bring it back whole.
    GpuTemporary::clearAll();
    deck->resetPlatform();
    voyage->restart(true);
    EXPECT_FALSE(voyage->isLaunched());
    EXPECT_EQ(deck->Status, "Mushy");

    voyage->launch();
    fly(500);
    EXPECT_NEAR(deck->y, seizedAt, 10);
    for (int pod = 0; pod < 4; ++pod) destroyPod(pod);
    fly(600);
    EXPECT_EQ(Baddies::BaddieArray.size(), 7u);

    std::size_t beaten = 0;
    // The list is emptied at each call, so no baddie is added twice. The seven above are part of
    // the count, which leaves 23 to come for a total of 30.
    fly(600, [&] {
        beaten += Baddies::BaddieArray.size();
        Baddies::clearAllBaddies();
    });
    EXPECT_EQ(beaten, 30u);
    ASSERT_TRUE(staticInteractObjects::findByName("inkVein"));

    hero.Status = "PenUpgradeStab";
    hero.charClip = Package::fromText(R"(<svg><symbol id="stab" data-frames="200"/></svg>)")->create("stab");
    // The watcher runs after the voyage's step, so each step sees the clip's frame before it is
    // turned on.
    fly(170, [&] { hero.charClip->nextFrame(); });
    EXPECT_TRUE(Main::world4Progress.freePirateShip);
    EXPECT_TRUE(Main::FadeClip);
}

TEST_F(PlatformScenes, AStruckPodIsKnockedAwayFromHerAndRocksBackUpright) {
    aPlat* deck = world.place<aPlat>({{"status", "Mushy"}, {"scaleX", 4}, {"wait", true}});
    const Ref<AirshipVoyage> voyage = make<AirshipVoyage>(*deck);
    voyage->launch();
    world.run(500, [&] {
        hero.y = deck->y - hero.isTall;
        voyage->step();
    });

    struct Case {
        double heroFromPod;
        int away;  // the side the pod's top falls to
    };
    // She stands 80 to the left, then 80 to the right. Multiplying the rotation by away makes a
    // fall away from her positive in both cases, so one set of checks serves both.
    for (const Case& blow : {Case{-80, 1}, Case{80, -1}}) {
        SCOPED_TRACE(blow.heroFromPod);
        const Clip& pod = voyage->pod(0);
        // pod.x is counted from the deck, so the deck's own x is added.
        hero.x = deck->x + pod.x + blow.heroFromPod;
        voyage->hitPod(0);
        EXPECT_GT(pod.rotation * blow.away, 0.1);

        // It keeps the lowest value from 0 down, so it ends below 0 only if the pod swung past
        // upright towards her.
        double furthestBack = 0;
        world.run(20, [&] {
            voyage->step();
            furthestBack = std::min(furthestBack, pod.rotation * blow.away);
        });
        EXPECT_LT(furthestBack, 0) << "it rocks back past upright";
        EXPECT_EQ(pod.rotation, 0);
    }
}

TEST_F(PlatformScenes, ARespawnLeavesALaunchedShipAloneAndAQuickResetMoorsItWithOneCaptainAndPropeller) {
    aPlat* deck = world.place<aPlat>({{"status", "Mushy"}, {"property", "Ship"}, {"scaleX", 4}});
    // Here the voyage comes from the deck's Ship property and flies on the world's ticks alone;
    // the callback just keeps her aboard.
    auto& voyage = dynamic_cast<AirshipVoyage&>(*deck->airship());
    voyage.launch();
    world.run(500, [&] { hero.y = deck->y - hero.isTall; });
    const double seizedAt = deck->y;
    ASSERT_LT(seizedAt, -500);
    const std::size_t sprites = GpuTemporary::TempArray.size();

    aPlat::resetAllPlats(aPlat::Reset::Respawn);
    EXPECT_TRUE(voyage.isLaunched());
    EXPECT_EQ(deck->y, seizedAt);
    EXPECT_EQ(deck->Status, "Fly");
    EXPECT_EQ(GpuTemporary::TempArray.size(), sprites);

    // Emptied first, so the two sprites counted at the end are those that the reset itself made.
    GpuTemporary::clearAll();
    aPlat::resetAllPlats(aPlat::Reset::QuickReset);
    EXPECT_FALSE(voyage.isLaunched());
    EXPECT_EQ(deck->y, 0);
    EXPECT_EQ(deck->Status, "Mushy");
    EXPECT_EQ(Main::MinY, Main::originalMinY);
    EXPECT_EQ(GpuTemporary::TempArray.size(), 2u) << "one captain and one propeller";
}

}  // namespace
}  // namespace inkstride
