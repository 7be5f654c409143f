/*
 * Checks which decals show as the camera moves, what spikes do to the hero and to enemies, and how
 * grass bends and springs back. The GPU decals and those of the vector layer each keep a static
 * list in order of x, and a window over that list switches pictures on and off by Main::cameraX
 * and Main::stageX, so both are set before staticOnDeckOverlord is called. The grass tests supply
 * their own small atlas and then step and touch the decals by hand, so that each frame number can
 * be foretold.
 */
#include <gmock/gmock.h>

#include "gpu/backgrounds.h"
#include "gpu/decal_window.h"
#include "gpu/gpu_decals.h"
#include "gpu/level_decals.h"
#include "levels/placement.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

using testing::ElementsAre;

class Decals : public GameOnTestLevels {
protected:
    void playWith(const std::string& decals) {
        play({.placers = TestLevel::door(0, 400) + decals});
        frames(100);
    }

    // Places the camera by hand, runs the window once and returns the x of each decal left
    // visible, in list order.
    static std::vector<double> shownWithCameraAt(double x) {
        Main::cameraX = x;
        Main::stageX = 450;
        GpuDecals::staticOnDeckOverlord();
        std::vector<double> shown;
        for (const GpuDecals::OnDeck& entry : GpuDecals::staticOnDeckArray) {
            if (entry.clip->visible) shown.push_back(entry.ex);
        }
        return shown;
    }

    // Brings the window to x before trying the contact on the given rail. The answer is read from
    // gotoBuffer, which is not cleared here, so a test must try its misses before its first hit.
    static bool hurtsHeroAt(double x, double y, int rail = 0) {
        shownWithCameraAt(x);
        GpuDecals::charCheckObjects(x, y, hero().isWide, hero().isTall, rail, &hero());
        return hero().gotoBuffer == "Hurt";
    }
};

TEST_F(Decals, OnlyThoseNearTheCameraShowHoweverItJumps) {
    std::string grass;
    // Given out of order on purpose: the results below come back sorted by x.
    for (const double x : {3000, 1000, 2000, 1200}) grass += TestLevel::placer("doodleGrass", x, 0);
    playWith(grass);
    EXPECT_THAT(shownWithCameraAt(3100), ElementsAre(3000));
    EXPECT_THAT(shownWithCameraAt(-5000), ElementsAre());
    // With stageX 450 the edge lies 500 from the camera. Coming from the left, 1200 is exactly on
    // it at 700 and stays hidden, shows at 700.1, and is kept when the camera steps back to 700.
    EXPECT_THAT(shownWithCameraAt(700), ElementsAre(1000));
    EXPECT_THAT(shownWithCameraAt(700.1), ElementsAre(1000, 1200));
    EXPECT_THAT(shownWithCameraAt(700), ElementsAre(1000, 1200));
    EXPECT_THAT(shownWithCameraAt(9000), ElementsAre());
}

