/*
 * Tries out the ways from one level to another: doors, warp boxes, portals, fades, checkpoints and
 * the map icon. A test places objects in a running level, then either calls their hitChar and
 * InteractEnterFrame by hand, so that single steps can be counted, or holds keys and lets the game
 * tick until some state is reached. Warp boxes and the map icon do not change the level
 * themselves: they start a fade in Main::FadeClip, and the end of that fade writes Main::LoadIt.
 * Those two are static, and so are the checkpoint values, so the order of steps within a test
 * matters.
 */
#include "objects/checkpoint.h"
#include "objects/door_gpu.h"
#include "objects/fades.h"
#include "objects/map_icon.h"
#include "objects/object_test.h"
#include "objects/portal_gpu.h"
#include "objects/warp_box.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

using Doors = ObjectTest;

// Frames of the door's picture, to be compared with currentFrame().
constexpr int kIdle = 1;
constexpr int kLocked = 123;

TEST_F(Doors, HubDoorsUnlockWithProgress) {
    struct Case {
        std::string_view level, target;
        int progress, picture;
    };
    // Most rows sit on either side of a limit. From Menus0, Menus1 opens at progress 1 and Menus3
    // at 2. At progress 3, Menus1 lets her into Level3 but not Level4, and Menus3 into Level2 but
    // not Level3. LevelX is open even at 0.
    constexpr Case kCases[] = {
        {"Menus0", "Menus1", 0, kLocked}, {"Menus0", "Menus1", 1, kIdle},   {"Menus0", "Menus3", 1, kLocked},
        {"Menus0", "Menus3", 2, kIdle},   {"Menus1", "Level3", 3, kIdle},   {"Menus1", "Level4", 3, kLocked},
        {"Menus3", "Level2", 3, kIdle},   {"Menus3", "Level3", 3, kLocked}, {"Menus3", "LevelX", 0, kIdle},
    };
    begin();
    for (const Case& one : kCases) {
        SCOPED_TRACE(fmt::format("{} to {} at {}", one.level, one.target, one.progress));
        // Level and progress have to be set before the door is placed, because its picture is read
        // straight afterwards with no tick between.
        Main::LoadIt = one.level;
        Main::localSettings.W1RProgress = one.progress;
        const auto& door = placeGpu<DoorGpu>("Door", 0, 0, {{"ID", 4}, {"warpLevel", one.target}});
        EXPECT_EQ(door.currentFrame(), one.picture);
        EXPECT_EQ(door.disabled, one.picture == kLocked);
    }
    // The answer is the ID of the door that leads there, and every door in the loop was given 4.
    // None was given 2.
    EXPECT_EQ(DoorGpu::findLevelDoor("LevelX"), 4);
    EXPECT_EQ(DoorGpu::doorAt(2), nullptr);

    // The target is worked out while the door is being made: a saved 9 turns the word into Level6.
    Main::localSettings.W1RContProg = 9;
    EXPECT_EQ(placeGpu<DoorGpu>("Door", 0, 0, {{"warpLevel", "startorcontinue"}}).warpLevel, "Level6");
}

TEST_F(Doors, AVanishingDoorWaitsOutItsDelayThenOpensShutsAndGoes) {
    begin();
    auto& door = placeGpu<DoorGpu>("Door", 2000, 0, {{"ID", 1}, {"vanish", true}, {"delay", 10}});
    // A closed vanishing door is not among the meshes; openDoor puts it there at once, before the
    // delay has run.
    EXPECT_EQ(indexOf(GpuInteract::meshArray, &door), -1);
    door.openDoor();
    EXPECT_GE(indexOf(GpuInteract::meshArray, &door), 0);
    // 10 ticks of delay and 32 more until the pass-through picture shows.
    gpuTicks(10 + 32);
    EXPECT_EQ(door.currentFrame(), DoorGpu::kPassThroughPicture);
    gpuTicks(200);
    EXPECT_EQ(door.currentFrame(), 120);
    EXPECT_TRUE(door.disabled);
}

