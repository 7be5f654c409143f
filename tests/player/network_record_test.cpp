// What a peer's records may do to the players here, and what they may not.
#include <gmock/gmock.h>

#include "player/char.h"
#include "player/peer_records.h"
#include "profile/network.h"
#include "runtime/core/lists.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// Builds a whole State message through writePose, so the tests can spoil one value of an otherwise
// valid record. The speed defaults to 0, which leaves x still however many drawing steps follow.
ValueList stateRecord(double x, double y, std::string_view status = "Walk", double moveRL = 0) {
    PoseRecord pose;
    pose.x = x;
    pose.y = y;
    pose.moveRL = moveRL;
    pose.Status = status;
    // An engaged weapon brings the record to its full 23 values; without one it has 19, and the
    // case that spoils index 20 would have nothing to replace.
    pose.weapon = PoseRecord::Weapon{};
    return writePose(PeerKind::State, pose);
}

// Takes the record by value, so the caller's copy stays good and calls can be nested to spoil two
// values. An index past the end throws from at() instead of lengthening the message.
ValueList with(ValueList record, std::size_t index, Value value) {
    record.at(index) = std::move(value);
    return record;
}

class NetworkRecord : public GameTest {
protected:
    void SetUp() override {
        start("Flat", 0, "Custom");
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
        link = make<Network>(PeerSettings{});  // no service: the neighbours below are put in by hand
        // Three neighbours are known, but only "first" is given a puppet below. The other two keep
        // puppet 0, which stands for none, since player 0 is the hero herself.
        link->remoteConnected = {{"first"}, {"second"}, {"third"}};
        spawn("first");
        ASSERT_TRUE(Char::getPuppet(1));
        Char::myNetwork = link;
    }
    // The pointer is static and outlives the fixture, so it is cleared before the next test starts
    // a game.
    void TearDown() override { Char::myNetwork = nullptr; }

    // A spawn record has the same layout as a state record; replacing the kind at index 0 with 1
    // is enough to turn one into the other.
    void spawn(std::string_view peer) { link->receive(peer, with(stateRecord(0, 0), 0, 1)); }

    Ref<Network> link;
};

TEST_F(NetworkRecord, APuppetTakesTheLastRecordAndCoastsThreeStepsOnIt) {
    EXPECT_TRUE(hero(1).puppet);
    EXPECT_TRUE(hero().isRemote);
    link->receive("first", stateRecord(100, -50, "Walk", 4));
    link->receive("first", stateRecord(300, -24, "Run", 5));
    EXPECT_NE(hero(1).x, 300) << "a record waits for the drawing step";
    // The first drawing step puts her exactly on the record, at 300, without adding any speed yet.
    hero(1).Vanity();
    EXPECT_EQ(hero(1).x, 300) << "the second record wins";
    EXPECT_EQ(hero(1).Status, "Run");
    // Five steps without news are two more than she may coast: she moves by speed 5 in three of
    // them and then stands, so a missing limit would show as a larger x.
    for (int step = 0; step < 5; ++step) hero(1).Vanity();
    EXPECT_EQ(hero(1).x, 300 + 3 * 5 * collision::framin);
}

