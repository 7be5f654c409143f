// What every kind of enemy inherits: states, the passes, removal, contact with the hero, damage and the shared states.
#include <algorithm>
#include <functional>

#include "enemies/arena.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "physics/a_wall.h"
#include "profile/achievements.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using EnemyBase = Arena;

// A bare enemy on a vector body whose states count their steps; `onStep` lets a test act from inside the AI pass.
class Probe : public Baddies {
public:
    // Two details matter to the tests below. The probe starts in "Idle", a state with a step, so
    // one left alone counts a step in each tick. Its contact handler is the standard one until a
    // test swaps currentHitChar. stunMax and healthMax are not set here, so a test that depends on
    // them sets its own value.
    explicit Probe(double atX = 1000, double atY = -100, int rail = 0) : Baddies(10, 10, rail) {
        ItIs = "Probe";
        moveTo(atX, atY);
        health = 100;
        currentHitChar = &Probe::standardHitChar;
        ChangeFrame("Idle");
    }

    int steps = 0;
    // Status as it stood when the hook ran, which shows whether the hook comes before or after the
    // new state is written.
    std::string statusSeenByHook;
    // Runs after the step is counted, so a callback sees a count that includes the current step.
    std::function<void()> onStep;

    int touched = 0;
    bool hidesWhenTouched = false;
    // Counts before it hides, so the touch that makes the probe hide is in the total as well.
    std::string_view countTouch(Char& /*hero*/) {
        ++touched;
        if (hidesWhenTouched) ChangeFrame("Wait");
        return "";
    }

    using Baddies::currentHitChar;
    // presetFields takes a Placement, so the record is wrapped in one, as if it came from a level.
    void preset(Record properties) { presetFields(*make<Placement>(std::move(properties))); }
    using Baddies::setAggressor;
    using Baddies::setFacing;

private:
    std::span<const State> states() const override {
        // The table is static because the returned span only points at it and would dangle over a
        // local array.
        static const State kStates[] = {{"Idle", &Probe::count}, {"Walk", &Probe::count}, {"Stunned", &Probe::count}};
        return kStates;
    }
    // Must read Status before the switch to "Walk", since ChangeFrame comes back through this
    // hook. During "Trip" the old state is still in place, so a probe tripped while idle records
    // "Idle" and ends in "Walk".
    void chooseCharInteract(std::string_view state) override {
        statusSeenByHook = Status;
        if (state == "Trip") ChangeFrame("Walk");
    }
    void count() {
        ++steps;
        if (onStep) onStep();
    }
};

// Returns a plain reference, which does not keep the probe alive. A test that reads a probe after
// its removal holds a Ref to it as well.
Probe& probe(double atX = 1000, double atY = -100, int rail = 0) {
    return *make<Probe>(atX, atY, rail);
}

TEST_F(EnemyBase, AStateNamesItsStepAndAHookThatChangesStateHasTheLastWord) {
    Probe& enemy = probe();
    ticks(2);
    EXPECT_EQ(enemy.steps, 2);

    // The hook calls ChangeFrame("Walk") from inside ChangeFrame("Trip"). The outer call must not
    // write "Trip" over that when it resumes.
    enemy.ChangeFrame("Trip");
    EXPECT_EQ(std::tuple(enemy.Status, enemy.statusSeenByHook), std::tuple("Walk", "Idle"));
    ticks(1);
    EXPECT_EQ(enemy.steps, 3) << "the step of the state it ended in runs";

    // An unknown name is still accepted as the Status. The count stays at the 3 reached above,
    // through three more ticks.
    enemy.ChangeFrame("Nowhere");
    ticks(3);
    EXPECT_EQ(std::tuple(enemy.Status, enemy.steps), std::tuple("Nowhere", 3)) << "a state without a step runs none";
}

TEST_F(EnemyBase, AStateWithoutAStepIsLoggedOnceForEachKindAndState) {
    // Compares the whole line, so both the kind and the state must match, and the count reveals
    // repeats.
    const auto lines = [](std::string_view state) {
        const std::string line = fmt::format("the Probe has no step for the state \"{}\"", state);
        return std::ranges::count(loggedErrors(), line);
    };
    Probe& enemy = probe();
    for (int again = 0; again < 3; ++again) {
        enemy.ChangeFrame("Nowhere");
        ticks(2);
        enemy.ChangeFrame("Idle");
    }
    // A second probe in the same state must add no line: with the three rounds above, "Nowhere" is
    // entered four times by two enemies and logged once.
    make<Probe>(2000)->ChangeFrame("Nowhere");
    enemy.ChangeFrame("Elsewhere");
    ticks(2);
    // No tick follows these two changes, so the zero counts below speak for the change of state
    // itself.
    enemy.ChangeFrame("Trip");
    enemy.ChangeFrame("Wait");
    EXPECT_EQ(std::tuple(lines("Nowhere"), lines("Elsewhere")), std::tuple(1, 1));
    EXPECT_EQ(std::tuple(lines("Trip"), lines("Wait"), lines("Idle")), std::tuple(0, 0, 0))
        << "a hook took it on, a waiting enemy takes no steps, and a state with a step is no fault";
}