TEST_F(Doors, EntryWantsTheHeroOnTheGroundAtTheDoorsBaseAndTheDoorAtRest) {
    struct Case {
        double feet;  // below the door's base
        bool onGround;
        int picture;
        bool enters;
    };
    // The limit is 20 units either way, itself included: 20 and -20 enter, 21 and -21 do not.
    // Picture 10 is a door in motion and refuses her, while 126 counts as being at rest just like
    // the idle picture.
    constexpr Case kCases[] = {
        {0, true, kIdle, true},    {20, true, kIdle, true},  {-20, true, kIdle, true}, {21, true, kIdle, false},
        {-21, true, kIdle, false}, {0, false, kIdle, false}, {0, true, 10, false},     {0, true, 126, true},
    };
    begin();
    auto& door = placeGpu<DoorGpu>("Door", 2000, 0, {{"ID", 1}, {"warpLevel", "Custom1"}, {"warpDoor", 2}});
    Char& her = hero();
    her.fakeUpIsDown = true;
    for (const Case& one : kCases) {
        SCOPED_TRACE(fmt::format("feet {}, on ground {}, picture {}", one.feet, one.onGround, one.picture));
        // Cleared for each row, or the DoorIn of an earlier row would pass for an entry in this
        // one.
        her.gotoBuffer = "nothing";
        her.onGround = one.onGround;
        her.rotItems = 0;
        door.showFrame(one.picture);
        // The contact gives her middle, and her feet are isTall below it. Taking isTall off
        // therefore puts the feet exactly one.feet below door.y.
        door.hitChar({door.x, door.y + one.feet - her.isTall, 0, 0}, her);
        EXPECT_EQ(her.gotoBuffer == "DoorIn", one.enters);
    }
    EXPECT_EQ(her.LoadIt, "Custom1");
    EXPECT_EQ(her.DoorIt, 2);
}

TEST_F(Doors, TheFinishLineEndsARace) {
    TestLevel course;
    course.props = R"({"backgroundZs":[0,100],"LevelStatus":"Race"})";
    course.placers += TestLevel::door(1, 900, "finish");
    begin(course);
    // Placed once the race level is running, since it is the level's status that the door has to
    // pick up.
    EXPECT_TRUE(placeGpu<DoorGpu>("Door", 0, 0, {{"ID", 0}}).quickDrop);
    // Only Right is held: unlike an ordinary door, the finish takes her without Up.
    down("Right");
    EXPECT_TRUE(until([] { return Main::pauseStatus == "finishRace"; }));
}

TEST_F(Doors, TheLastOfTwoFinishersShutsTheFinishDoor) {
    Main::numPlayers = 2;
    TestLevel course;
    course.props = R"({"backgroundZs":[0,100],"LevelStatus":"Race"})";
    begin(course);
    auto& door = placeGpu<DoorGpu>("Door", 2000, 0, {{"ID", 1}, {"warpLevel", "finish"}});
    ASSERT_EQ(door.currentFrame(), 124);
    // The contact is all zeros although the door stands at x = 2000, so a finish door does not go
    // by where she is said to be.
    door.hitChar({}, hero(0));
    // The same hero again must not count as the second finisher, or the door would shut on a
    // player still running.
    door.hitChar({}, hero(0));
    EXPECT_EQ(door.charsFinished.size(), 1U);
    // The first finisher already ends the race; only the shutting of the door waits until both of
    // the 2 players are in.
    EXPECT_EQ(Main::pauseStatus, "finishRace");
    EXPECT_FALSE(door.disabled);
    door.hitChar({}, hero(1));
    EXPECT_EQ(door.charsFinished.size(), 2U);
    EXPECT_TRUE(door.disabled);
}

TEST_F(Doors, ABonusDoorLeadsToItsPrizeAndBackAndThenWearsATick) {
    TestLevel level;
    level.placers += TestLevel::door(1, 900, "bonus");
    // Both levels must be written before the start, as the door in one leads to the other.
    write("World 4", "Level1-b", level);
    TestLevel room;
    room.placers += TestLevel::placer("Pickup", 700, -40, R"("pickup":"test")");
    write("World 4", "Bonus1-b", room);
    start("Level1-b");
    // 125 is the bonus door with its prize still to be won, 126 the same door afterwards.
    EXPECT_EQ(DoorGpu::doorAt(1)->currentFrame(), 125);

    ASSERT_TRUE(untilStatus("Idle"));
    // Up is held all the way, so that she enters on reaching the door at 900 without having to be
    // stopped in front of it.
    down("Right");
    down("Up");
    ASSERT_TRUE(untilStatus("DoorIn"));
    // Released before the room opens, so that she does not arrive there with the keys still held.
    up("Right");
    up("Up");
    ASSERT_TRUE(untilIn("Bonus1-b"));
    down("Right");
    ASSERT_TRUE(untilStatus("Celebrate"));
    up("Right");
    EXPECT_NEAR(hero().x, 700, 60);
    // No key is held from here on: taking the prize is enough to send her back.
    ASSERT_TRUE(untilIn("Level1-b"));

    // The prize is saved as a y in the third place of the string, and she is wearing it on her
    // return.
    EXPECT_EQ(Main::localSettings.hasPantsString, "nny");
    EXPECT_EQ(hero().pantsN, 6);
    EXPECT_NEAR(hero().x, 900, 60);
    ticks(60);
    EXPECT_EQ(DoorGpu::doorAt(1)->currentFrame(), 126);
}

