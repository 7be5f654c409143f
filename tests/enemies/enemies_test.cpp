/*
 * Checks the rules that enemies share and those of single kinds: strength by size, hooks at death,
 * targeting, blows, shells, the volleyball match and the bowling ball. A test puts a creature into
 * the Arena, forces the situation by writing its fields or its state, and advances an exact number
 * of ticks before reading the result. Many of the results live in shared state such as Main's
 * progress, the lists of sprites and the hero, so loops clear the creatures, and reset the flags
 * they set, between rows. Where timing is the rule, the tick before the change is checked as well
 * as the change.
 */
#include <algorithm>

#include "enemies/arena.h"
#include "enemies/snail_shell.h"
#include "enemies/volleyball.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "objects/spawner.h"
#include "runtime/core/lists.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Enemies = Arena;

// Counts the calls of the kill hook. It is an Object as well as a Spawner so that it can be made
// and held by a Ref like the game's own.
struct CountingSpawner : Object, Spawner {
    void onKilled() override { ++calls; }
    int calls = 0;
};

TEST_F(Enemies, ABlobsStrengthFollowsItsSize) {
    struct Row {
        double size;
        int mass, health;
        double power, speed;
        unsigned launchThresh;
    };
    // The mass grows with the square of the size: 30 * 25 = 750 at size 5, and 30 * 0.25 = 7.5,
    // cut to 7, at 0.5. launchThresh goes the same way, from 18 to 450. Health does so between 0.5
    // and 1, but is 500 at size 5 where the square would give 1000.
    for (const Row& row : {Row{0.5, 7, 10, 1, 8, 4}, Row{1, 30, 40, 1.5, 6, 18}, Row{5, 750, 500, 2.5, 2, 450}}) {
        const Ref<Baddies> blob = put("Baddie1", 2000, 0, {{"scaleY", row.size}});
        EXPECT_EQ(std::tuple(blob->mass, blob->health, blob->power, blob->maxRL, blob->launchThresh),
                  std::tuple(row.mass, row.health, row.power, row.speed, row.launchThresh));
        // All rows are put at height 0 and end up at about -8, -16 and -80.
        EXPECT_NEAR(blob->y, -16 * row.size, 1.01) << "raised out of the ground";
    }
}

// knockback stands for a property that a kind has no use for. It must still arrive on the creature
// with the value from its record.
TEST_F(Enemies, TheKindsThatTakeEveryPropertyTakeOneThatTheyDoNotRead) {
    for (const std::string_view kind : {"Boss1", "Boss2", "FinalBossW4", "Baddie1", "InkFloat", "Bat", "Ninja",
                                        "JumpPad", "Volleyball", "SnailShell", "InkBall", "InkFly", "Spider"}) {
        const Ref<Baddies> enemy = put(kind, 1500, -100, {{"knockback", 2.5}});
        EXPECT_EQ(enemy->knockback, 2.5) << kind;
        Baddies::clearAllBaddies();
    }
}