TEST_F(NetworkRecord, MalformedOrUnaskedMessagesChangeNothing) {
    link->receive("first", stateRecord(300, -24, "Run"));
    hero(1).Vanity();
    // Differs from the pose she holds in both place and state, 500 against 300 and Idle against
    // Run, so a spoiled copy that slipped through would show in at least one of them.
    const ValueList good = stateRecord(500, -24, "Idle");
    const struct {
        const char* why;
        std::string_view sender;
        ValueList message;
    } cases[] = {
        {"a stranger", "nobody", good},
        {"a neighbour that is no puppet", "second", good},
        {"too short", "first", ValueList(good.begin(), good.end() - 1)},
        {"too long", "first",
         [&] {
             ValueList longer = good;
             longer.emplace_back(1);
             return longer;
         }()},
        {"an unknown kind", "first", with(good, 0, 12)},
        {"a kind in text", "first", with(good, 0, "10")},
        {"x in text", "first", with(good, 1, "500")},
        {"y absent", "first", with(good, 2, Value())},
        {"an endless speed", "first", with(good, 4, std::numeric_limits<double>::infinity())},
        {"a place beyond any level", "first", with(good, 1, 1e300)},
        {"a speed that coasts to an endless place", "first", with(good, 4, 1.7e308)},
        {"a turn that spins without end", "first", with(good, 8, 1e308)},
        {"a head scaled past any art", "first", with(good, 12, 1e300)},
        {"a weapon beyond any level", "first", with(good, 20, -1e300)},
        {"a frame that is no whole number", "first", with(good, 16, 1.5)},
        {"a library class for a state", "first", with(good, 14, "Door")},
        {"a state that is a path", "first", with(good, 14, "../Idle")},
        {"a move that does not exist", "first", with(with(good, 14, "Pencil"), 15, "Whirlwind")},
        {"nested frames in odd numbers", "first", with(good, 17, ValueList{"char"})},
        {"a nested frame that is a path", "first", with(good, 17, ValueList{"a/b", 2})},
        {"a flag that is a number", "first", with(good, 18, 1)},
        {"a spawn in a state that does not exist", "second", with(with(good, 0, 1), 14, "Door")},
        {"a hurt from a neighbour that is no puppet", "second", {11, 30, 0, 0, 5, 5, false, false, true}},
        {"a hurt that heals", "first", {11, -30, 0, 0, 5, 5, false, false, true}},
        {"a hurt that freezes her", "first", {11, 10, 0, 4000000000.0, 5, 5, false, false, true}},
        {"a hurt that flings her away", "first", {11, 10, 0, 0, 1e300, 5, false, false, true}},
        {"a hurt with NaN", "first", {11, kNaN, 0, 0, 5, 5, false, false, true}},
        {"a hurt with a missing flag", "first", {11, 10, 0, 0, 5, 5, false, false}},
        {"a location that is a list", "first", {0, ValueList{"Flat"}}},
        {"a leave with more to it", "first", {2, 1}},
        {"an empty message", "first", {}},
    };
    // The cases run one after another on the same game, and what one of them changed would also
    // fail those after it; the first failing reason is the one to look at.
    for (const auto& bad : cases) {
        link->receive(bad.sender, bad.message);
        // A pose is applied in the drawing step, so without this call a wrongly accepted record
        // would still be waiting and the checks would pass.
        hero(1).Vanity();
        EXPECT_EQ(hero(1).x, 300) << bad.why;
        EXPECT_EQ(hero(1).Status, "Run") << bad.why;
        EXPECT_EQ(hero().health, 100) << bad.why;
        EXPECT_EQ(hero().hitPause, 0u) << bad.why;
        // Guards against the leave message with an extra value, which would otherwise take "first"
        // off the list.
        EXPECT_EQ(link->remoteConnected.size(), 3u) << bad.why;
        EXPECT_EQ(link->neighbour("first")->puppet, 1) << bad.why;
        // Guards against the spawn in an unknown state: it must be turned down before a puppet is
        // handed out.
        EXPECT_EQ(link->neighbour("second")->puppet, 0) << bad.why;
    }
    // The same message was refused from "second" above. Here it takes 30 from 100 at once, with no
    // drawing step, which shows that the refused hurts failed for their own defects and not
    // because hurts are ignored.
    link->receive("first", {11, 30, 0, 0, 5, 5, false, false, true});
    EXPECT_EQ(hero().health, 70) << "the owner of a puppet may hurt her";
}