TEST_F(Doors, AnExitFiresOnlyWhenItsCentreLineIsCrossed) {
    begin();
    auto& square = place<WarpBox>("WarpBox", 1000, 0, {{"warpLevel", "Custom1"}});
    auto& tall = place<WarpBox>("WarpBox", 1000, 0, {{"warpLevel", "Custom1"}, {"scaleY", 3}});
    // This is the side she comes from. It stays at 990 for all the hits below, so only the new
    // position decides.
    hero().lastX = 990;
    // The unscaled box lets a sideways step from 990 to 1010 pass; only the tall one reacts to
    // that direction.
    square.hitChar({1010, 0}, hero());
    // Standing exactly on the line at 1000 is not yet a crossing; 1001 is.
    tall.hitChar({1000, 0}, hero());
    EXPECT_FALSE(Main::FadeClip);
    tall.hitChar({1001, 0}, hero());
    const staticInteractObjects* fade = Main::FadeClip;
    EXPECT_NE(fade, nullptr);
    // A second hit must not replace the running fade with a new one, which would start the fade
    // over.
    tall.hitChar({1001, 0}, hero());
    EXPECT_EQ(Main::FadeClip.get(), fade);
}

TEST_F(Doors, AGroupExitSpacesThePlayersAndLeavesOnceWithoutStragglers) {
    Main::numPlayers = 3;
    begin();
    auto& exit = place<WarpBox>("WarpBox", 1000, 0, {{"warpLevel", "Custom1"}, {"scaleY", 3}, {"pairBox", true}});
    const auto cross = [&](int player) {
        hero(player).lastX = 990;
        exit.hitChar({1005, -25}, hero(player));
    };
    const auto wait = [&](int count) {
        // Only the exit is stepped, so the counts below are its own steps and the heroes stay
        // where they are.
        for (int tick = 0; tick < count; ++tick) exit.InteractEnterFrame();
    };
    cross(0);
    wait(40);
    cross(1);
    // She crosses 40 steps after the first player, but the gap handed on to the next level is 15.
    EXPECT_EQ(hero(1).myTransLevelOffsetDelay, 15);
    EXPECT_EQ(exit.propX, 2);
    EXPECT_EQ(exit.propY, 80);
    EXPECT_EQ(exit.propB, 15);
    // With propY at 80 the exit is still waiting after 80 steps. The 81st starts the fade, though
    // the third player has not crossed.
    wait(80);
    EXPECT_FALSE(Main::FadeClip);
    wait(1);
    const staticInteractObjects* fade = Main::FadeClip;
    EXPECT_NE(fade, nullptr);
    cross(2);
    EXPECT_EQ(Main::FadeClip.get(), fade);
}

TEST_F(Doors, PairedPortalsThrowTheHeroOutOfTheOtherOne) {
    begin();
    for (const std::string_view kind : {"PortalBox", "PortalTear"}) {
        SCOPED_TRACE(kind);
        // Read anew in each round, because the first one leaves her more than 700 further right.
        const double from = hero().x;
        placeGpu(kind, from, -100, {{"ID", 1}});
        placeGpu(kind, from + 500, -100, {{"ID", 1}});
        press("S", 30);
        ASSERT_TRUE(untilStatus("enterBox"));
        ASSERT_TRUE(until([&] { return hero().x > from + 400; }));
        down("Right");
        ASSERT_TRUE(until([&] { return hero().x > from + 700; }));
        up("Right");
        ASSERT_TRUE(untilStatus("Idle"));
        // Once she is out and idle, nothing may be left clipping her picture.
        EXPECT_EQ(hero().container->mask(), nullptr);
    }
}

TEST_F(Doors, ATumblingBoxThrowsHerOutTumblingUnlessSheIsCurledUp) {
    begin();
    for (const bool curled : {false, true}) {
        SCOPED_TRACE(curled);
        const double from = hero().x;
        // Each round gets an ID of its own, so that its boxes cannot pair up with those left from
        // the round before.
        const int pair = curled ? 3 : 2;
        placeGpu("PortalBox", from, -100, {{"ID", pair}});
        placeGpu("PortalBox", from + 500, -100, {{"ID", pair}, {"tumble", true}});
        press("S", 30);
        ASSERT_TRUE(untilStatus("enterBox"));
        // She is made small while inside the box, since it is her height on coming out that
        // decides between Roll and Hurt.
        if (curled) hero().setIsTall(12);
        ASSERT_TRUE(until([&] { return hero().Status != "enterBox"; }));
        EXPECT_EQ(hero().Status, curled ? "Roll" : "Hurt");
        if (!curled) {
            // She has to be back on her feet before S can send her into the next box.
            ASSERT_TRUE(untilStatus("Idle"));
        }
    }
}

