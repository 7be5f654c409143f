#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/app/timer.h"
#include "runtime/core/object.h"
#include "runtime/core/value.h"
#include "runtime/services/build_settings.h"
#include "runtime/services/peer_group.h"

namespace inkstride {

// Local network play: the peers of one group tell each other which level they are in, and each shows the others in
// the same level as puppets. Nothing in the game creates one.
//
// A neighbour keeps the puppet it was given for as long as it stays, whoever leaves before it: its records never
// drive another player. Records that move or hurt a player come only from neighbours that are shown as puppets.
class Network : public Object {
public:
    struct Neighbour {
        std::string peer;  // the id the group knows it by
        int puppet = 0;    // its player number here; 0 while it is not shown
    };

    static constexpr std::string_view kGroupName = "TestLocal";
    static constexpr std::string_view kMulticastAddress = "224.2.0.0:1024";

    explicit Network(const PeerSettings& settings = buildSettings().peers);

    unsigned player = 0;                     // this peer's number: the group's size when it was joined
    int id = -1;                             // index of the neighbour whose message is being handled
    std::vector<Neighbour> remoteConnected;  // in the order they connected

    // Events and messages arrive here. Between frames it is called by itself.
    void service(int waitMs = 0);

    void sendToNetwork(const ValueList& message);
    void sendToSomeone(const ValueList& message, std::string_view peer);
    void sendPain(int puppet, const ValueList& message);  // to the owner of that puppet
    void announceMyLocation(std::string_view level);
    void sendMyLocation(std::string_view peer, std::string_view level);

    void receive(std::string_view sender, const ValueList& message);
    void getRemoteLocation(std::string_view sender, std::string_view level);

    const Neighbour* neighbour(std::string_view peer) const;

private:
    void onEvent(const PeerEvent& event);
    void joinGroup();
    void seatPuppet(Neighbour& neighbour, const ValueList& spawn);
    void unseatPuppet(Neighbour& neighbour);
    void removeNeighbour(std::string_view peer);
    int freeSeat() const;

    PeerGroup group_;
    Timer service_;
};

}  // namespace inkstride