// Only moving platforms draw the picture in their placer: a pad that asks for it is still a plate on a spring.
TEST_F(Enemies, APadAlwaysShowsItsPlateAndSpring) {
    library().join(Package::fromText(R"(<svg xmlns="http://www.w3.org/2000/svg">
      <symbol id="ventPicture"><path fill="#534" d="M-120 0H120V30H-120Z"/></symbol></svg>)"));
    // The record both asks for its placer's picture and has one, so the pad has every reason to
    // draw it if it were allowed to.
    Placement& record = *make<Placement>(Record{
        {"ItIs", "JumpPad"}, {"x", hero().x + 400}, {"y", -30}, {"scaleX", 3}, {"thrust", 24}, {"usePlacerArt", true}});
    record.placerArt = library().create("ventPicture");
    const Ref<Baddies> pad = dynamic_cast<Baddies*>(createCreature(record));
    // A null result means that no such sprite is near the pad, so this fails if the plate was left
    // out.
    EXPECT_NE(GpuSmoke::checkByName("surfaceStamp", pad->x, pad->y, 300, 300, 0), nullptr);
    EXPECT_NE(GpuSmoke::checkByName("springStamp", pad->x, pad->y, 300, 300, 0), nullptr);
    Baddies::clearAllBaddies();
}

// Covers each hook of a removal in one run: the spawner's call, the count of its gate and a named
// onKilled. One creature is removed twice, one with a gate stays alive, and one with a spawner is
// left for the teardown.
TEST_F(Enemies, KillHooksRunOnceAndNotAtTeardown) {
    const Ref<CountingSpawner> spawner = make<CountingSpawner>();
    const Ref<Baddies> twice = put("Spider", 2000, -15, {}, spawner);
    put("Baddie1", 2000, -20, {{"gateID", 2}})->remove();
    put("Baddie1", 2100, -20, {{"gateID", 2}});
    // Gate 9 lies outside the five counters. It must be counted nowhere and disturb none of them.
    put("Baddie1", 2200, -20, {{"gateID", 9}})->remove();
    put("Baddie1", 2300, -20, {{"onKilled", "removeGate0"}})->remove();  // with no mayor to arrive
    put("InkFly", 2400, -20, {}, spawner);
    twice->remove();
    twice->remove();
    ticks(1);
    EXPECT_EQ(spawner->calls, 1);
    // Two blobs belong to gate 2, but just one of them was removed.
    EXPECT_EQ(Baddies::overGateCount, (std::array<unsigned, 5>{0, 0, 1, 0, 0}));
    EXPECT_TRUE(Main::world4Progress.defeatBigBad1);

    // The InkFly still has the spawner here. Clearing the level takes it away without counting as
    // a kill, so the number of calls stays at 1.
    Baddies::clearAllBaddies();
    EXPECT_EQ(spawner->calls, 1);
}

TEST_F(Enemies, AnEnemyMayOutliveItsSpawner) {
    // The test keeps no Ref to the spawner, so nothing here holds on to it when the blob is
    // removed later.
    const Ref<Baddies> blob = put("Baddie1", 2000, -20, {}, make<CountingSpawner>());
    frames(2);
    blob->remove();
    frames(2);
    EXPECT_FALSE(exists(blob));
}

TEST_F(Enemies, AWaitingEnemyHoldsNoSpriteAndIsNoTarget) {
    hero().x = 300;
    // Taken before the spider is put, so that the check at the end covers the sprites it gained
    // while awake.
    const std::size_t spritesBefore = GpuSmoke::smokesArray.size();
    const Ref<Baddies> spider = put("Spider", 600, -15);
    // No tick has run yet, so the spider still waits and the search must pass over it.
    EXPECT_FALSE(Baddies::findClosest(400, -25, 1, 0, 25, 400).found());
    ticks(2);
    EXPECT_EQ(Baddies::findClosest(400, -25, 1, 0, 25, 400).x, toInt(spider->x));
    // The third argument is the side to look towards. The spider is to the right of 400, so a
    // search to the left finds nothing.
    EXPECT_FALSE(Baddies::findClosest(400, -25, -1, 0, 25, 400).found());

    spider->x = 3000;
    ASSERT_TRUE(until([&] { return spider->Status == "Wait"; }));
    EXPECT_LE(GpuSmoke::smokesArray.size(), spritesBefore);
}

TEST_F(Enemies, AWeakBlowOnlyPushesAGroundedBlob) {
    const Ref<Baddies> blob = put("Baddie1", 2000, -40, {{"scaleY", 2}, {"autopilot", true}});
    ticks(30);
    ASSERT_TRUE(strike(*blob, 20));
    // Size 2 gives 40 * 4 = 160 health, and the blow of 20 leaves 140. It is below the
    // launchThresh of 18 * 4 = 72, so the blob keeps walking. The blow of 80 further down is above
    // it and knocks the blob into "Hit".
    EXPECT_EQ(std::tuple(blob->Status, blob->health, blob->hitPause, hero().hitPause), std::tuple("Walk", 140, 8u, 4u));
    EXPECT_TRUE(blob->showHealthBar);
    strike(*blob, 80);
    EXPECT_EQ(blob->Status, "Hit");
}

TEST_F(Enemies, ATemporaryBlobSinksForGoodAndABigOneComesBack) {
    const Ref<Baddies> passing = put("Baddie1", 2000, -20, {{"lifetimeN", 20}, {"temporary", true}});
    const Ref<Baddies> big = put("Baddie1XL", 3000, -100, {{"scaleY", 5}, {"autopilot", true}});
    // The blow must be heavy enough to send the big blob under. It then has to pass through
    // "unSink" to "Idle" again, and not vanish like the temporary one.
    big->hurtBaddie(101);
    ASSERT_TRUE(until([&] { return big->Status == "unSink"; }));
    ASSERT_TRUE(until([&] { return big->Status == "Idle"; }));
    // The next retreat takes at least 80 more damage, so it can't sink again at the first touch
    // after coming back.
    EXPECT_LE(big->retreatThresh, big->health - 80);
    EXPECT_FALSE(exists(passing));
}

TEST_F(Enemies, NoneIsLeftStuckByALevelBlow) {
    const Ref<Baddies> ninja = put("Ninja", 800, -15);
    const Ref<Baddies> fly = put("InkFly", 800, -200);
    ticks(1);
    for (Baddies* enemy : {ninja.get(), fly.get()}) {
        // A "Hit" with no vertical speed has no fall to end it, so both enemies need another way
        // out of the state.
        enemy->moveUD = 0;
        enemy->ChangeFrame("Hit");
    }
    ticks(1);
    EXPECT_EQ(std::tuple(ninja->Status, fly->Status), std::tuple("Stunned", "Idle"));
    ticks(2);
    EXPECT_EQ(fly->Status, "Fly");
    // The sum is finite only if both numbers are, so one check catches a NaN or an infinity in
    // either.
    for (const GpuSmoke* sprite : GpuSmoke::smokesArray) EXPECT_TRUE(std::isfinite(sprite->x + sprite->scaleX));
    EXPECT_TRUE(until([&] { return ninja->Status == "Jump"; }));
}

TEST_F(Enemies, ARollingMouseBowlsASpiderOver) {
    const Ref<Baddies> spider = put("Spider", 850, -15, {{"freeze", true}});
    const Ref<Baddies> mouse = put("Mouse", 700, -20);
    ticks(2);
    // A stunned mouse in "Roll" moving right at 14 has 150 to cover to the spider. The spider must
    // then be thrown the same way, hence the positive moveRL.
    mouse->stunN = 100;
    mouse->moveRL = 14;
    mouse->ChangeFrame("Roll");
    EXPECT_TRUE(until([&] { return spider->Status == "deadJump"; }, 120));
    EXPECT_GT(spider->moveRL, 0);
}

TEST_F(Enemies, ARemovedBirdLeavesNoPicture) {
    const Ref<Baddies> bird = put("Bird", 700, -200);
    ticks(2);
    // Relies on the bird's picture being the newest entry. Seeing it visible first makes the later
    // check prove a change. The entry stays in the list after the removal and is just hidden.
    ASSERT_TRUE(GpuTemporary::TempArray.back()->visible);
    bird->remove();
    ticks(1);
    EXPECT_FALSE(GpuTemporary::TempArray.back()->visible);
}

TEST_F(Enemies, AShellRemembersBlowsAndReturnsToItsPlace) {
    // keepShellX differs from the ball's own x so that the two can be told apart: the blow is
    // remembered at 750, while the ball goes back to 600.
    const Ref<Baddies> ball = put("SnailShell", 600, -15, {{"keepShellX", 750}, {"keepShellY", -15}});
    ticks(2);
    ball->inPlay = false;
    strike(*ball, 30);
    ball->ChangeFrame("Hit");
    // A blow of 30 leaves the health at 10000, brings the shell back into play, and "Hit" passes
    // into "Roll" without a tick in between.
    EXPECT_EQ(std::tuple(ball->Status, ball->health, ball->inPlay), std::tuple("Roll", 10000, true));
    EXPECT_EQ(dynamic_cast<SnailShell&>(*ball).hitAtX, 750);
    ball->y = 900;
    ASSERT_TRUE(until([&] { return ball->y < 0; }, 60));
    EXPECT_EQ(ball->x, 600);
}

// The view never goes below the level's lower bound, so a shell that falls past it and is found out of view before
// it has fallen out of the level would sleep where nothing can wake it: it falls on to be put back instead.
TEST_F(Enemies, AShellFallingIntoAPitIsPutBackRatherThanSleepingThere) {
    const Ref<Baddies> ball = put("SnailShell", 600, -15);
    ASSERT_TRUE(until([&] { return ball->Status == "Roll" && ball->onGround; }, 60));
    ball->y = collision::MaxY + 200;
    ball->moveRL = ball->moveUD = 0;
    // Makes the range check due on the next tick, while the shell is out of view but has not yet
    // fallen out of the level.
    ball->tilRangeCheck = 1;
    ASSERT_FALSE(ball->inRange());
    ASSERT_TRUE(until([&] { return ball->y < 0; }, 120)) << ball->Status << " at " << ball->y;
    EXPECT_EQ(std::tuple(ball->x, ball->Status), std::tuple(600, "Roll"));
}

// The hoops take only a struck shell: every new run into it, and every kick, strikes it again; only the same
// contact held does not.
TEST_F(Enemies, EveryRunIntoTheShellStrikesItAnew) {
    const Ref<Baddies> ball = put("SnailShell", 600, -15);
    ASSERT_TRUE(until([&] { return ball->Status == "Roll" && ball->onGround; }, 60));
    Char& her = hero();
    // Sets up the same contact each time: she is 25 to the left of the ball, moving right at 10,
    // and the ball is at rest. No tick runs between the calls, so what differs from one to the
    // next is her status, her height and what the ball remembers of the last contact.
    const auto runInto = [&](std::string_view status, double offsetY = 0) {
        her.Status = status;
        her.gotoBuffer = "nothing";
        her.wantRL = 1;
        her.moveRL = her.fakeRL = 10;
        her.Jumper = 0;
        her.wallAngle = 0;
        her.x = 600 - 25;
        her.y = ball->y + offsetY;
        her.charClip->gotoFrame(1);
        ball->x = 600;
        ball->moveRL = ball->moveUD = 0;
        return std::string(ball->baddieHitChar(&her));
    };
    // "Run" comes again after "Kick" to show that an earlier strike of the same sort doesn't block
    // a new one.
    for (const std::string_view status : {"Run", "Kick", "Run"}) {
        ball->inPlay = false;
        EXPECT_EQ(runInto(status), "Hit") << status;
        EXPECT_TRUE(ball->inPlay) << status;
        EXPECT_EQ(dynamic_cast<SnailShell&>(*ball).hitAtX, 600);
        ball->inPlay = false;
        EXPECT_EQ(runInto(status), "Wait") << "the same contact, held";
        EXPECT_FALSE(ball->inPlay);
        // Being 200 lower she no longer touches the ball. That ends the contact, so the next row
        // counts as a new run into it.
        EXPECT_EQ(runInto(status, 200), "nothing") << "she lets go of it";
    }
}

TEST_F(Enemies, TheRoughBrakesARollingShell) {
    struct Row {
        int rough;
        double speed, after, bounce;
    };
    // On the ground in the rough: less 0.2, then 5 % off. Elsewhere: less 0.1, and only above 2. The floor itself
    // adds a trace of slope.
    for (const Row& row : {Row{1, 10, (10 - 0.2) * 0.95, 0.4}, Row{1, -1, -(1 - 0.2) * 0.95, 0.4}, Row{0, 10, 9.9, 0.8},
                           Row{0, 1.5, 1.5, 0.8}}) {
        const Ref<Baddies> ball = put("SnailShell", 600, -15);
        ASSERT_TRUE(until([&] { return ball->Status == "Roll" && ball->onGround; }, 60));
        ball->moveRL = row.speed;
        // The mark lasts for one tick: it is used up and must read 0 afterwards, while bounce
        // shows which ground was applied.
        ball->inTheRough = row.rough;
        ticks(1);
        // In the rough 10 becomes 9.8 * 0.95 = 9.31 and -1 becomes -0.76, so braking works towards
        // zero in both directions. Elsewhere 10 becomes 9.9 and 1.5 is left alone.
        EXPECT_NEAR(ball->moveRL, row.after, 0.01) << row.rough << " " << row.speed;
        EXPECT_EQ(std::tuple(ball->bounce, ball->inTheRough), std::tuple(row.bounce, 0));
        Baddies::clearAllBaddies();
    }
}

TEST_F(Enemies, AVolleyballMatchNeedsALeadOfTwo) {
    const Ref<Volleyball> ball = &dynamic_cast<Volleyball&>(*put("Volleyball", 0, 0));
    // Plays one rally. The ball is moved while it waits to be served, gets two ticks in flight to
    // note its side, and then touches the walls twice, of which one touch may score.
    const auto landAfterFlyingOver = [&](double x) {
        ASSERT_TRUE(until([&] { return ball->Status == "Fly"; }));
        ball->x = x;
        ASSERT_TRUE(until([&] { return ball->Status == "Roll"; }));
        ticks(2);
        for (int bounce = 0; bounce < 2; ++bounce) {
            ball->lastGround = "walls";
            ball->resetCombo();
        }
    };
    // 15 to 14 is a lead of one and the match goes on. The second rally makes it 16 to 14, and
    // that ends it.
    ball->scores = {14, 14};
    landAfterFlyingOver(1000);
    EXPECT_EQ(ball->scores, (std::array{15, 14}));
    EXPECT_EQ(Main::pauseStatus, "nothing");
    landAfterFlyingOver(1000);
    EXPECT_EQ(Main::pauseStatus, "finishSport");
}

// The point follows the side the ball last flew high over, not where it lands; the winner serves next.
TEST_F(Enemies, AVolleyballServesScoresOncePerRallyAndServesAgain) {
    const Ref<Volleyball> ball = &dynamic_cast<Volleyball&>(*put("Volleyball", 0, 0));
    EXPECT_EQ(std::tuple(ball->x, ball->y), std::tuple(-300, -300));
    // The first serve hangs for 60 ticks and starts upward on the 61st.
    ticks(60);
    EXPECT_EQ(ball->Status, "Fly");
    ticks(1);
    EXPECT_EQ(std::tuple(ball->Status, ball->moveUD), std::tuple("Roll", -10));
    // One tick high over the right settles who gets the point. The ball is then moved low to the
    // left, and the first score must still be the one that rises.
    ball->x = 200;
    ticks(1);
    ball->x = -200;
    ball->y = 100;
    ball->lastGround = "ground";  // a bounce on the ground layer scores nothing
    ball->resetCombo();
    EXPECT_EQ(ball->scores, (std::array{0, 0}));
    ball->lastGround = "walls";
    ball->resetCombo();
    ball->resetCombo();  // the rally is over: a second touch scores nothing
    EXPECT_EQ(ball->scores, (std::array{1, 0}));
    EXPECT_DOUBLE_EQ(ball->alpha, 0.5);
    // After a point the ball stays faded for 24 ticks and is set up again on the 25th. It is back
    // at -300 because the side that served first also won.
    ticks(24);
    EXPECT_EQ(ball->Status, "Roll");
    ticks(1);
    EXPECT_EQ(std::tuple(ball->Status, ball->x, ball->y, ball->alpha), std::tuple("Fly", -300, -300, 1.0));
    // Later serves are quicker than the first: 46 ticks in place of 61.
    ticks(45);
    EXPECT_EQ(ball->Status, "Fly");
    ticks(1);
    EXPECT_EQ(ball->Status, "Roll");
}

TEST_F(Enemies, OnlyAHeroRunningRightKicksTheBowlingBall) {
    struct Approach {
        std::string_view key;
        double from;
        bool kicks;
    };
    for (const Approach& row : {Approach{"Left", 640, false}, Approach{"", 600, false}, Approach{"Right", 600, true}}) {
        // The offset from her is from - 600, so the ball is 40 to her right in the "Left" row and
        // right on her in the other two. An empty key means that she stands still.
        const Ref<Baddies> ball = put("bowlingBall", hero().x + row.from - 600, -15);
        if (!row.key.empty()) down(row.key);
        ticks(20);
        if (!row.key.empty()) up(row.key);
        EXPECT_EQ(hero().superStill, row.kicks) << row.key;
        EXPECT_EQ(ball->Status, row.kicks ? "Roll" : "Wait") << row.key;
        Baddies::clearAllBaddies();
        // She was held by the kick, and with the ball gone nothing else would release her before
        // the next row.
        EXPECT_FALSE(hero().superStill) << "a level that goes frees her";
        ticks(30);
    }
}

TEST_F(Enemies, TheBowlingBallIsSetUpForARaceARunAndAReturn) {
    struct SetUp {
        std::string_view mode;
        bool bowled;
        double x, y;
        bool coverShown, crackShown, kickable;
    };
    const SetUp kSetUps[] = {
        {"Race", false, 0, 0, true, false, false},
        {"Normal", true, 7570, 115, false, true, false},
        {"Normal", false, 600, -15, true, false, true},
    };
    for (const SetUp& row : kSetUps) {
        // The mode matters while the ball is created and is set back at once. The flag
        // bowlingBalled stays as the row wants it until the end of the row.
        Main::LevelStatus = row.mode;
        Main::levelStates.bowlingBalled = row.bowled;
        // The ball adds its pictures to the end of the shared list, so the count beforehand is the
        // index of its first one. The cover and the crack follow in that order.
        const int first = countOf(GpuTemporary::TempArray);
        const Ref<Baddies> ball = put("bowlingBall", 600, -15);
        Main::LevelStatus = "Normal";
        EXPECT_EQ(std::pair(ball->x, ball->y), std::pair(row.x, row.y)) << row.mode << row.bowled;
        EXPECT_EQ(GpuTemporary::justGetWithN(first)->x, row.x);
        EXPECT_EQ(GpuTemporary::justGetWithN(first + 1)->visible, row.coverShown);
        EXPECT_EQ(GpuTemporary::justGetWithN(first + 2)->visible, row.crackShown);
        // In a race canBall is true and she still can't kick it, so this field alone doesn't
        // decide.
        EXPECT_EQ(ball->canBall, !row.bowled);

        ball->x = hero().x + 40;  // where she runs into it
        ball->y = -15;
        down("Right");
        ticks(10);
        up("Right");
        EXPECT_EQ(hero().superStill, row.kickable) << row.mode << row.bowled;
        Baddies::clearAllBaddies();
        Main::levelStates.bowlingBalled = false;
        ticks(30);
    }
}

TEST_F(Enemies, ABowlingBallThatFallsOutFreesThePlayersAndFallsSilent) {
    const Ref<Baddies> ball = put("bowlingBall", 600, -15);
    down("Right");
    ASSERT_TRUE(until([] { return hero().superStill; }));
    up("Right");
    // The channel is copied while the ball exists, so that the sound can still be asked about
    // after the ball is gone.
    const SoundChannel rolling = ball->currentSound;
    EXPECT_TRUE(rolling.isPlaying());
    ticks(12);
    ball->y = 900;
    EXPECT_TRUE(until([] { return !hero().superStill; }, 10));
    EXPECT_FALSE(exists(ball));
    EXPECT_FALSE(rolling.isPlaying());
    // Falling out of the level does not count as having bowled.
    EXPECT_FALSE(Main::levelStates.bowlingBalled);
}

}  // namespace
}  // namespace inkstride