TEST_F(NetworkRecord, EachNeighbourKeepsItsOwnPuppetWhenAnEarlierOneLeaves) {
    spawn("second");
    ASSERT_EQ(link->neighbour("second")->puppet, 2);
    // The entry goes from the list and the later ones move up, so a neighbour's position cannot
    // serve as its puppet number; the number is kept in the entry itself.
    link->receive("first", {2});
    EXPECT_EQ(link->neighbour("first"), nullptr);
    EXPECT_FALSE(inkstride::contains(Char::ActiveCharArray, &hero(1)));
    EXPECT_EQ(link->remoteConnected.front().peer, "second");

    // "second" is now at the front of the list, yet its record must still reach player 2. Both
    // puppets are drawn afterwards, so that a record sent to the wrong one would show.
    link->receive("second", stateRecord(700, -24, "Idle"));
    hero(1).Vanity();
    hero(2).Vanity();
    EXPECT_EQ(hero(2).x, 700);
    EXPECT_NE(hero(1).x, 700) << "the one that left is not driven";

    // Number 1 is free while 2 is taken, so the newcomer gets 1 instead of a fourth player being
    // added.
    spawn("third");
    EXPECT_EQ(link->neighbour("third")->puppet, 1) << "a newcomer takes the free puppet";
    EXPECT_TRUE(inkstride::contains(Char::ActiveCharArray, &hero(1)));
}

TEST_F(NetworkRecord, ALevelCheckAnswersANeighbourHereAndDropsAPuppetThatWentElsewhere) {
    link->receive("second", {0, Main::LevelLoaded});
    EXPECT_EQ(link->neighbour("second")->puppet, 0) << "it becomes a puppet only on its own spawn record";
    // Naming another level takes the puppet away but keeps the neighbour, whose entry is still
    // read in the next line; a leave message would remove both.
    link->receive("first", {0, "Elsewhere"});
    EXPECT_EQ(link->neighbour("first")->puppet, 0);
    EXPECT_FALSE(inkstride::contains(Char::ActiveCharArray, &hero(1)));
    EXPECT_FALSE(hero().isRemote) << "alone again";
}

TEST_F(NetworkRecord, SheSendsEverySecondMovementStepInHitPauseToo) {
    // A pause of 20 outlasts the four steps below, so they all run while she is held.
    hero().hitPause = 20;
    hero().netCount = 0;
    std::vector<unsigned> counts;
    for (int step = 0; step < 4; ++step) {
        Char::EveryCollisions();
        counts.push_back(hero().netCount);
    }
    // The counter goes from 0 to 1 and wraps on the second step, so it must advance during the
    // pause as well.
    EXPECT_EQ(counts, (std::vector<unsigned>{1, 0, 1, 0}));
    EXPECT_EQ(hero(1).netCount, 0u) << "a puppet sends nothing";
}

TEST(PeerRecords, APoseAndAHurtReadBackAsTheyWereWritten) {
    PoseRecord pose;
    pose.x = 12.5;
    pose.Status = "Pencil";
    pose.subStatus = "Swipe2";
    pose.deepFrames = {{"char", 3}, {"", 2}};
    pose.pencilOut = true;
    pose.weapon = PoseRecord::Weapon{1, 2, -45, -1};
    const ValueList written = writePose(PeerKind::State, pose);
    ASSERT_EQ(written.size(), 23u);
    // Goes through the encoded text and not just the list, so a value that changes its type on the
    // way is caught by the strict reader or by the comparison below.
    const std::optional<PoseRecord> read = readPose(*decodePeerMessage(encodePeerMessage(written)));
    ASSERT_TRUE(read);
    // Writing the pose again lets one comparison of lists cover all the written fields.
    EXPECT_EQ(writePose(PeerKind::State, *read), written);
    // The pose still has its weapon here, but a respawn leaves out those four values: 23 - 4 = 19.
    // The reader takes the shorter form as a pose without a weapon.
    EXPECT_EQ(respawnPose(pose).size(), 19u);
    EXPECT_FALSE(readPose(respawnPose(pose))->weapon);

    const Char::HurtRecord hurt{25, 15, 7, -3, 10, true, false, true};
    const ValueList hurtRecord = writeHurt(hurt);
    EXPECT_EQ(writeHurt(*readHurt(hurtRecord)), hurtRecord);
    // One character above the limit is refused.
    EXPECT_FALSE(decodePeerMessage(std::string(kLargestPeerMessage + 1, ' ')));
}

}  // namespace
}  // namespace inkstride
