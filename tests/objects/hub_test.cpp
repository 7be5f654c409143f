/*
 * Plays the village scenes from saves with chosen story flags, since the flags decide who is on
 * stage, which walls stand and which trigger boxes exist when a level starts. The Hub fixture
 * writes such a save before starting the level, and PipsStreet narrows it to a single street. Most
 * talks are set off by calling hitChar with a made-up contact, which tests the exact edge of a
 * character's reach without walking the hero there. What follows is read from textBubbles::outID,
 * the progress flags and the registry of objects, where -1 for outID means that no bubble is open.
 */
#include <fmt/format.h>

#include "enemies/baddies.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "objects/story/cutie_run.h"
#include "objects/story/mayor.h"
#include "objects/story/text_bubbles.h"
#include "objects/warp_box.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// The characters of the village, in the levels where they live, started from a save with these story flags.
class Hub : public GameTest {
protected:
    // The flags are pasted in behind cutieLeftWindow, so they must be empty or begin with a comma.
    // A caller may name cutieLeftWindow again to get the opposite value. The save has to be
    // written before the level starts, because the level is built from it.
    void startWith(std::string_view flags, std::string_view level, int door = 0, std::string_view folder = "World 4") {
        writeSave(
            fmt::format(R"({{"settings":{{"hasPen":true}},"world4Progress":{{"cutieLeftWindow":true{}}}}})", flags));
        start(level, door, folder);
    }

    // Looked up anew on each call. He is registered even while he is off stage, but in a level
    // without him this would dereference null.
    static Mayor& mayor() { return *staticInteractObjects::findByName<Mayor>("Mayor"); }

    // The hero standing that far to the right of him, on his feet's level.
    static void touchMayor(double offset) {
        Mayor& him = mayor();
        hero().x = him.x + offset;
        // The contact is measured from anchorY, his place on the ground, and not from y, so it
        // stays at street level while he is still up in the air.
        him.hitChar({him.x + offset, him.anchorY - 25.0, 0, 0}, hero());
    }

    // Both conditions are needed: a character may be off the stage altogether, or on it but
    // hidden.
    static bool inPlay(const staticInteractObjects& object) { return object.parent() != nullptr && object.visible; }
};

TEST_F(Hub, TheMayorComesDownToHisGateOnceTheBigBlobIsGone) {
    startWith("", "Villa0-d");
    ASSERT_TRUE(aWall::findByType("Gate"));
    Baddies* blob = Baddies::findByItIs("Baddie1XL");
    ASSERT_TRUE(blob);
    EXPECT_FALSE(inPlay(mayor()));
    // While he is hidden a touch must not open his bubble.
    touchMayor(-100);
    EXPECT_EQ(textBubbles::outID, -1);

    blob->remove();
    ticks(1);
    EXPECT_TRUE(Main::world4Progress.defeatBigBad1);
    ASSERT_TRUE(inPlay(mayor()));
    EXPECT_EQ(mayor().y, mayor().anchorY - 400);
    // While he is up there his reach is widened to 600, so that a hero still 500 away can call him
    // down. Landing brings it back to 250.
    EXPECT_EQ(mayor().isWide, 600);
    EXPECT_EQ(mayor().scaleY, 1.5);

    ticks(5);
    EXPECT_EQ(mayor().y, mayor().anchorY - 400);  // he waits up there to be seen
    touchMayor(-500);
    ASSERT_TRUE(until([] { return mayor().y == mayor().anchorY; }, 60));
    EXPECT_EQ(mayor().isWide, 250);
    EXPECT_EQ(mayor().scaleY, 1);
    EXPECT_EQ(textBubbles::outID, -1);

    // From the landing straight into his idle: the ink splash is only for when he is shot.
    for (int tick = 0; tick < 40; ++tick) {
        // Checked after every tick, as frames 12 to 41 could otherwise play unseen between two
        // looks.
        ticks(1);
        EXPECT_FALSE(mayor().currentFrame() >= 12 && mayor().currentFrame() < 42) << mayor().currentFrame();
    }
    EXPECT_GT(mayor().currentFrame(), 42);
    for (int tick = 0; tick < 80; ++tick) {
        ticks(1);
        EXPECT_GE(mayor().currentFrame(), 42);  // round and round his idle
    }
}

