/*
 * Checks the invisible boxes that run a named action when something touches them. trigger() places
 * one with the action's name in "warpLevel", and touch() feeds it contacts directly, so actions
 * that count contacts can be tested to the exact number without ticks. The camera locks, the
 * walked teleport and the final sweep over the action tables run through real ticks instead, as
 * they depend on easing or on the game finding the contact itself.
 */
#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "objects/object_test.h"
#include "objects/triggers/trigger_action.h"
#include "physics/a_wall.h"

namespace inkstride {
namespace {

class Triggers : public ObjectTest {
protected:
    static WarpBox& trigger(std::string_view action, double x, Record properties = {}) {
        properties.set("warpLevel", action);
        return place<WarpBox>("TriggerBox", x, -100, std::move(properties));
    }

    static void touch(WarpBox& box, int contacts = 1, double offsetX = 0) {
        // No tick passes between contacts, so anything that changes with time stands still here
        // and only what the box counts moves on.
        for (int contact = 0; contact < contacts; ++contact) box.hitChar({box.x + offsetX, box.y}, hero());
    }

    // The creatures alive after that many more contacts.
    static std::size_t creaturesAfter(WarpBox& box, int contacts) {
        touch(box, contacts);
        return Baddies::BaddieArray.size();
    }

    static void removeFirstCreature() {
        // One tick runs after the removal, before the caller touches the box and counts again.
        Baddies::BaddieArray.front()->remove();
        ticks(1);
    }
};

TEST_F(Triggers, ACameraShiftWeakensTowardTheSidesOfItsBox) {
    begin();
    WarpBox& box = trigger("cameraShift", 2000, {{"scaleX", 6}, {"propX", 50}, {"propY", 0}});
    // With scaleX 6 the box reaches 300 to each side, and a contact right at that edge does
    // nothing. At 200 the ratio is 0.5 and at 50 it is 0, so a smaller ratio means a stronger
    // shift.
    touch(box, 1, 300);
    EXPECT_FALSE(Main::cameraShift);
    touch(box, 1, 200);
    EXPECT_NEAR(Main::toCameraShiftRatio, 0.5, 1e-9);
    touch(box, 1, 50);
    EXPECT_EQ(Main::toCameraShiftRatio, 0);
    EXPECT_EQ(Main::cameraShiftX, 2050);

    // The 50 given as propX is an offset from the box at 2000. The reset must leave the sum at
    // 2050 and not add the position a second time.
    WarpBox::resetCameras();
    EXPECT_EQ(box.propX, 2050);
}

TEST_F(Triggers, OnlyTheOwnerMovesALockThatHasTakenHold) {
    begin();
    WarpBox& first = trigger("lockShift", 2000, {{"scaleX", 8}, {"scaleY", 5}, {"propX", 0}, {"propY", 0}});
    WarpBox& free = trigger("lockShift", 2200, {{"scaleX", 8}, {"scaleY", 10}, {"propX", -20000}, {"propY", 0}});
    touch(first);
    // A ratio above 0 means the lock has taken hold, so a touch on the other box must leave the
    // target at 2000. Once it is back at 0, any box may claim it.
    Main::lockShiftRatio = 0.5;
    touch(free);
    EXPECT_EQ(Main::lockShiftX, 2000);

    Main::lockShiftRatio = 0;
    touch(free);
    // This value is passed on as it is, not added to the box's x as the 0 of the first box was.
    EXPECT_EQ(Main::lockShiftX, -20000);
    // The limits are the sides of the box itself: 2200 less and plus 400, for a scaleX of 8.
    EXPECT_EQ(Main::lockShiftMinX, 1800);
    EXPECT_EQ(Main::lockShiftMaxX, 2600);
    EXPECT_EQ(Main::lockShiftZ, -100 - Main::zOffset);
}

// The box she stands in holds the camera on a point further off than the reach at which unseen objects stop being
// touched, and lets it go once she is out of it.
TEST_F(Triggers, ALockHoldsTheCameraFarFromItsBoxUntilSheLeavesIt) {
    begin();
    Record lookFar{{"warpLevel", "lockShift"}, {"scaleX", 4}, {"scaleY", 4}, {"propX", 2400}, {"propY", 0}};
    WarpBox& box = place<WarpBox>("TriggerBox", hero().x, -100, std::move(lookFar));
    ticks(300);
    EXPECT_EQ(WarpBox::currentShiftID, box.ID);
    EXPECT_NEAR(Main::lockShiftRatio, 1, 1e-6);
    EXPECT_NEAR(Main::cameraX, box.x + 2400, 20);

    // The box is moved away from her instead of the other way round. 1000 is far more than its
    // half width of 200, so she is certainly outside, and updateCache() follows because the
    // position was changed by hand.
    box.x -= 1000;
    box.updateCache();
    ticks(300);
    EXPECT_EQ(Main::lockShiftRatio, 0);
    EXPECT_NEAR(Main::cameraX, hero().cameraX, 100);
}

// Put back in a room after a hurt, she stands in the same box: the lock that nobody owns eases off first, and the box
// takes it again only once it has let go, and then holds the same view.
TEST_F(Triggers, ALockLetsGoBeforeItIsTakenAgainWhenSheIsPutBack) {
    begin();
    Record lookFar{{"warpLevel", "lockShift"}, {"scaleX", 4}, {"scaleY", 4}, {"propX", 600}, {"propY", 0}};
    WarpBox& box = place<WarpBox>("TriggerBox", hero().x, -100, std::move(lookFar));
    ticks(300);
    const double heldX = Main::cameraX;
    Main::lockShiftBack();
    // Two ticks in, she still stands in the box, yet it must not have taken the lock back while
    // the old one is easing off.
    ticks(2);
    EXPECT_NE(WarpBox::currentShiftID, box.ID);
    // Keeps the lowest ratio seen before the box owns the lock again. Near 0 proves that the old
    // view was let go first. If the box never takes it, the loop ends at 600 and the check on the
    // owner fails.
    double least = 1;
    for (int tick = 0; tick < 600 && WarpBox::currentShiftID != box.ID; ++tick) {
        least = std::min(least, Main::lockShiftRatio);
        ticks(1);
    }
    EXPECT_LT(least, 0.05);
    ticks(300);
    EXPECT_EQ(WarpBox::currentShiftID, box.ID);
    EXPECT_NEAR(Main::cameraX, heldX, 20);
}

TEST_F(Triggers, ARoomSpawnerPacesItsWaveAndThenMeltsItsGate) {
    begin();
    WarpBox& room = trigger("roomSpawner", 2000, {{"propX", 2}, {"propY", 3}, {"propZ", 1}, {"propB", 1}});
    make<aWall>(record("aWall", 2500, -50, {{"status", "Gate"}, {"pair", 1}, {"ID", 2}}));
    aWall::pairBlocks();

    // Thirty contacts bring nothing and the next one brings the first creature. A hundred more
    // give only two, the most that live at once, although the wave has three.
    EXPECT_EQ(creaturesAfter(room, 30), 0U);
    EXPECT_EQ(creaturesAfter(room, 1), 1U);
    ASSERT_EQ(creaturesAfter(room, 100), 2U);

    for (int killed = 0; killed < 3; ++killed) {
        // Checked before each removal, so the gate must still stand when the third creature is
        // alive and may go only after the last is removed.
        EXPECT_NE(aWall::findByType("Gate"), nullptr);
        ASSERT_FALSE(Baddies::BaddieArray.empty());
        removeFirstCreature();
        touch(room, 10);
    }
    EXPECT_TRUE(Baddies::BaddieArray.empty());
    EXPECT_EQ(aWall::findByType("Gate"), nullptr);
}

TEST_F(Triggers, ADropBoxReplacesTheBlobsThatAreRemoved) {
    begin();
    WarpBox& blobs = trigger("dropBaddie", 2000, {{"scaleX", 30}, {"propX", 1}, {"propY", 2}, {"propZ", 3}});
    // propZ is the wait: three contacts pass and the fourth drops a blob. propY is the limit, so
    // twenty more contacts stop at two.
    EXPECT_EQ(creaturesAfter(blobs, 3), 0U);
    EXPECT_EQ(creaturesAfter(blobs, 1), 1U);
    ASSERT_EQ(creaturesAfter(blobs, 20), 2U);
    removeFirstCreature();
    // The removed blob makes room for one more, which comes after the same wait of four contacts.
    EXPECT_EQ(creaturesAfter(blobs, 4), 2U);

    // A kind it does not know counts its drops and makes nothing.
    WarpBox& unknown = trigger("dropBaddie", 2000, {{"scaleX", 30}, {"propX", 5}, {"propY", 1}, {"propZ", 0}});
    touch(unknown, 5);
    EXPECT_EQ(unknown.baddieCount, 0);
    EXPECT_EQ(Baddies::BaddieArray.size(), 2U);
}

TEST_F(Triggers, ATeleportCarriesTheHeroToTheBoxWithItsNumber) {
    begin();
    trigger("Teleport", 600, {{"warpDoor", 1}, {"scaleY", 3}});
    trigger("Teleport", 2000, {{"warpDoor", 1}, {"scaleY", 3}});
    // A box with another number, which must not be chosen as the way out.
    trigger("Teleport", 3000, {{"warpDoor", 2}, {"scaleY", 3}});
    down("Right");
    ASSERT_TRUE(until([] { return hero().x > 700; }));
    // She appears beside the box at 2000, a little past its centre, because the distance by which
    // she crossed the first box is carried over.
    EXPECT_NEAR(hero().x, 2010, 15);
}

TEST_F(Triggers, EnemiesRunTheActionsThatAreMeantForThem) {
    begin();
    WarpBox& from = trigger("Teleport", 3000, {{"warpDoor", 1}, {"scaleY", 3}});
    trigger("Teleport", 5000, {{"warpDoor", 1}, {"scaleY", 3}});
    WarpBox& rough = trigger("inTheRough", 3000, {{"propX", 7}});
    Baddies& enemy = *spawnEnemy({{"ItIs", "Baddie1"}, {"x", 2990}, {"y", -100}});
    // With the last position at 2990 and the contact at 3010, the enemy has crossed the centre at
    // 3000. It comes out 10 past the other box, at 5010.
    enemy.lastX = 2990;
    from.hitBaddie({3010, -100}, enemy);
    EXPECT_EQ(enemy.x, 5010);
    rough.hitBaddie({3010, -100}, enemy);
    EXPECT_EQ(enemy.inTheRough, 7);
}

TEST_F(Triggers, CountersRunByContactAndOneShotActionsLatch) {
    begin();
    WarpBox& banner = trigger("shoutPopup", 2000, {{"propX", 30}, {"propY", 0}, {"stringVar", "RUN"}});
    // With propX 30, thirty contacts are still not enough and the next one sets it off.
    touch(banner, 30);
    EXPECT_FALSE(banner.triggered);
    touch(banner);
    EXPECT_TRUE(banner.triggered);

    WarpBox& hint = trigger("checkTutorial", 2000, {{"stringVar", "spinner"}});
    // The hint keeps its propX at 3 through 400 contacts, and the one after that clears it to 0.
    touch(hint, 400);
    EXPECT_EQ(hint.propX, 3);
    touch(hint);
    EXPECT_EQ(hint.propX, 0);

    // An unset counter counts as reached.
    touch(trigger("forceThumb", 2000));
    EXPECT_EQ(hero().gotoBuffer, "Celebrate");

    WarpBox& box = trigger("getColor", 2000);
    // The action can be replaced after placement, and the new one is used from the next contact.
    box.changeProperties("saveProgress", -1, -1, -1, "catIsDown");
    touch(box);
    // Reads the flag and clears it in one step. The second contact must leave it cleared, which
    // shows that the box saves only once.
    EXPECT_TRUE(std::exchange(Main::world4Progress.catIsDown, false));
    touch(box);
    EXPECT_FALSE(Main::world4Progress.catIsDown);
}

TEST_F(Triggers, AnUnknownActionIsReportedAndASwitchBoxIsInert) {
    begin();
    WarpBox& tea = trigger("makeTea", 2000);
    // Taken after the box is placed, since the unknown name is reported then. Five contacts must
    // not add to the log, or a hero standing in such a box would flood it.
    const auto reported = loggedErrors().size();
    touch(tea, 5);
    EXPECT_EQ(loggedErrors().size(), reported);
    EXPECT_EQ(loggedErrors().back(), "Custom0: the trigger box at (2000, -100) has the unknown action \"makeTea\"");
    tea.changeProperties("brewTea");
    EXPECT_EQ(loggedErrors().back(), "Custom0: the trigger box at (2000, -100) has the unknown action \"brewTea\"");
    // Its name and number look like a request for four players, but a SwitchBox must not act on
    // it.
    touch(place<WarpBox>("SwitchBox", 2000, 0, {{"warpLevel", "numPlayers"}, {"warpDoor", 4}}));
    EXPECT_EQ(Main::numPlayers, 1);
}

// No bubbles, partners, gates or house: a level that lacks them must go on running.
TEST_F(Triggers, EveryActionCopesWithoutTheObjectsItTalksTo) {
    begin();
    // Walking the tables themselves means that an action added to one of them is covered here
    // without a new test.
    for (const auto group :
         {cameraActions, playerActions, creatureActions, messageActions, worldActions, storyActions}) {
        for (const TriggerAction& action : group()) {
            SCOPED_TRACE(action.name);
            WarpBox& box =
                trigger(action.name, hero().x + 5, {{"scaleX", 8}, {"scaleY", 5}, {"propX", 1}, {"propY", 1}});
            ticks(20);
            box.queueRemoval();
            // A NaN or an infinity in any of these values also spoils the sum, so one check covers
            // them all.
            EXPECT_TRUE(std::isfinite(hero().x + hero().y + Main::cameraX + Main::cameraY + Main::cameraZ));
            // Loading the level again gives the next action a fresh start, without what this one
            // left behind.
            goTo("Custom", "Custom0");
            ticks(30);
        }
    }
}

}  // namespace
}  // namespace inkstride
