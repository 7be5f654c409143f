/*
 * Runs an introduction service and peer groups over loopback within one test and checks what the
 * groups report through their event callbacks. Members record their events in order, and the test
 * waits by servicing the service and the listed members in turns until a condition on those
 * records holds. Members are brought in one after the other, so the expected member counts and
 * event positions are fixed.
 */
#include "runtime/services/peer_group.h"

#include <gmock/gmock.h>

#include <functional>

namespace inkstride {
namespace {

using Kind = PeerEvent::Kind;

constexpr std::string_view kKey = "0123456789abcdef01234567-0123456789ab";

struct Member {
    std::vector<PeerEvent> events;
    // The callback holds `this`, so a Member must stay where it was built. `events` comes before
    // `group` so that it outlives it.
    PeerGroup group{[this](const PeerEvent& event) { events.push_back(event); }};

    bool saw(Kind kind) const {
        return std::ranges::any_of(events, [kind](const PeerEvent& event) { return event.kind == kind; });
    }
};

class PeerGroupTest : public testing::Test {
protected:
    // Lets everyone on loopback talk until the condition holds; false when it never does.
    bool until(const std::function<bool()>& condition, std::initializer_list<Member*> members) {
        // The bound turns an event that never comes into a false result instead of a hang.
        for (int turn = 0; turn < 2000; ++turn) {
            if (condition()) return true;
            service.service(1);
            for (Member* member : members) member->group.service(0);
        }
        // Counts what the last turn brought.
        return condition();
    }

    IntroductionService service{{"127.0.0.1", 0}, std::string(kKey)};
};

TEST_F(PeerGroupTest, MembersThatKnowTheKeyMeetAndTalkAndOthersAreTurnedAway) {
    ASSERT_TRUE(service.listening());
    Member stranger;
    stranger.group.connect(service.address(), "not the key");
    ASSERT_TRUE(until([&] { return stranger.saw(Kind::ConnectionFailed); }, {&stranger}));
    EXPECT_FALSE(stranger.saw(Kind::Connected));

    Member first, second;
    const PeerGroupSpec group{.name = "TestLocal"};
    for (Member* member : {&first, &second}) {
        member->group.connect(service.address(), kKey);
        ASSERT_TRUE(until([&] { return member->saw(Kind::Connected); }, {&first, &second}));
        member->group.join(group);
        ASSERT_TRUE(until([&] { return member->saw(Kind::Joined); }, {&first, &second}));
    }
    // The second member has not connected yet, so the first counts only itself.
    EXPECT_EQ(first.events.back().memberCount, 1u);
    ASSERT_TRUE(until([&] { return first.saw(Kind::NeighbourConnected) && second.saw(Kind::NeighbourConnected); },
                      {&first, &second}));
    // Index 1 is Joined, after Connected at 0; the last event may already be about the neighbour.
    EXPECT_EQ(second.events[1].memberCount, 2u);

    second.group.sendTo(first.group.ownId(), {0, "Level1-a"});
    ASSERT_TRUE(until([&] { return first.saw(Kind::Message); }, {&first, &second}));
    EXPECT_EQ(first.events.back().peer, second.group.ownId());
    EXPECT_EQ(first.events.back().message, (ValueList{0, "Level1-a"}));

    {
        Member third;  // goes at the end of this block
        third.group.connect(service.address(), kKey);
        ASSERT_TRUE(until([&] { return third.saw(Kind::Connected); }, {&first, &second, &third}));
        third.group.join(group);
        ASSERT_TRUE(until([&] { return third.saw(Kind::NeighbourConnected); }, {&first, &second, &third}));
    }
    const auto left = [&] { return first.events.back().kind == Kind::NeighbourDisconnected; };
    EXPECT_TRUE(until(left, {&first, &second}));
}

}  // namespace
}  // namespace inkstride