// At his gate he faces left, and talks only to a hero on that side.
TEST_F(Hub, TheMayorAtHisGateTalksOnlyToWhoComesFromTheBathsAndThenOpensIt) {
    startWith(R"(,"defeatBigBad1":true)", "Villa0-d");
    EXPECT_FALSE(Baddies::findByItIs("Baddie1XL"));
    ASSERT_TRUE(inPlay(mayor()));
    EXPECT_EQ(mayor().scaleX, -1);
    ASSERT_TRUE(aWall::findByType("Gate"));

    // Touched for 40 ticks on the wrong side, so that a talk which merely starts late would show
    // up too.
    for (int tick = 0; tick < 40; ++tick) {
        touchMayor(60);
        ticks(1);
    }
    EXPECT_EQ(textBubbles::outID, -1);
    touchMayor(-60);
    EXPECT_EQ(textBubbles::outID, 0);
}

TEST_F(Hub, TheMayorAdmiresThePenAndOpensTheGate) {
    startWith(R"(,"defeatBigBad1":true)", "Villa0-d");
    // She is put within his reach on the left, and the game's own contact check opens the bubble
    // this time.
    hero().x = mayor().x - 80;
    hero().y = mayor().anchorY - 40.0;
    ASSERT_TRUE(until([] { return textBubbles::outID == 0 && hero().Status == "Idle"; }));
    ticks(15);
    press("Up");
    ASSERT_TRUE(until([] { return hero().Status == "PenShowOff"; }, 120));
    // The first Up starts her pose and not the next page. Page 1 has to wait until the pose is
    // over.
    EXPECT_NE(textBubbles::outID, 1);
    ASSERT_TRUE(until([] { return textBubbles::outID == 1; }, 300));
    EXPECT_NE(hero().Status, "PenShowOff");
    for (int page = 0; page < 3; ++page) {
        // The flag must not be set before the last of the three pages has been answered.
        ASSERT_FALSE(Main::world4Progress.talkToMayor0);
        ticks(30);
        press("Up");
    }
    EXPECT_TRUE(Main::world4Progress.talkToMayor0);
    EXPECT_TRUE(until([] { return !aWall::findByType("Gate"); }, 120));
}

TEST_F(Hub, TheMayorIsGoneFromAnOpenGate) {
    startWith(R"(,"defeatBigBad1":true,"talkToMayor0":true)", "Villa0-d");
    EXPECT_EQ(mayor().parent(), nullptr);
    EXPECT_FALSE(aWall::findByType("Gate"));
    EXPECT_FALSE(Baddies::findByItIs("Baddie1XL"));
    // He is still in the registry, so the touch does reach him and has to stay without effect.
    touchMayor(-60);
    EXPECT_EQ(textBubbles::outID, -1);
}

// Before the first boss he is not there, and the boxes point the way to it.
TEST_F(Hub, TheLessonWaitsForTheFirstBoss) {
    startWith(R"(,"defeatBoss1":false)", "Villa0-e");
    EXPECT_FALSE(inPlay(mayor()));
    EXPECT_FALSE(aWall::findByType("Breakable"));
    // The action of a trigger box is kept in its warpLevel, so boxes are counted by that.
    const auto boxes = [](std::string_view action) {
        return std::ranges::count_if(staticInteractObjects::InteractArray,
                                     [&](const auto& object) { return object->warpLevel == action; });
    };
    EXPECT_EQ(boxes("throughShift"), 2);
    EXPECT_EQ(boxes("shoutPopup"), 1);
    EXPECT_EQ(boxes("cameraShift"), 0);
}

TEST_F(Hub, TheLessonListensBetween20And300ToHisRightAndRetunesTheHintBox) {
    startWith(R"(,"defeatBoss1":true)", "Villa0-e", 1);
    ASSERT_TRUE(inPlay(mayor()));
    EXPECT_TRUE(aWall::findByType("Breakable"));
    ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    hero().x = mayor().x + 1200;  // she lands within earshot; away from him the bubble closes
    ASSERT_TRUE(until([] { return textBubbles::outID == -1; }));
    // Both ends are outside the range: 20 and 300 stay silent and 21 talks. So does his left side,
    // at -60.
    for (double offset : {20.0, 300.0, -60.0}) {
        touchMayor(offset);
        EXPECT_EQ(textBubbles::outID, -1) << offset;
    }
    touchMayor(21);
    EXPECT_EQ(textBubbles::outID, 0);

    WarpBox* hint = WarpBox::findBox(28);
    ASSERT_TRUE(hint);
    ticks(15);
    // Held with down rather than pressed, because the key has to be down during the very call that
    // follows, with no tick between.
    down("Up");
    touchMayor(100);
    up("Up");
    EXPECT_EQ(hint->propX, 2);
    EXPECT_EQ(hint->propY, 600);
}

