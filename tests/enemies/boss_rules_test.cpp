// The rules that keep each boss fight from ending early or never.
#include "audio/sounds.h"
#include "enemies/arena.h"
#include "enemies/boss2.h"
#include "hud/map_screen.h"
#include "objects/static_interact_objects.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using BossRules = Arena;

// Three touches beat the cloud, counted in attackN whether it flew into the ball or the ball was
// thrown at it. The third starts the shaking, and the win is recorded some time later.
TEST_F(BossRules, TheCloudOutlastsATouchAndFallsToThreeBalls) {
    const Ref<Baddies> boss = put("Boss2", 900, -300);
    auto& cloud = dynamic_cast<Boss2&>(*boss);
    // A resting ball that it meets knocks it as any bowler would, but it flies on and the ball counts.
    const Ref<Baddies> bowler = put("InkBall", boss->x + 100, boss->y);
    ASSERT_TRUE(until([&] { return !exists(bowler); }, 30));
    EXPECT_EQ(boss->Status, "Fly");
    EXPECT_EQ(boss->attackN, 1);
    for (int hits = 2; hits <= 3; ++hits) {
        const Ref<Baddies> ball = put("InkBall", boss->x - 200, boss->y, {{"moveRL", 6}, {"moveUD", -1}});
        ASSERT_TRUE(until([&] { return !exists(ball); }, 30));
        EXPECT_EQ(boss->attackN, hits);
    }
    EXPECT_EQ(cloud.state, Boss2::kShaking);
    // The win must not be recorded at the third hit itself. It comes within the next 200 ticks,
    // together with revealVolcano, and by then the cloud is fading.
    EXPECT_FALSE(Main::world4Progress.defeatBoss2);
    EXPECT_FALSE(strike(*boss, 30)) << "beaten, it takes no blows";
    EXPECT_TRUE(until([] { return Main::world4Progress.defeatBoss2 && MapScreen::revealVolcano; }, 200));
    EXPECT_EQ(cloud.state, Boss2::kFading);
}

TEST_F(BossRules, ABlowToTheParkedCloudWinsNothing) {
    struct Parking {
        std::string_view level;
        bool peeked, beaten;
        double x;
    };
    for (const Parking& row : {Parking{"Level3-j", true, false, 2000}, Parking{"Crater", false, true, 1000}}) {
        Main::world4Progress.peekBoss2 = row.peeked;
        Main::world4Progress.defeatBoss2 = row.beaten;
        // The level's name is swapped just while the boss is created and put back straight after,
        // so the rest of the test runs under the real name.
        const std::string level = std::exchange(Main::LoadIt, std::string(row.level));
        const Ref<Baddies> boss = put("Boss2", 2000, -400);
        Main::LoadIt = level;
        EXPECT_EQ(boss->x, row.x);
        // The second row set this flag to get the cloud parked, so it is cleared here. Otherwise
        // the check that no win was recorded would fail from the start.
        Main::world4Progress.defeatBoss2 = false;

        boss->Projectile(boss->x - 220, -400, 40);
        strike(*boss, 30);
        // Three balls are the number that beats the flying cloud, and 200 ticks are as long as its
        // win may take to be recorded.
        for (int i = 0; i < 3; ++i) put("InkBall", boss->x - 100, boss->y, {{"moveRL", 6}, {"moveUD", -1}});
        ticks(200);
        EXPECT_FALSE(Main::world4Progress.defeatBoss2) << row.level;
        EXPECT_EQ(Main::FadeClip, nullptr);
        // A parked cloud is in the same state as a freshly beaten one, so it is the zero attackN
        // and the unset flag that tell the two apart.
        EXPECT_EQ(dynamic_cast<Boss2&>(*boss).state, Boss2::kShaking);
        EXPECT_EQ(boss->attackN, 0);
        EXPECT_NEAR(boss->x, row.x, 60);
        Baddies::clearAllBaddies();
    }
}

TEST_F(BossRules, ThePeekingCloudSettlesAndThenLeavesUpwardHoweverItIsKnocked) {
    const std::string level = std::exchange(Main::LoadIt, "Level3-j");
    const Ref<Baddies> boss = put("Boss2", hero().x + 610, -300);
    Main::LoadIt = level;
    auto& cloud = dynamic_cast<Boss2&>(*boss);
    ticks(30);
    EXPECT_EQ(cloud.state, Boss2::kWaiting) << "she is more than 600 away";

    // One step inside the limit of 600, where the cloud was placed 610 away and waited. A single
    // tick must be enough to start the peek.
    boss->x = hero().x + 599;
    ticks(1);
    EXPECT_EQ(cloud.state, Boss2::kPeeking);
    EXPECT_TRUE(Main::world4Progress.peekBoss2);
    EXPECT_EQ(Sounds::musicPlaying, "BossMusic");
    ASSERT_TRUE(until([&] { return cloud.state == Boss2::kLeaving; }, 200));
    EXPECT_NEAR(boss->y, 70, 5);
    EXPECT_EQ(boss->baddie().currentFrame(), 20);

    // Positive moveUD points down, against the way it leaves. The cloud must overcome the push and
    // still be gone within 400 ticks.
    boss->moveUD = 15;  // a blow from above
    EXPECT_TRUE(until([&] { return !exists(boss); }, 400));
}

}  // namespace
}  // namespace inkstride