TEST_F(EnemyBase, APassVisitsTheEnemiesAsTheyStoodWhenItBegan) {
    Probe& first = probe(1000);
    // On rail 1, unlike the other two, so that clearing that rail from inside the pass removes
    // this probe alone. The Ref keeps it readable afterwards.
    const Ref<Probe> doomed = &probe(1100, -100, 1);
    Probe* newcomer = nullptr;
    first.onStep = [&] {
        // The hook runs again in the second tick. Without this guard it would make another probe
        // and point newcomer at one that has not stepped yet.
        if (newcomer) return;
        newcomer = &probe(1200);
        Baddies::clearAllBaddiesOnRail(1);
    };
    ticks(1);
    ASSERT_NE(newcomer, nullptr);
    // The new probe has to wait for the next pass, and the removed one is skipped although it
    // stood in the list when the pass began.
    EXPECT_EQ(std::tuple(doomed->steps, newcomer->steps), std::tuple(0, 0));
    ticks(1);
    EXPECT_EQ(newcomer->steps, 1);
}

TEST_F(EnemyBase, APropertyNamedLikeAFieldSetsIt) {
    Probe& enemy = probe();
    // "float" is a C++ keyword, so that property lands in the field floating. A downTime of -5
    // ends as 0 because the field is unsigned, and a key that matches no field is passed over.
    enemy.preset({{"ItIs", "Probe"},
                  {"float", 12},
                  {"thrust", 30},
                  {"downTime", -5},
                  {"autopilot", true},
                  {"knockback", 2.5},
                  {"componentInspectorSetting", 1}});
    EXPECT_EQ(std::tuple(enemy.floating, enemy.thrust, enemy.downTime, enemy.autopilot, enemy.knockback),
              std::tuple(12, 30, 0u, true, 2.5));
}

TEST_F(EnemyBase, AGateMeltsWhenItsLastHolderGoes) {
    make<aWall>(*make<Placement>(Record{{"ItIs", "aWall"}, {"x", 2500}, {"y", -50}, {"status", "Gate"}, {"pair", 2}}));
    aWall::pairBlocks();
    std::vector<Ref<Baddies>> holders;
    holders.reserve(3);
    for (int i = 0; i < 3; ++i) holders.push_back(put("Baddie1", 1200 + 100 * i, -20, {{"gateID", 2}}));
    frames(2);
    for (const Ref<Baddies>& holder : holders) {
        // Checked before each removal, so the gate is seen standing with three, two and one
        // holders left. It may be gone only after the third.
        EXPECT_NE(aWall::findByType("Gate"), nullptr);
        holder->remove();
        ticks(1);
    }
    EXPECT_EQ(aWall::findByType("Gate"), nullptr);
}

TEST_F(EnemyBase, ARemovedEnemyStaysOutOfPlayWhateverStillLinksToIt) {
    const Ref<Probe> gone = &probe();
    gone->remove();
    ticks(1);
    // The Ref still reaches the removed probe, but a change of state must have no effect on it:
    // Status stays "Idle" and no step runs.
    gone->ChangeFrame("Walk");
    ticks(1);
    EXPECT_EQ(std::tuple(gone->Status, gone->steps), std::tuple("Idle", 0));
    EXPECT_FALSE(contains(Baddies::activeBaddieArray, gone.get()));
}

