// The pirates held in ink: three crew members and their captain.
#include <gmock/gmock.h>

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "objects/object_test.h"
#include "objects/story/captive.h"
#include "objects/story/text_bubbles.h"
#include "physics/a_wall.h"
#include "runtime/package/texts.h"

namespace inkstride {
namespace {

class Crew : public ObjectTest {
protected:
    static Captive& crewMember(std::string_view kind, int id) { return place<Captive>(kind, 2000, -20, {{"ID", id}}); }

    // Counts over the shared wall list, so gates of members placed earlier count too until the
    // walls are cleared.
    static long gates() {
        return std::ranges::count_if(aWall::WallArray, [](const auto& wall) { return wall->Status == "Gate"; });
    }
};

// Tick n moves the pirate 0.1 + 0.3n from his place, to the left on odd ticks and to the right on
// even ones: -0.4, 0.7, -1.0, and 18.1 on the sixtieth. The frames are called by hand so that the
// count is exact.
TEST_F(Crew, AFreedMemberShakesSixtyTicksWithAGrowingSwayThenBurstsAndDances) {
    begin();
    Captive& pirate = crewMember("PirateStuck1", 1);
    EXPECT_EQ(gates(), 1);
    EXPECT_EQ(pirate.currentFrame(), 1);

    pirate.finish();
    std::vector<double> sway;
    for (int tick = 0; tick < 60; ++tick) {
        pirate.InteractEnterFrame();
        sway.push_back(pirate.x - 2000);
    }
    EXPECT_NEAR(sway[0], -0.4, 1e-9);
    EXPECT_NEAR(sway[1], 0.7, 1e-9);
    EXPECT_NEAR(sway[2], -1.0, 1e-9);
    EXPECT_NEAR(sway[59], 0.1 + 0.3 * 60, 1e-9);
    EXPECT_EQ(pirate.currentFrame(), 1);
    EXPECT_TRUE(pirate.rumble().isPlaying());

    // The sixty-first call ends the shaking. He must be back on exactly 2000, or the last sway
    // would leave him shifted.
    pirate.InteractEnterFrame();
    EXPECT_EQ(pirate.x, 2000);
    EXPECT_EQ(pirate.currentFrame(), 2);
    EXPECT_FALSE(pirate.rumble().isPlaying());
    for (int tick = 0; tick < 400; ++tick) {
        pirate.InteractEnterFrame();
        ASSERT_GE(pirate.currentFrame(), 2) << "the dance loops without the stuck pose";
    }
}

TEST_F(Crew, TheRumbleStopsWhenTheLevelIsTornDownMidFreeing) {
    begin();
    Captive& pirate = crewMember("PirateStuck2", 2);
    pirate.finish();
    ticks(20);
    // The channel is copied before the teardown, because the pirate is not to be asked for it
    // afterwards.
    const SoundChannel rumble = pirate.rumble();
    ASSERT_TRUE(rumble.isPlaying());
    staticInteractObjects::clearAllInteracts(true);
    EXPECT_FALSE(rumble.isPlaying());
}

TEST_F(Crew, EachBuildsItsOwnGateUnlessFreedOnAnEarlierVisitWhenItDancesAndKeepsQuiet) {
    begin();
    struct Case {
        std::string_view kind;
        double x, y, scaleY;
    };
    // The ID is 1 for all three, so the differing gates must come from the kind.
    for (const Case& member : {Case{"PirateStuck1", 3866, -1390, 5.3}, Case{"PirateStuck2", 4000, 1082, 3.12},
                               Case{"PirateStuck3", 5577, 588, 3.12}}) {
        // Without this the gate of the member before would be counted as well.
        aWall::clearAllWalls();
        crewMember(member.kind, 1);
        ASSERT_EQ(gates(), 1) << member.kind;
        const aWall& gate = *aWall::WallArray.back();
        EXPECT_EQ(gate.wallX, member.x) << member.kind;
        EXPECT_EQ(gate.wallY, member.y) << member.kind;
        EXPECT_NEAR(gate.maxScaleY, member.scaleY, 1e-9) << member.kind;
    }

    // This flag marks the third member as freed, so he is built without a gate and starts on frame
    // 2, already dancing.
    Main::world4Progress.bentPipe3 = true;
    aWall::clearAllWalls();
    Captive& freed = crewMember("PirateStuck3", 3);
    EXPECT_EQ(gates(), 0);
    EXPECT_EQ(freed.currentFrame(), 2);
    // He is put right where she stands, so that a bubble would open if he still had something to
    // say. An outID of -1 means none is open.
    freed.x = hero().x;
    freed.updateCache();
    ticks(30);
    EXPECT_EQ(textBubbles::outID, -1);
}

// The first touch merely starts the swing, on frame 2. Four ticks later comes the blow, on frame
// 6, and a touch on that frame kills. The second enemy stands at the same spot but is not passed
// to hitBaddie, so a blow dealt by position would wrongly kill it too.
TEST_F(Crew, TheCaptainSwatsOnlyWhatStillTouchesHimOnTheBlowAndTalksFromTheRightOnceFreed) {
    begin();
    ASSERT_TRUE(createLevelObject(record("captAttackLoop", 2000, -20)));
    auto& captain = dynamic_cast<Captive&>(*staticInteractObjects::findByName("captAttackLoop"));
    EXPECT_EQ(gates(), 1);
    Baddies& near = *spawnEnemy({{"ItIs", "Baddie1"}, {"x", 2000}, {"y", -30}});
    Baddies& away = *spawnEnemy({{"ItIs", "Baddie1"}, {"x", 2000}, {"y", -30}});
    captain.hitBaddie({2000, -30}, near);
    EXPECT_EQ(captain.currentFrame(), 2);
    for (int tick = 0; tick < 4; ++tick) captain.InteractEnterFrame();
    ASSERT_EQ(captain.currentFrame(), 6);
    captain.hitBaddie({2000, -30}, near);
    EXPECT_EQ(near.health, 0);
    EXPECT_GT(away.health, 0) << "an enemy that has left by the blow is spared";

    captain.finish();
    // The width is read once he has played on to this label, not right after finish.
    ASSERT_TRUE(until([&] { return captain.currentFrameLabel() == "b"; }));
    EXPECT_EQ(captain.isWide, 620);
}

// The banner comes up as the captain is freed, so his own valve is done and the crew's three are left.
TEST_F(Crew, TheBannerAfterTheCaptainCountsTheThreeValvesStillToSmash) {
    begin();
    const struct {
        std::string_view language, three;
    } cases[] = {{"English", "three"},   {"French", "trois"}, {"German", "drei"}, {"Italian", "tre "},
                 {"Portuguese", "três"}, {"Russian", "три"},  {"Spanish", "tres"}};
    // The match is on part of the text, so the space after the Italian word keeps longer words
    // that begin with it from passing.
    for (const auto& c : cases) {
        EXPECT_THAT(texts::get("banner.rescueCrew", c.language), testing::HasSubstr(c.three)) << c.language;
    }
}

}  // namespace
}  // namespace inkstride
