// The level has none of the scenes' objects, which every scene has to survive.
#include "hud/root_hud.h"
#include "player/char.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// Each test begins with an idle hero in Stunt3, because SetUp waits for Idle and its ASSERT stops
// the test if she never gets there.
class StoryStateTest : public GameTest {
protected:
    void SetUp() override {
        start("Stunt3", 0, "Custom");
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    }

    // The state is entered inside this call and not on a later tick: coreSwitchAnim takes up the
    // name left in gotoBuffer. The pencil test relies on that, as it reads the clip's frame and
    // hasPen straight afterwards.
    static void enter(std::string_view state) {
        hero().fakeX = hero().x + 40;
        hero().gotoBuffer = state;
        hero().coreSwitchAnim();
    }

    // Gives false when the state has not come up within the limit of 1000, so a scene that hangs
    // fails its test and does not block the run.
    [[nodiscard]] static bool reaches(std::string_view state) {
        return until([&] { return hero().Status == state; }, 1000);
    }
};

TEST_F(StoryStateTest, ScenesHandControlBack) {
    // The pens go first, so that hasPen being true at the end can only come from the scenes.
    Char::takePens();
    for (const char* scene : {"PenGet", "PenShowOff", "PeerAtInk"}) {
        // All three scenes share one hero, so each has to be back in Idle before the next is
        // entered.
        enter(scene);
        EXPECT_TRUE(reaches("Idle")) << scene;
    }
    EXPECT_TRUE(Char::hasPen && Main::localSettings.hasPen);
    EXPECT_EQ(hero().zOffset, 0);
}

TEST_F(StoryStateTest, SheHoldsTheCatUntilTheSceneMovesHerOn) {
    // y grows downwards, so this lifts her 300 and gives the scene a fall to play.
    hero().y -= 300;
    enter("FallCat");
    ASSERT_TRUE(reaches("HoldCat"));
    // Waiting changes nothing here: after 200 ticks she still holds the cat, and it takes the
    // clip's move to label "d" to release her.
    ticks(200);
    EXPECT_EQ(hero().Status, "HoldCat");
    hero().charClip->gotoLabel("d");
    EXPECT_TRUE(reaches("Idle"));
}

TEST_F(StoryStateTest, TheVeinBlastsHerToTheVillage) {
    // Cleared beforehand, so that the flag found set below comes from the scene itself.
    Main::world4Progress.defeatBoss1 = false;
    enter("PenUpgradeStab");
    ASSERT_TRUE(reaches("Fly"));
    EXPECT_TRUE(Main::world4Progress.defeatBoss1);
    EXPECT_TRUE(until([] { return Main::LoadIt != "Stunt3"; }));
    EXPECT_LT(hero().y, -4200);
}

TEST_F(StoryStateTest, CelebratingEndsInAFade) {
    enter("Celebrate");
    EXPECT_FALSE(hero().hurtChar(10));
    ASSERT_TRUE(reaches("Disabled"));
    EXPECT_TRUE(Main::FadeClip);
}

TEST_F(StoryStateTest, ScriptedFallsPassThroughTheGround) {
    // LoadIt and DoorIt hold these values just for the call to charOutDoor. They are put back
    // before any tick runs, so the fall itself plays with Stunt3 as the level asked for.
    Main::LoadIt = "Bonus4";
    Main::DoorIt = 0;
    hero().charOutDoor(0);
    Main::LoadIt = "Stunt3";
    Main::DoorIt = -1;
    EXPECT_EQ(hero().Status, "Fly");
    ASSERT_TRUE(until([] { return hero().Status != "Fly"; }));
    EXPECT_GT(hero().y, 2300);
}

TEST_F(StoryStateTest, TheBossThrowsHerThroughTheFloorIntoATumble) {
    Char& girl = hero();
    girl.changeFrame("Hurt");
    // The handler and Status are set after changeFrame, so they replace whatever it put there.
    girl.CharEnterFrame = &Char::SuperFallEnterFrame;
    girl.Status = "Fly";
    girl.moveUD = -20;
    ASSERT_TRUE(until([&] { return girl.y > 0; }, 200)) << "the floor does not hold her";
    EXPECT_EQ(girl.Status, "Fly");
    // The tumble starts once y has passed 500. The wait stops at the first such position, and one
    // more tick lets the handler act on it.
    ASSERT_TRUE(until([&] { return girl.y > 500; }, 200));
    ticks(1);
    EXPECT_EQ(girl.Status, "Hurt");
    EXPECT_EQ(girl.CharEnterFrame, &Char::SuperFallEnterFrame) << "until a landing installs the next state";
}

TEST_F(StoryStateTest, ThePencilComesBackAtOnceAndThePenAfterTheFanfare) {
    struct Case {
        const char* before;
        int frame;
    };
    // Idle comes last because the ticks counted below belong to the run entered from it. The pens
    // are given back in each pass, so finding them gone shows that entering the scene took them.
    for (const Case& c : {Case{"Jump", 1}, Case{"Hurt", 1}, Case{"Idle", 2}}) {
        Char::givePens();
        hero().Status = c.before;
        enter("PencilGet");
        EXPECT_EQ(hero().charClip->currentFrame(), c.frame) << c.before;
        EXPECT_FALSE(Char::hasPen) << "taken on entry";
    }
    EXPECT_EQ(Main::localSettings.W1RProgress, 8);
    // 179 ticks bring her to the last one before the change and one more makes 180, which pins the
    // moment from both sides.
    ticks(179);
    EXPECT_FALSE(Char::hasPen);
    EXPECT_EQ(Main::LoadIt, "Stunt3");
    ticks(1);
    EXPECT_EQ(hero().b, 1000) << "the pen is granted and she leaves for the village after 180 ticks";
    EXPECT_EQ(Main::LoadIt, "Villa0-b");
}

// The tumble through the ink shows only on single ticks, then the other world opens with no fade.
TEST_F(StoryStateTest, TheInkWarpGlimpsesItsTumbleAndLandsInTheRealWorld) {
    Char& girl = hero();
    girl.Status = "Disabled";
    girl.CharEnterFrame = &Char::InkWarpEnterFrame;
    girl.b = 0;
    rootHUD::spawnMyBlackBlank();
    const Clip* cover = nullptr;
    // The loop does not stop at a match, so with several blackBlank clips the last one in child
    // order is watched.
    for (const Clip* child : rootHUD::HUD->children()) {
        if (child->className() == "blackBlank") cover = child;
    }
    ASSERT_TRUE(cover);
    std::vector<int> glimpses;
    // The count is noted on the ticks when the cover is hidden. The loop ends at 169, one tick
    // short of the change of level, so that the flag can be checked before and after it.
    while (girl.b < 169) {
        ticks(1);
        if (!cover->visible) glimpses.push_back(girl.b);
    }
    EXPECT_EQ(glimpses, (std::vector<int>{5, 38, 40, 60, 65, 75, 85, 95, 100, 105, 110, 115, 118, 121, 135}));
    EXPECT_FALSE(Main::world4Progress.realUnlocked);
    ticks(1);
    EXPECT_TRUE(Main::world4Progress.realUnlocked);
    EXPECT_NE(Main::LoadIt, "Stunt3") << "the level changes at once";
}

}  // namespace
}  // namespace inkstride