TEST_F(EnemyBase, DamageKeepsWholePointsAndOnlyTheKillingBlowCounts) {
    struct Row {
        // Fractions of the remaining health are dropped: 10 - 2.5 leaves 7, and 10 - 9.5 leaves 0,
        // which kills. A healthMax of 0 means no health bar, and a killing blow shows none either.
        // The last row starts dead, so its blow is no kill.
        int health, healthMax;
        double damage;
        int left;
        bool killed, bar;
    };
    for (const Row& row :
         {Row{10, 0, 2.5, 7, false, false}, Row{10, 10, 2.5, 7, false, true}, Row{10, 10, 10, 0, true, false},
          Row{10, 0, 9.5, 0, true, false}, Row{0, 0, 5, 0, false, false}}) {
        Probe& enemy = probe();
        enemy.health = row.health;
        enemy.healthMax = row.healthMax;
        // The session's total carries over from row to row, so each row checks the difference.
        const unsigned before = Main::baddiesSession;
        EXPECT_EQ(enemy.hurtBaddie(row.damage), row.killed) << row.health << " - " << row.damage;
        EXPECT_EQ(std::tuple(enemy.health, enemy.showHealthBar, Main::baddiesSession - before),
                  std::tuple(row.left, row.bar, row.killed ? 1u : 0u));
        // The second blow is dealt in each row, but its result matters just in those that ended at
        // 0.
        EXPECT_FALSE(enemy.hurtBaddie(1) && row.left == 0) << "a dead enemy takes no more";
    }
}

TEST_F(EnemyBase, ASwingThatHasStruckAlreadyPausesLessForEachFurtherVictim) {
    struct Row {
        bool struckAlready;
        // heroPause is what she has left before the blow. A first strike replaces it, so 9 becomes
        // 7. A further victim can lengthen it but not shorten it: 3.4 is cut to 3, which beats 2
        // but gives way to 9, and the enemy then takes the 9 too.
        unsigned heroPause, pause;
    };
    // A charge of 40 pauses for 40 x 0.15 + 1 ticks, or for 40 x 0.06 + 1 once the swing has struck.
    for (const Row& row : {Row{false, 9, 7}, Row{true, 2, 3}, Row{true, 9, 9}}) {
        Probe& enemy = probe();
        hero().justAttackHit = row.struckAlready;
        hero().hitPause = row.heroPause;
        ASSERT_TRUE(strike(enemy, 40));
        EXPECT_EQ(std::tuple(enemy.hitPause, hero().hitPause), std::tuple(row.pause, row.pause));
        // The charge is also the damage here: 100 - 40 leaves 60.
        EXPECT_EQ(std::tuple(enemy.Status, enemy.health, enemy.combo), std::tuple("Hit", 60, 1u));
    }
}

TEST_F(EnemyBase, AnInkShotHitsOnlyWhenItReachesTheNearEdge) {
    struct Row {
        // shotRL is the signed speed, and a hit needs the shot to be past the near edge by no more
        // than one step. Going right, that edge is 990: 995 is 5 past it at speed 10 and hits,
        // 1005 is 15 past it and misses, 975 has not arrived. Going left, the edge is 1010.
        double shotX, shotRL;
        bool hits;
    };
    // The probe stands at x 1000 with a half width of 10.
    for (const Row& row :
         {Row{995, 10, true}, Row{1005, 10, false}, Row{975, 5, false}, Row{1005, -10, true}, Row{1020, -5, false}}) {
        Probe& enemy = probe();
        enemy.stunMax = 30;
        EXPECT_EQ(enemy.Projectile(row.shotX, enemy.y, row.shotRL), row.hits) << row.shotX << " " << row.shotRL;
        if (!row.hits) continue;
        // A shot costs 10 health, fills stunN from stunMax and turns the probe to face where the
        // shot came from.
        EXPECT_EQ(std::tuple(enemy.Status, enemy.health, enemy.hitPause, enemy.stunN, enemy.facing),
                  std::tuple("Hit", 90, 4u, 30u, -sign(row.shotRL)));
    }
}

TEST_F(EnemyBase, AnInkCreatureShotDeadBurstsWhenItsPauseEnds) {
    Probe& blob = probe();
    blob.inky = true;
    blob.health = 10;
    ASSERT_TRUE(blob.Projectile(995, blob.y, 10));
    EXPECT_TRUE(blob.explode);
    // Taken after the shot, so effects of the impact itself cannot pass for the burst.
    const std::size_t effects = GpuEffect::effectsArray.size();
    ticks(2);
    EXPECT_TRUE(exists(&blob));
    ticks(1);
    EXPECT_GT(GpuEffect::effectsArray.size(), effects);
    EXPECT_FALSE(exists(&blob)) << "removed in the physics pass of the tick it burst";
}

TEST_F(EnemyBase, AStompSpringsBackIntoAStunnedOrADeadFlight) {
    for (const int health : {100, 0}) {
        Probe& enemy = probe();
        enemy.health = health;
        enemy.stunMax = 0;  // nothing to divide the stars by
        enemy.ChangeFrame("Stomped");
        // With spring at 5, one tick is enough to leave "Stomped". Living or dead, the probe takes
        // off at -12 with the same downTime, and health decides just which flight it is.
        enemy.spring = 5;
        ticks(1);
        EXPECT_EQ(enemy.Status, health > 0 ? "stunJump" : "deadJump");
        EXPECT_EQ(std::tuple(enemy.moveUD, enemy.downTime), std::tuple(-12.0, 30u));
    }
}