TEST(DecalWindow, TouchesOnlyTheDecalsThatCrossAnEdge) {
    struct Decal {
        bool shown = false;
        int changes = 0;
    };
    struct Entry {
        double ex;
        Decal* clip;
    };
    // Made at its full size first, because the entries keep pointers into it.
    std::vector<Decal> decals(6);
    std::vector<Entry> entries;
    entries.reserve(decals.size());
    for (int i = 0; i < 6; ++i) entries.push_back({i * 400.0, &decals[i]});
    // Both ends start at -1, before the first entry, and carry the window's place from one call to
    // the next.
    int right = -1, left = -1;
    const auto moveTo = [&](double cameraX) {
        Main::cameraX = cameraX;
        for (Decal& decal : decals) decal.changes = 0;
        decalWindow::follow(entries, right, left, [](Decal& decal, bool shown) {
            decal.shown = shown;
            // Counting the calls shows work that the end state would hide, such as a decal
            // switched on and off again in one move.
            ++decal.changes;
        });
        std::vector<std::pair<bool, int>> seen;
        seen.reserve(decals.size());
        for (const Decal& decal : decals) seen.emplace_back(decal.shown, decal.changes);
        return seen;
    };
    Main::stageX = 450;
    using P = std::pair<bool, int>;
    // The decals stand 400 apart from 0 to 2000, so a camera at 400 reaches those at 0, 400 and
    // 800 and stops short of 1200.
    EXPECT_THAT(moveTo(400), ElementsAre(P{true, 1}, P{true, 1}, P{true, 1}, P{false, 0}, P{false, 0}, P{false, 0}));
    EXPECT_THAT(moveTo(400), ElementsAre(P{true, 0}, P{true, 0}, P{true, 0}, P{false, 0}, P{false, 0}, P{false, 0}));
    // One decal leaves on the left and one enters on the right; the two that stay are not touched.
    EXPECT_THAT(moveTo(800), ElementsAre(P{false, 1}, P{true, 0}, P{true, 0}, P{true, 1}, P{false, 0}, P{false, 0}));
    EXPECT_THAT(moveTo(-3000),
                ElementsAre(P{false, 0}, P{false, 1}, P{false, 1}, P{false, 1}, P{false, 0}, P{false, 0}));
    // The jump passes over the first four decals without switching them on for a moment; only 1600
    // and 2000 are within 500.
    EXPECT_THAT(moveTo(2000), ElementsAre(P{false, 0}, P{false, 0}, P{false, 0}, P{false, 0}, P{true, 1}, P{true, 1}));
}

TEST_F(Decals, ASpikeHurtsTheHeroOnRailZeroAndTurnsEnemiesBack) {
    playWith(TestLevel::placer("spikeDecal", 2000, 0));
    // The spike at 2000 misses her at 40 away and hits at 10 away, though not from rail 1.
    EXPECT_FALSE(hurtsHeroAt(2040, -25));
    EXPECT_FALSE(hurtsHeroAt(2000, -25, 1));
    EXPECT_TRUE(hurtsHeroAt(2010, -25));

    auto* enemy = make<collision>();
    enemy->moveTo(1960, -20);
    enemy->isWide = enemy->isTall = 20;
    // The second contact must leave the enemy turned away; a plain flip would send it back into
    // the spike.
    for (int contact = 0; contact < 2; ++contact) {
        GpuDecals::baddieCheckObjects(enemy->x, enemy->y, 20, 20, 0, enemy);
        EXPECT_EQ(enemy->facing, -1);
    }
}

TEST_F(Decals, ASpikeBarHurtsOnlyAlongItsLength) {
    playWith(TestLevel::placer("spikeBarDecal", 2000, -300, R"("rotter":0.785)"));
    // This point is 70 right of and 70 above the bar's place. It is clear before the step and hit
    // after it, while the point 70 below stays clear: the bar then lies along one diagonal, 0.785
    // being about a quarter of pi.
    EXPECT_FALSE(hurtsHeroAt(2070, -370));
    GpuDecals::framin = 1;
    GpuDecals::InteractEnterFrames();
    EXPECT_FALSE(hurtsHeroAt(2070, -230));
    EXPECT_TRUE(hurtsHeroAt(2070, -370));

    auto* enemy = make<collision>();
    enemy->moveTo(2070, -370);
    enemy->isWide = enemy->isTall = 20;
    const double facing = enemy->facing;
    GpuDecals::baddieCheckObjects(enemy->x, enemy->y, 20, 20, 0, enemy);
    EXPECT_EQ(enemy->facing, facing) << "an enemy passes through the bar";
}

// Enough frames of grass for every bend, and a few of ink waves.
void giveDecalsFrames() {
    // Frames up to 130 are checked below, so the grass needs a long run; the pictures are one
    // pixel each because only their numbers matter.
    constexpr int kGrassFrames = 165, kWaveFrames = 3;
    std::vector<gpu::AtlasFrame> pictures;
    pictures.reserve(kGrassFrames + kWaveFrames);
    for (int i = 0; i < kGrassFrames; ++i) {
        pictures.push_back({.name = fmt::format("doodleGrass_{:05}", i), .width = 1, .height = 1});
    }
    for (int i = 0; i < kWaveFrames; ++i)
        pictures.push_back({.name = fmt::format("inkWaves_{:05}", i), .width = 1, .height = 1});
    GpuDecals::createAtlas({gpu::Texture::empty(1, 1), pictures});
}