TEST_F(Hub, TheCampPairIsHeardOnlyWhileTheBigBlobLives) {
    for (const bool beaten : {false, true}) {
        SCOPED_TRACE(beaten);
        // Runs in a child process of its own, so that the second case does not start on top of the
        // level left by the first. Expectations failing in there would not be reported here, so
        // the exit code carries the result: 0 only if both counts fit.
        const auto firstRun = [&] {
            startWith(beaten ? R"(,"defeatBigBad1":true)" : "", "Villa0-a");
            const auto talks = std::ranges::count_if(staticInteractObjects::InteractArray, [](const auto& object) {
                return object->warpLevel == "triggerText" && object->onRail == 2;
            });
            const auto seen = std::ranges::count_if(GpuTemporary::TempArray,
                                                    [](const auto& sprite) { return sprite->ItIs == "kingAndMayor"; });
            // Ends the child on the spot without running any destructors. Both the talk box and
            // the sprite of the pair must be there once before the blob is beaten, and not at all
            // afterwards.
            std::_Exit(talks == (beaten ? 0 : 1) && seen == (beaten ? 0 : 1) ? 0 : 1);
        };
        EXPECT_EXIT(firstRun(), testing::ExitedWithCode(0), "");
    }
}

// Tilly's cart takes in only a hero who drops into its mouth, and each time tells the hint box at the desk so.
TEST_F(Hub, TheCartTakesOnlyAHeroWhoDropsIntoIt) {
    startWith(R"(,"talkToIceCream":true,"talkToAssist":true,"iceCreamShop":true)", "Villa0-b", 1);
    staticInteractObjects& cart = *staticInteractObjects::findByName("PortalBox");
    WarpBox& hint = *WarpBox::findBox(0);
    // Sevens are put in as a mark, so that anything the cart writes to the box can be told from
    // what was there before.
    hint.changeProperties("nothing", 7, 7, -1, "nothing");
    struct Case {
        std::string_view what;
        double dy;
        double moveUD;
        std::string_view status;
    };
    // Each case breaks one condition: the first is beside the cart and not falling, the second is
    // above it but moving up, and the third falls into it while hurt.
    for (const Case& passing : {Case{"walks into its side", 25, 0, "Run"},
                                Case{"jumps up through it", -30, -10, "Jump"}, Case{"is hurt", -30, 10, "Hurt"}}) {
        SCOPED_TRACE(passing.what);
        hero().Status = passing.status;
        cart.hitChar({cart.x, cart.y + passing.dy, 0, passing.moveUD}, hero());
        EXPECT_NE(hero().Status, "enterBox");
        EXPECT_EQ(hint.propY, 7);
    }
    hero().Status = "Jump";
    // Now she is above the cart and falling, and being 30 off its middle still counts as the
    // mouth.
    cart.hitChar({cart.x + 30, cart.y - 30, 0, 10}, hero());
    EXPECT_EQ(hero().Status, "enterBox");
    EXPECT_EQ(hint.propX, 0);
    EXPECT_EQ(hint.propY, 30);
    // The cart leads into the vase game, which takes place on rail 4.
    EXPECT_TRUE(until([] { return Main::gameMode == "vase" && hero().onRail == 4; }, 300));
}

TEST_F(Hub, TillyOpensTheShopAtOnceOnceTheIceCreamIsSignedFor) {
    startWith(R"(,"talkToIceCream":true)", "Villa0-b", 1);
    staticInteractObjects& tilly = *staticInteractObjects::findByName("assistant");
    EXPECT_FALSE(staticInteractObjects::findByName("PortalBox"));
    // One touch without any key does it all: flags, bubble, cart, rock, pose and hint box.
    tilly.hitChar({tilly.x, tilly.y, 0, 0}, hero());
    EXPECT_TRUE(Main::world4Progress.talkToAssist && Main::world4Progress.iceCreamShop);
    EXPECT_EQ(textBubbles::outID, 2);
    EXPECT_TRUE(staticInteractObjects::findByName("PortalBox"));
    EXPECT_FALSE(aWall::findByType("Rock"));
    EXPECT_EQ(tilly.currentFrameLabel(), "c");
    EXPECT_EQ(WarpBox::findBox(0)->propX, 5);
    EXPECT_EQ(WarpBox::findBox(0)->propY, 30);
    // Counted a tick later, because an object queued for removal stays in the registry until the
    // queue has been worked off.
    ticks(1);
    const auto byAction = [](std::string_view action) {
        return std::ranges::count_if(staticInteractObjects::InteractArray,
                                     [&](const auto& object) { return object->warpLevel == action; });
    };
    EXPECT_EQ(byAction("lockShift"), 0);
    EXPECT_EQ(byAction("triggerText"), 1);  // the one that asks her into the cart

    // Her idle round goes on from "c": she leaves it, goes back to the start and comes round to it again.
    const int shopPose = tilly.frameOfLabel("c");
    EXPECT_TRUE(until([&] { return tilly.currentFrame() == 1; }, 200));
    EXPECT_TRUE(until([&] { return tilly.currentFrame() == shopPose; }, 200));
}