TEST_F(Doors, ATriggerBoxHoldsHerUnseenAndTheLastOneLocksTheCamera) {
    begin();
    Portal& box = placeGpu<PortalGpu>("PortalTear", hero().x, -100, {{"Status", "trigger"}, {"stringVar", "EndGame"}});
    press("S", 30);
    ASSERT_TRUE(untilStatus("Disabled"));
    EXPECT_EQ(hero().alpha, 0);
    EXPECT_EQ(hero().moveUD, 0);
    EXPECT_EQ(Main::lockShiftX, toInt(box.centre().x));
    EXPECT_NEAR(Main::lockShiftZ, 88, 0.2) << "and the ending camera eases in from there";
}

TEST_F(Doors, ASeamlessArrivalGivesUpFittingHerToGroundOutOfReach) {
    TestLevel level;
    // The wall reaches from y = -5000 to -10, so at -2500 she has about 2500 units of it both
    // above and below her.
    level.layers = R"(<g data-name="walls0"><path d="M1000-5000H1100V-10H1000Z"/></g>)";
    begin(level);
    hero().onGround = true;
    Char::transOffsets(1050, -2500, 0, 0, 0, 0);
    EXPECT_EQ(hero().x, 1050);
    EXPECT_EQ(hero().y, -2500) << "buried deeper than the search goes, she is left where she came";
}

TEST_F(Doors, AFadeOutShowsItsLastFrameForOneTickAndThenHandsOverTheLevel) {
    write("Custom", "Custom1");
    begin();
    Main::FadeItOut("Custom1");
    // This reference keeps the clip alive after Main lets go of it, so that its parent can still
    // be checked at the end.
    const Ref<staticInteractObjects> fade = Main::FadeClip;
    ASSERT_TRUE(fade);
    const int frames = fade->totalFrames();
    ticks(1);
    EXPECT_EQ(fade->currentFrame(), 2);
    // One tick has brought it to frame 2, so frames - 2 more end exactly on the last frame, with
    // the old level still in LoadIt.
    ticks(frames - 2);
    EXPECT_EQ(fade->currentFrame(), frames);
    EXPECT_EQ(Main::LoadIt, "Custom0");
    ticks(1);
    EXPECT_EQ(Main::LoadIt, "Custom1");
    EXPECT_EQ(fade->parent(), nullptr);
    EXPECT_TRUE(untilIn("Custom1"));
}

TEST_F(Doors, AFadeOutHandsOnItsDoorAsGivenAndAFadeInLetsGoOfTheFadeClip) {
    begin();
    FadeOut& out = *make<FadeOut>("Custom1", -1);
    Main::showFade(&out);
    // Stepped by hand rather than by ticks, so that the play loop does not get to change the door
    // number before it is read.
    for (int step = 0; step < out.totalFrames(); ++step) out.InteractEnterFrame();
    EXPECT_EQ(Main::DoorIt, -1) << "the play loop turns it into door 0";
    EXPECT_FALSE(Main::FadeClip);

    FadeIn& in = *make<FadeIn>();
    // The clip shown is a fade-out, not the fade-in being stepped, and the end of the fade-in
    // clears it all the same.
    Main::showFade(make<FadeOut>("Custom1", 0));
    for (int step = 0; step < in.totalFrames(); ++step) in.InteractEnterFrame();
    EXPECT_FALSE(Main::FadeClip) << "a fade-in that ends lets the pause through";
}

