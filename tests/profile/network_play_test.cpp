// Two games on this machine share a level: each sees the other's hero as a puppet that moves, can be hit, and goes.
// A third member of the group sends them nothing but malformed or unasked messages the whole time, and changes nothing.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "runtime/services/build_settings.h"
#include "runtime/services/peer_group.h"
#include "runtime/store/scratch_folder.h"

namespace inkstride {
namespace {

// Stays, watches the other walk off to the right, steps up to it and swipes at it, then sees it go.
constexpr std::string_view kStayer = R"(start Custom Flat 0
until players.0.Status == Idle and peers == 2 within 1200
announce
until players.count == 2 and players.1.puppet == true and players.1.active == true within 600
until players.1.x > players.0.x + 60 and players.1.Status == Idle within 900
press Right 8
until players.0.Status == Idle within 300
press A 4
until players.1.Status == Hurt within 120
until players.1.active == false and peers == 1 within 1200
expect players.0.isRemote == false and players.count == 2 and players.0.health == 100
)";

// Walks a few steps to the right, waits for the swipe, and leaves once back on its feet.
constexpr std::string_view kWalker = R"(start Custom Flat 0
until players.0.Status == Idle and peers == 2 within 1200
announce
until players.count == 2 and players.1.puppet == true within 600
press Right 14
until players.0.Status == Hurt within 1500
until players.0.Status == Idle within 600
expect players.0.x > players.1.x + 60 and players.1.puppet == true and players.count == 2
)";

// What the meddler sends, over and over: each is refused whole, though it comes from a member of the group.
ValueList meddling(int round) {
    ValueList state{10,  900.0, -24.0,  0.0,       0.0, 0.0,         1.0,   0.0, 0.0, 0.0, 0.0, 0.0,
                    1.0, 1,     "Idle", "nothing", 1,   ValueList{}, false, 0.0, 0.0, 0.0, 1.0};
    ValueList spawn = state;
    spawn[0] = 1;
    spawn[14] = "Door";
    const ValueList messages[] = {
        state,                                               // a state from a neighbour that is no puppet
        {11, 60.0, 0.0, 0.0, 5.0, 5.0, false, false, true},  // a hurt from a neighbour that is no puppet
        spawn,                                               // a spawn in a state that does not exist
        {0, ValueList{"Flat"}},                              // a level that is a list
        {2, 1},                                              // a leave with more to it
        {12, "Flat"},                                        // an unknown kind
        {},                                                  // nothing at all
    };
    return messages[round % std::size(messages)];
}

class NetworkPlay : public testing::Test {
protected:
    NetworkPlay() : service({"127.0.0.1", 0}, buildSettings().peers.developerKey) {
        runner = std::thread([this] {
            while (!stopping) service.service(5);
        });
    }
    ~NetworkPlay() override {
        stopping = true;
        runner.join();
    }

    // Gives the exit code; the output is in NAME.out.
    std::future<int> play(std::string_view name, std::string_view script) const {
        std::ofstream(folder.path() / fmt::format("{}.play", name)) << script;
        const std::string command = fmt::format(
            "here=$PWD; cd '{0}' && \"$here/playtest\" --no-draw --levels \"$here/{1}/Levels\" --link {2} {3}.play "
            ">{3}.out 2>&1",
            folder.path().string(), FIXTURES_DIR, service.address().text(), name);
        return std::async(std::launch::async, [command] { return WEXITSTATUS(std::system(command.c_str())); });
    }
    std::string read(std::string_view file) const {
        std::ifstream stream(folder.path() / file);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    // A member of the group that only ever sends the messages above.
    void meddle() {
        int neighbours = 0;
        PeerGroup group([&](const PeerEvent& event) {
            if (event.kind == PeerEvent::Kind::Connected) group.join({.name = "TestLocal", .routing = true});
            if (event.kind == PeerEvent::Kind::NeighbourConnected) ++neighbours;
        });
        group.connect(service.address(), buildSettings().peers.developerKey);
        for (int round = 0; !stopping; ++round) {
            group.service(20);
            if (neighbours > 0) group.sendToAll(meddling(round));
        }
    }

    ScratchFolder folder;
    IntroductionService service;
    std::atomic<bool> stopping = false;
    std::thread runner;
};

TEST_F(NetworkPlay, TwoGamesSeeEachOthersPuppetsMoveGetHitAndLeave) {
    ASSERT_TRUE(service.listening());
    std::thread meddler([this] { meddle(); });
    std::future<int> stayer = play("stayer", kStayer);
    std::future<int> walker = play("walker", kWalker);
    EXPECT_EQ(walker.get(), 0) << read("walker.out");
    EXPECT_EQ(stayer.get(), 0) << read("stayer.out");
    stopping = true;
    meddler.join();
}

}  // namespace
}  // namespace inkstride
