/*
 * Plays the opening window scene and the tear that brings a pen, and checks what each leaves
 * behind. openAt() writes a small copy of the room and enters it through the chosen door: door 1
 * plays the scene, door 0 leaves it unplayed. The helpers then find the scene by name, collect its
 * pictures from a background layer and tick until it is gone. Two further tests go through
 * launch() to check which door the game itself picks, and the last one builds its own level around
 * the tear.
 */
#include "gpu/gpu_backgrounds.h"
#include "objects/story/space_tear.h"
#include "runtime/sprites/image.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class Scenes : public GameOnTestLevels {
protected:
    // The start of the game: a window over the bed, door 1 dropping her onto it.
    void openAt(int door, const std::string& extra = {}) {
        const std::string doors =
            TestLevel::door(0, 700) +
            TestLevel::placer("Door", 233, 0, R"("ID":1,"warpLevel":"Elsewhere","warpDoor":0,"quickDrop":true)");
        write("World 4", "Menus0-a",
              {.placers = doors + TestLevel::placer("windowCutscene", 233, -118) + extra,
               .markers = TestLevel::bounds(-400, 1400, -800, 300)});
        start("Menus0-a", door);
    }

    static staticInteractObjects* scene() { return staticInteractObjects::findByName("windowCutscene"); }

    // The scene's pictures lie at its own position less 400 and 300, here (-167, -418), and an
    // exact match on both coordinates tells them from the layer's other children. The Refs keep
    // them alive after the scene drops them, so a test can still read their parent and texture.
    static std::vector<Ref<gpu::Image>> pictures() {
        std::vector<Ref<gpu::Image>> found;
        const gpu::Sprite& layer = *GpuBackgrounds::BackgroundObjArray[0];
        for (int i = 0; i < layer.numChildren(); ++i) {
            auto* image = dynamic_cast<gpu::Image*>(layer.getChildAt(i));
            if (image && image->x == 233 - 400 && image->y == -118 - 300) found.emplace_back(image);
        }
        return found;
    }

    // Ticks until the scene hands the camera back to the players.
    static int ticksToTheEnd() {
        // The scene is looked up again before each tick, because a kept pointer would not outlast
        // its removal. The cap ends the loop if the scene never finishes, so a result of 2000
        // means it did not end in time.
        int count = 0;
        while (scene() && count < 2000) {
            ticks(1);
            ++count;
        }
        return count;
    }
};

TEST_F(Scenes, TheWindowSceneHandsOverAndLetsGoOfItsPictures) {
    openAt(1);
    ASSERT_TRUE(scene());
    EXPECT_TRUE(scene()->parent());
    const std::vector<Ref<gpu::Image>> shown = pictures();
    ASSERT_EQ(shown.size(), 2U) << "the dark of the room and the light of a flash";

    const int took = ticksToTheEnd();
    EXPECT_GT(took, 400) << "the camera drifts in at 0.04 a tick";
    EXPECT_LT(took, 2000);
    EXPECT_EQ(hero().zOffset, 75);
    EXPECT_EQ(Main::toCameraShiftRatio, 0);
    for (const Ref<gpu::Image>& picture : shown) {
        EXPECT_FALSE(picture->parent());
        EXPECT_FALSE(picture->texture) << "its texture is released when the scene ends";
    }
}

TEST_F(Scenes, ACardPlacedHiddenUnderTheBedStaysShutAfterTheWindowScene) {
    openAt(1, TestLevel::placer("tutorialIcon", 233, -40, R"("frame":1,"hide":true)"));
    ticksToTheEnd();
    ticks(60);
    EXPECT_EQ(Main::pauseStatus, "nothing") << "she sits on it";
    // She leaves the card at 233, returns to it and leaves again, since stepping back onto it is
    // another chance for it to open.
    for (const double x : {150.0, 233.0, 320.0}) {
        hero().x = x;
        ticks(10);
        EXPECT_EQ(Main::pauseStatus, "nothing") << "at " << x;
    }
}

TEST_F(Scenes, HoldingUpHurriesTheWindowScene) {
    openAt(1);
    const int alone = ticksToTheEnd();
    // The first run removed the scene, so the level is entered again by door 1 to get a new one.
    goTo("World 4", "Menus0-a", 1);
    down("Up");
    const int hurried = ticksToTheEnd();
    up("Up");
    // More than twice as fast is required: if the scene takes 800 ticks alone, it must take fewer
    // than 400 with Up held.
    EXPECT_LT(hurried * 2, alone);
}

TEST_F(Scenes, ThroughAnyOtherDoorTheWindowStaysDark) {
    openAt(0);
    ASSERT_TRUE(scene());
    EXPECT_FALSE(scene()->parent());
    EXPECT_TRUE(pictures().empty());
    ticks(30);
    EXPECT_EQ(scene()->currentFrame(), 1) << "it has no step";
    EXPECT_NE(hero().zOffset, 75);
}

TEST_F(Scenes, ANewGameOpensOnTheRainyWindow) {
    // No save is written first, so this is a new game, which must arrive by door 1, the door that
    // plays the scene.
    launch();
    ASSERT_TRUE(untilIn("Menus0-a"));
    EXPECT_EQ(Main::DoorLoaded, 1);
    ASSERT_TRUE(scene());
    EXPECT_TRUE(scene()->parent());
    EXPECT_EQ(hero().Status, "SitIntro");
}

TEST_F(Scenes, AfterARestartHerRoomIsQuiet) {
    // The save has to exist before launch(), which takes the level and door from it. Door 0 is the
    // one that leaves the scene unplayed.
    writeSave(R"({"settings": {"loadit": "Menus0-a", "doorit": 0, "dirit": "World 4"}})");
    launch();
    ASSERT_TRUE(untilIn("Menus0-a"));
    ASSERT_TRUE(scene()) << "the opening stays in her room";
    EXPECT_FALSE(scene()->parent());
    ticks(30);
    EXPECT_NE(hero().Status, "SitIntro");
}

// The tear plays once the cat platform says so; the pen it brings lands by its `pen` child.
TEST_F(Scenes, TheTearDropsThePenOnlyForAHeroWithoutOne) {
    play({.placers = TestLevel::door(0, 400) + TestLevel::placer("spaceTear", 1200, -300) +
                     TestLevel::placer("PenPickup", 2000, -40)});
    // The pass without a pen uses the level as first loaded. The second pass loads it again, which
    // puts the tear back on frame 1 and the pen back at 2000.
    for (const bool owned : {false, true}) {
        if (owned) {
            Char::givePens();
            goTo("Custom", "Custom0");
        } else {
            Char::takePens();
        }
        // Looked up after goTo(), because loading the level replaces the objects of the pass
        // before.
        auto* tear = dynamic_cast<spaceTear*>(staticInteractObjects::findByName("spaceTear"));
        const staticInteractObjects* pen = staticInteractObjects::findByName("PenPickup");
        ASSERT_TRUE(tear && pen);
        ticks(10);
        EXPECT_EQ(tear->currentFrame(), 1) << "it waits to be played";
        tear->playing = true;
        ASSERT_TRUE(until([&] { return tear->atLastFrame(); }, 400));
        const Clip& mark = tear->part("pen");
        // Comparing each result with `owned` pins both outcomes: without a pen the pickup moves
        // from 2000 to the mark's place, and with one it stays at 2000.
        EXPECT_EQ(pen->x == tear->x + mark.x, !owned) << owned;
        EXPECT_EQ(pen->x == 2000, owned) << owned;
    }
}

}  // namespace
}  // namespace inkstride