TEST_F(Doors, TheCheckpointTouchedLastIsCurrentAndKeepsTheLastBriskFacing) {
    begin();
    auto& first = place<Checkpoint>("Checkpoint", 1000.4, -100, {{"scaleY", 2}, {"onRail", 1}});
    auto& second = place<Checkpoint>("Checkpoint", 2000, -100, {{"isTall", 30}});
    struct Touch {
        Checkpoint* at;
        double moveRL;
        int current, x, y, rail, facing;
    };
    // The second checkpoint restarts her at its y plus its isTall, -100 + 30 = -70. A speed of 1
    // leaves her facing as it was and 1.5 turns her, so the third row still has the -1 set at the
    // other checkpoint. The first row relies on her facing right to begin with.
    const Touch kTouches[] = {
        {&second, 0.5, 1, 2000, -70, 0, 1},  // too slow to turn her
        {&second, -1.5, 1, 2000, -70, 0, -1},
        {&first, 1, 0, 1000, 0, 1, -1},  // her own half height under it
        {&first, 4.9, 0, 1000, 0, 1, 1},
    };
    for (const Touch& touch : kTouches) {
        touch.at->hitChar({.moveRL = touch.moveRL}, hero());
        SCOPED_TRACE(touch.moveRL);
        EXPECT_EQ(Checkpoint::getcurrentCheckpoint(), touch.current);
        EXPECT_EQ(Checkpoint::checkpointX(), touch.x);
        EXPECT_EQ(Checkpoint::checkpointY(), touch.y);
        EXPECT_EQ(Checkpoint::checkpointRail(), touch.rail);
        EXPECT_EQ(Checkpoint::checkpointScaleX(), touch.facing);
    }
    second.hitChar({.moveRL = -2}, hero());
    Checkpoint::resetCheckpoints();
    EXPECT_EQ(Checkpoint::getcurrentCheckpoint(), -1);
    // IDs are counted from 0 again after the reset.
    EXPECT_EQ(place<Checkpoint>("Checkpoint", 0, 0).ID, 0);
    EXPECT_EQ(Checkpoint::checkpointScaleX(), -1) << "the facing outlives the list";
}

TEST_F(Doors, TheEndingsFadeHoldsUntilItIsSteppedOn) {
    begin();
    FadeOutTBC& fade = *make<FadeOutTBC>("Menus0-a", 0);
    for (int tick = 0; tick < 500; ++tick) fade.InteractEnterFrame();
    EXPECT_EQ(Main::LoadIt, "Custom0");
    // It stands still on its holding frame until something moves it on by hand; from there it runs
    // to its end by itself.
    fade.nextFrame();
    for (int tick = 0; tick < 500; ++tick) fade.InteractEnterFrame();
    EXPECT_EQ(Main::LoadIt, "Menus0-a");
}

TEST_F(Doors, TheMapIconWorksOncePatchedAndFadesOnItsEleventhStep) {
    begin();
    auto& icon = place<MapIcon>("MapIcon", 2000, 0, {{"select", 4}});
    EXPECT_TRUE(icon.getDisabled());
    icon.patch();
    icon.hitChar({}, hero());
    // The touch only starts a count. Ten steps pass without a fade, and the next one makes it.
    for (int step = 0; step < 10; ++step) icon.InteractEnterFrame();
    EXPECT_FALSE(Main::FadeClip);
    icon.InteractEnterFrame();
    // FadeClip is held as the base type, and the level and door are members of FadeOut.
    const auto* fade = dynamic_cast<FadeOut*>(Main::FadeClip.get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->LoadIt, "MapScreen");
    EXPECT_EQ(fade->DoorIt, 4);
    icon.hitChar({}, hero());
    for (int step = 0; step < 20; ++step) icon.InteractEnterFrame();
    EXPECT_EQ(Main::FadeClip.get(), fade) << "one touch, one fade";
    EXPECT_EQ(icon.scaleX, 0);
}

TEST_F(Doors, TheMapIconHopsTwiceAHundredTicksAfterItIsPatchedAndEvery91AfterThat) {
    begin();
    auto& icon = place<MapIcon>("MapIcon", 2000, 0);
    // A touch before patch must not switch the icon on.
    icon.hitChar({}, hero());
    EXPECT_TRUE(icon.getDisabled()) << "not yet on";
    icon.patch();
    const Clip& jump = icon.part("jump");
    std::vector<int> kicks;
    double highest = 0;
    double speed = 0;
    for (int tick = 1; tick <= 300; ++tick) {
        const double before = jump.y;
        icon.InteractEnterFrame();
        // Up is negative, so a kick is a sudden rise of more than 5 in one tick. The test on the
        // previous speed keeps the later ticks of the same rise from being counted again.
        if (jump.y - before < -5 && speed >= 0) kicks.push_back(tick);
        speed = jump.y - before;
        highest = std::min(highest, jump.y);
    }
    // The pair 100 and 112 comes back 91 ticks later as 191 and 203, and again as 282 and 294.
    EXPECT_EQ(kicks, (std::vector<int>{100, 112, 191, 203, 282, 294}));
    EXPECT_NEAR(highest, -31.5, 0.01);
    EXPECT_FALSE(icon.getDisabled());
}

}  // namespace
}  // namespace inkstride