TEST_F(Decals, GrassStaysBentWhileTouchedAndThenSpringsBack) {
    playWith("");
    giveDecalsFrames();
    GpuDecals* grass = GpuDecals::create(Placement(Record{{"ItIs", "doodleGrass"}}));
    GpuDecals::framin = 1;

    hero().fakeRL = -5;
    for (int tick = 0; tick < 30; ++tick) {
        // Step first, then touch, so that each tick ends with the grass touched and it is held at
        // the bend for a hero moving left.
        grass->decalEnterFrame();
        grass->hitChar({}, hero());
    }
    EXPECT_EQ(grass->currentFrame(), 130);
    // Nobody touches it now, and 36 steps are enough to bring it back to rest at frame 1.
    for (int tick = 0; tick < 36; ++tick) grass->decalEnterFrame();
    EXPECT_EQ(grass->currentFrame(), 1);

    // fakeRL is still -5, yet the touch goes to frame 25: a fall at 15 decides the bend before
    // sideways movement does.
    hero().moveUD = 15;
    grass->hitChar({}, hero());
    EXPECT_EQ(grass->currentFrame(), 25);
}

TEST_F(Decals, OnesOfTheVectorLayerKeepAWindowOfTheirOwnAndGrassBendsAFrameAStep) {
    playWith("");
    giveDecalsFrames();
    levelDecals* grass = levelDecals::doodleGrass(Placement(Record{{"ItIs", "doodleGrass"}, {"x", 1000}}));
    levelDecals* waves = levelDecals::inkWaves(Placement(Record{{"x", 3000}, {"onRail", 1}}));
    // The window walks the list in order of x, so the list is sorted before the overlord first
    // runs.
    levelDecals::sortByX();
    // The decal itself stays hidden; its effect is the picture that the window switches.
    EXPECT_FALSE(grass->visible);
    EXPECT_EQ(grass->parent(), Backgrounds::layerOf(0));
    // The waves are on rail 1 but share the layer of rail 0.
    EXPECT_EQ(waves->parent(), Backgrounds::layerOf(0));
    EXPECT_EQ(waves->isWide, 40);

    Main::stageX = 450;
    Main::cameraX = 1100;
    levelDecals::staticOnDeckOverlord();
    EXPECT_TRUE(grass->effect->visible);
    EXPECT_FALSE(waves->effect->visible);
    GpuDecals::staticOnDeckOverlord();
    EXPECT_TRUE(grass->effect->visible);  // the GPU decals' window is another

    GpuDecals::framin = 0.5;  // a frame a step all the same
    hero().fakeRL = 5;
    // The hero is passed as being on rail 1, so the grass on rail 0 does not bend.
    levelDecals::charCheckObjects(1010, 0, 15, 25, 1, &hero());
    EXPECT_EQ(grass->effect->currentFrame(), 1);
    for (int step = 0; step < 9; ++step) {
        levelDecals::InteractEnterFrames();
        levelDecals::charCheckObjects(1010, 0, 15, 25, 0, &hero());
    }
    EXPECT_EQ(grass->effect->currentFrame(), 30);  // held
    // The same 36 steps as for the GPU grass bring it to rest, although framin is now half as
    // large.
    for (int step = 0; step < 36; ++step) levelDecals::InteractEnterFrames();
    EXPECT_EQ(grass->effect->currentFrame(), 1);

    Main::cameraX = 3000;
    levelDecals::staticOnDeckOverlord();
    hero().fakeRL = -20;
    levelDecals::charCheckObjects(3000, 0, 15, 25, 0, &hero());
    EXPECT_EQ(waves->effect->currentFrame(), 1);  // waves do nothing

    // Clearing takes both the decal and its effect off the display and puts the window's index
    // back to -1.
    levelDecals::clearAllInteracts();
    EXPECT_TRUE(levelDecals::staticOnDeckArray.empty());
    EXPECT_EQ(grass->parent(), nullptr);
    EXPECT_EQ(grass->effect->parent(), nullptr);
    EXPECT_EQ(levelDecals::onDeckN, -1);
}

}  // namespace
}  // namespace inkstride