TEST_F(EnemyBase, AStunThatCannotWearOffStillShowsItsStars) {
    Probe& enemy = probe();
    enemy.stunMax = 0;
    enemy.moveUD = 0;
    enemy.ChangeFrame("Hit");
    ticks(2);
    // Without this the loop below could pass on sprites that have nothing to do with the stun.
    ASSERT_EQ(enemy.Status, "Stunned");
    // A division by zero in floating point gives infinity or NaN instead of stopping the program.
    // Either one in either field makes the sum not finite, so one check covers both.
    for (const GpuSmoke* sprite : GpuSmoke::smokesArray) EXPECT_TRUE(std::isfinite(sprite->scaleX + sprite->x));
}

TEST_F(EnemyBase, ATurnTooSoonAfterTheLastIsAHop) {
    for (const int sinceLastTurn : {4, 5}) {
        Probe& enemy = probe();
        enemy.ledgeTimer = sinceLastTurn;
        // The probe faces 1 at first. Below 5 the turn is refused and becomes a jump with facing
        // unchanged; from 5 on, facing and scaleX flip together.
        const bool hopped = enemy.setFacing(-enemy.facing);
        EXPECT_EQ(hopped, sinceLastTurn < 5);
        EXPECT_EQ(std::tuple(enemy.Status, enemy.moveUD, enemy.facing, enemy.scaleX),
                  hopped ? std::tuple("Jump", -16.0, 1, 1.0) : std::tuple("Idle", 0.0, -1, -1.0));
    }
}

TEST_F(EnemyBase, AHeavyFastAggressorBowlsALightEnemyOverAndPaysAFifthOfItsHealth) {
    Probe& light = probe(1000);
    light.health = 50;
    light.stunMax = 20;
    Probe& heavy = probe(1005);
    heavy.mass = 1000;
    heavy.moveRL = 10;
    heavy.setAggressor(true);
    frames(1);
    // The heavy one pays a fifth of the other's 50, so 100 becomes 90. The light one loses all its
    // health and takes over the speed of 10.
    EXPECT_EQ(std::tuple(heavy.health, heavy.hitPause), std::tuple(90, 7u));
    EXPECT_EQ(std::tuple(light.Status, light.health, light.stunN, light.hitPause, light.moveRL),
              std::tuple("Hit", 0, 20u, 7u, 10.0));
}

class Contact : public Arena {
protected:
    // The probe and the hero, with her `ax` and `ay` as the hero's own contact test would leave them.
    std::string_view touch(Probe& enemy, double ax, double ay) {
        hero().ax = ax;
        hero().ay = ay;
        // The handler goes by the hero's ax and ay, so the probe can stand far from her and still
        // be touched.
        return enemy.baddieHitChar(&hero());
    }
};

TEST_F(Contact, AKickWithoutSpeedSendsItStraightUp) {
    Probe& enemy = probe();
    hero().Status = "Kick";
    hero().moveRL = 0;
    hero().charClip->gotoFrame(1);
    EXPECT_EQ(touch(enemy, 0, 0), "Hit");
    // Without a speed the kick has no side to send the probe to, so it gets 0 across and the full
    // 20 upwards.
    EXPECT_EQ(std::tuple(enemy.moveRL, enemy.moveUD, enemy.Status), std::tuple(0.0, -20.0, "Hit"));
    EXPECT_TRUE(enemy.justHitChars[0]);
}

TEST_F(Contact, AGrazeAtTheEdgeOfTheBoxHurtsNoOne) {
    Probe& enemy = probe();
    const int summed = enemy.isWide + hero().isWide;
    const int health = hero().health;
    // Both offsets give the same answer, "Attack", so her health is what tells a graze at 0.8 of
    // the summed widths from a real hit at 0.5.
    EXPECT_EQ(touch(enemy, 0.8 * summed, 0), "Attack");
    EXPECT_EQ(hero().health, health);
    EXPECT_EQ(touch(enemy, 0.5 * summed, 0), "Attack");
    EXPECT_LT(hero().health, health);
}

