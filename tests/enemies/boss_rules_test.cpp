// The rules that keep each boss fight from ending early or never.
#include "enemies/arena.h"
#include "hud/map_screen.h"
#include "objects/static_interact_objects.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using BossRules = Arena;

TEST_F(BossRules, TheCloudOutlastsATouchAndFallsToThreeBalls) {
    const Ref<Baddies> boss = put("Boss2", 900, -300);
    boss->ChangeFrame("Hit");
    EXPECT_EQ(boss->Status, "Fly");
    for (int hits = 1; hits <= 3; ++hits) {
        const Ref<Baddies> ball = put("InkBall", boss->x - 200, boss->y, {{"moveRL", 6}, {"moveUD", -1}});
        ASSERT_TRUE(until([&] { return !exists(ball); }, 30));
        EXPECT_EQ(boss->attackN, hits);
        EXPECT_FALSE(Main::world4Progress.defeatBoss2);
    }
    EXPECT_TRUE(until([] { return Main::world4Progress.defeatBoss2 && MapScreen::revealVolcano; }, 200));
}

TEST_F(BossRules, ABlowToTheParkedCloudWinsNothing) {
    Main::world4Progress.peekBoss2 = true;
    const std::string level = std::exchange(Main::LoadIt, "Level3-j");
    const Ref<Baddies> boss = put("Boss2", 2000, -400);
    Main::LoadIt = level;
    boss->Projectile(1780, -400, 40);
    strike(*boss, 30);
    ticks(200);
    EXPECT_FALSE(Main::world4Progress.defeatBoss2);
    EXPECT_NEAR(boss->x, 2000, 60);
}

}  // namespace
}  // namespace inkstride