// Pip's street: level at y = -250 up to x = 700, then down a slope to y = -50 at x = 1300.
class PipsStreet : public Hub {
protected:
    // Hides the wider version in Hub, as the level is the same for all tests of this street.
    void startWith(std::string_view flags) { Hub::startWith(flags, "Window", 0, "Custom"); }

    static staticInteractObjects& pip() { return *staticInteractObjects::findByName("cutieBob"); }
    static bool hasDoorWall() { return Main::AllEverything->child("walls0/doorWall") != nullptr; }
    static auto runBoxes() {
        return std::ranges::count_if(staticInteractObjects::InteractArray,
                                     [](const auto& object) { return object->warpLevel == "cueCutieRun"; });
    }
};

TEST_F(PipsStreet, PipTalksFromHerWindowToWhoStandsOnHerLeftSide) {
    // The base save says true for this flag, and the second mention turns it round.
    startWith(R"(,"cutieLeftWindow":false)");
    EXPECT_TRUE(hasDoorWall());
    EXPECT_EQ(runBoxes(), 1);
    EXPECT_EQ(Main::stageRoot->houseFront->alpha, 0);
    // At 50 she keeps silent however long the touch lasts, and at 49 she talks at once.
    for (int tick = 0; tick < 20; ++tick) {
        pip().hitChar({pip().x + 50, pip().y, 0, 0}, hero());
        ticks(1);
    }
    EXPECT_EQ(textBubbles::outID, -1);
    pip().hitChar({pip().x + 49, pip().y, 0, 0}, hero());
    EXPECT_EQ(textBubbles::outID, 0);
}

TEST_F(PipsStreet, OnceSheHasLeftTheWindowTheDoorIsOpenAndSheIsSilent) {
    startWith(R"(,"cutieIsGone":true)");
    EXPECT_FALSE(hasDoorWall());
    EXPECT_EQ(runBoxes(), 0);
    // The contact is right on top of her, so the silence comes from the flag and not from the
    // distance.
    pip().hitChar({pip().x, pip().y, 0, 0}, hero());
    EXPECT_EQ(textBubbles::outID, -1);
}

TEST_F(PipsStreet, SheRunsDownTheStreetOnItsGroundAndIsGoneOnce) {
    startWith(R"(,"cutieIsGone":false)");
    // The street is at -250 here and up is negative, so she starts 90 units below its surface. The
    // reference lets her be read after she has left the stage.
    const Ref<cutieRun> girl = make<cutieRun>(600, -160, 0);
    ticks(1);
    EXPECT_EQ(girl->y, -250);  // from inside the ground up onto it
    ASSERT_TRUE(until([&] { return girl->x >= 1000; }, 200));
    // The slope drops 200 over 600 units, a third of a unit for each one: at x = 1000 she should
    // be at -150.
    EXPECT_NEAR(girl->y, -250 + (girl->x - 700) / 3, 1.5);
    EXPECT_EQ(girl->part("head").currentFrameLabel(), "forwardWindHair");

    int saves = 0;
    ASSERT_TRUE(until(
        [&] {
            // Counts the ticks on which the flag is already set while she is still on stage. More
            // than one would mean that she lingers after she was saved as gone.
            saves += Main::world4Progress.cutieIsGone && girl->parent() != nullptr;
            return girl->parent() == nullptr;
        },
        200));
    EXPECT_TRUE(Main::world4Progress.cutieIsGone);
    EXPECT_GE(girl->x, 1220);
    // She goes on the first step that takes her to 1220 or beyond, and a step is shorter than 8.
    EXPECT_LT(girl->x, 1220 + 8);
    EXPECT_LE(saves, 1);
}

}  // namespace
}  // namespace inkstride