TEST_F(Contact, AHatBouncesTheHeroOffInsteadOfBeingStomped) {
    for (const bool jumpHeld : {false, true}) {
        Probe& enemy = probe();
        enemy.hatN = 4;
        hero().moveUD = 10;
        hero().fakeJumpIsDown = jumpHeld;
        // One unit less than the summed heights puts her just inside the top of the probe, and she
        // is falling, which would otherwise be a stomp.
        EXPECT_EQ(touch(enemy, 0, enemy.isTall + hero().isTall - 1), "Stomped");
        EXPECT_EQ(std::tuple(hero().gotoBuffer, hero().Jumper),
                  std::tuple("Jump", (jumpHeld ? 1.3 : 1) * enemy.thrust));
        EXPECT_EQ(std::tuple(enemy.Status, enemy.downTime), std::tuple("Idle", 10u));
        // Cleared so that the second round has to produce its own "Jump".
        hero().gotoBuffer = "nothing";
    }
}

TEST_F(Contact, StandingOnOneEnemyTheHeroTouchesNoOther) {
    Probe& below = probe();
    Probe& beside = probe(1030);
    hero().StompedOn = &below;
    const int health = hero().health;
    // Offsets of 0 are a full overlap, so the refusal can come only from her link to the other
    // enemy.
    EXPECT_EQ(touch(beside, 0, 0), "");
    below.ChangeFrame("Stomped");
    EXPECT_EQ(touch(below, 0, 0), "nothing");
    EXPECT_EQ(std::tuple(hero().health, beside.Status), std::tuple(health, "Idle"));
}

TEST_F(Contact, AnEnemyThatHidesWhenTouchedLetsTheHeroMeetTheNextOne) {
    std::vector<Probe*> crowd;
    for (int i = 0; i < 3; ++i) {
        // All three stand exactly where she does, so one pass can meet them all.
        crowd.push_back(&probe(hero().x, hero().y));
        crowd.back()->currentHitChar = &Probe::countTouch;
    }
    crowd[0]->hidesWhenTouched = true;
    hero().checkAfterMove();
    // The first probe hides in the middle of the pass, and that must not make the loop skip the
    // ones after it.
    for (const Probe* enemy : crowd) EXPECT_EQ(enemy->touched, 1);
    hero().checkAfterMove();
    EXPECT_EQ(std::tuple(crowd[0]->touched, crowd[1]->touched), std::tuple(1, 2)) << "a hidden enemy is not met";
}

TEST_F(Contact, AZipStrikesAsItClosesInAndPassesThroughFromInside) {
    Probe& enemy = probe();
    hero().Status = "Zip";
    hero().moveRL = 30;
    EXPECT_EQ(touch(enemy, 0, 0), "nothing");
    // The boxes are still 5 apart, a gap that her speed of 30 closes within a tick. The probe
    // leaves with half that speed.
    EXPECT_EQ(touch(enemy, enemy.isWide + hero().isWide + 5, 0), "Hit");
    EXPECT_EQ(std::tuple(enemy.moveRL, enemy.moveUD, enemy.hitPause, hero().hitPause), std::tuple(15.0, -20.0, 4u, 3u));
}

TEST_F(EnemyBase, TheFollowListsStayInStepWhenAFollowedEnemyGoes) {
    Probe& first = probe(1000);
    Probe& second = probe(1100);
    Probe& third = probe(1200);
    for (Probe* enemy : {&first, &second, &third}) enemy->addToFollow(30, enemy->x, enemy->y);
    // A second entry for the same enemy: its removal has to take both out of the three parallel
    // lists, leaving two of four.
    second.addToFollow(50);
    second.remove();
    ticks(1);
    ASSERT_EQ(Main::tempFollow.size(), 2u);
    EXPECT_EQ(Main::tempFollow[0].get(), &first);
    EXPECT_EQ(Main::tempFollow[1].get(), &third);
    EXPECT_EQ(Main::tempFollowB.size(), 2u);
    EXPECT_EQ(Main::tempFollowR.size(), 2u);
}

TEST_F(EnemyBase, TheHeroAimsOnlyAtWhatSheCanReach) {
    Probe& level = probe(400, -25);
    ticks(1);
    EXPECT_EQ(Baddies::findClosest(400, -25, 1, 0, 25, 400).dy, Baddies::ZipTarget::kNone) << "level with her";

    Probe& ink = probe(600, -25);
    ink.inky = true;
    Probe& ball = probe(700, -25);
    ball.isABall = true;
    Probe& dying = probe(800, -25);
    dying.ChangeFrame("deadJump");
    // Each is asked about at its own position, so a refusal comes from what the enemy is and not
    // from its distance.
    for (const Probe* enemy : {&level, &ink, &ball, &dying}) {
        EXPECT_EQ(Baddies::checkGonnaStomps(enemy->x, enemy->y, 15, 0, 5, &hero()), enemy == &level);
    }
}

}  // namespace
}  // namespace inkstride
