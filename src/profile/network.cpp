/*
 * Links this game to its neighbours on the local network. Connecting to the introduction service
 * leads to joining the group; after that, neighbours and their messages arrive through onEvent,
 * and `remoteConnected` holds who is there and which puppet shows them. Two peers that find
 * themselves in the same level send each other a location and a spawn, and the spawn seats the
 * puppet that later state and hurt records drive. A different level, a leave or a lost connection
 * takes the puppet away. Messages from a peer that is not in the list are ignored.
 */
#include "profile/network.h"

#include <algorithm>

#include "player/char.h"
#include "player/peer_records.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Every body keeps one already-hit flag for each of eight players, so no more can play.
constexpr int kMostPlayers = 8;

struct Handler {
    PeerKind kind;
    void (*handle)(Network& link, Network::Neighbour& sender, const ValueList& message);
};

void onLocation(Network& link, Network::Neighbour& sender, const ValueList& message) {
    if (const std::optional<std::string> level = readLocation(message)) link.getRemoteLocation(sender.peer, *level);
}

void onState(Network& /*link*/, Network::Neighbour& sender, const ValueList& message) {
    // Puppet numbers start at 1 because 0 means not shown; the index passed on starts at 0.
    if (sender.puppet > 0) Char::fromNetwork(sender.puppet - 1, message);
}

void onHurt(Network& /*link*/, Network::Neighbour& sender, const ValueList& message) {
    if (sender.puppet > 0) Char::networkHurt(static_cast<unsigned>(sender.puppet - 1), message);
}

// Spawns and leaves change the neighbour lists, so the link handles them itself.
constexpr Handler kHandlers[] = {
    {PeerKind::Location, onLocation},
    {PeerKind::State, onState},
    {PeerKind::Hurt, onHurt},
};

}  // namespace

Network::Network(const PeerSettings& settings) : group_([this](const PeerEvent& event) { onEvent(event); }) {
    const std::optional<PeerAddress> service = PeerAddress::parse(settings.serviceAddress);
    if (!service) {
        logError("the address of the introduction service, \"{}\", is not host:port", settings.serviceAddress);
        // Without a valid address the timer is not started either, so the link stays idle.
        return;
    }
    group_.connect(*service, settings.developerKey);
    service_.startRepeating(0, [this] { group_.service(); });
}

void Network::service(int waitMs) {
    group_.service(waitMs);
}

void Network::onEvent(const PeerEvent& event) {
    switch (event.kind) {
        case PeerEvent::Kind::Connected: joinGroup(); break;
        case PeerEvent::Kind::ConnectionFailed: logDebug("no connection to the introduction service"); break;
        case PeerEvent::Kind::Joined:
            player = event.memberCount;
            Main::netConfig(static_cast<int>(player));
            break;
        case PeerEvent::Kind::NeighbourConnected:
            // A repeated report must not add a second entry, since lookups stop at the first
            // match.
            if (!neighbour(event.peer)) remoteConnected.push_back({event.peer});
            break;
        case PeerEvent::Kind::NeighbourDisconnected: removeNeighbour(event.peer); break;
        case PeerEvent::Kind::Message: receive(event.peer, event.message); break;
    }
}

void Network::joinGroup() {
    group_.join({.name = std::string(kGroupName),
                 .routing = true,
                 .serverChannel = true,
                 .multicast = true,
                 .ipMulticastMemberUpdates = true,
                 .ipMulticastAddress = std::string(kMulticastAddress)});
}

void Network::sendToNetwork(const ValueList& message) {
    group_.sendToAll(message);
}

void Network::sendToSomeone(const ValueList& message, std::string_view peer) {
    group_.sendTo(peer, message);
}

void Network::sendPain(int puppet, const ValueList& message) {
    const auto owner = std::ranges::find(remoteConnected, puppet, &Neighbour::puppet);
    // Neighbours that are not shown have puppet 0, so without the first test a 0 would find one of
    // them.
    if (puppet > 0 && owner != remoteConnected.end()) sendToSomeone(message, owner->peer);
}

void Network::announceMyLocation(std::string_view level) {
    if (!remoteConnected.empty()) sendToNetwork({static_cast<int>(PeerKind::Location), level});
}

void Network::sendMyLocation(std::string_view peer, std::string_view level) {
    if (!remoteConnected.empty()) sendToSomeone({static_cast<int>(PeerKind::Location), level}, peer);
}

const Network::Neighbour* Network::neighbour(std::string_view peer) const {
    const auto found = std::ranges::find(remoteConnected, peer, &Neighbour::peer);
    return found == remoteConnected.end() ? nullptr : &*found;
}

void Network::receive(std::string_view sender, const ValueList& message) {
    const auto found = std::ranges::find(remoteConnected, sender, &Neighbour::peer);
    const std::optional<PeerKind> kind = peerKindOf(message);
    if (found == remoteConnected.end() || !kind) return;
    id = static_cast<int>(found - remoteConnected.begin());
    if (*kind == PeerKind::Spawn) {
        const std::optional<PoseRecord> pose = readPose(message);
        // The pose must be readable and known before a puppet is built from it.
        if (pose && Char::knowsPose(pose->Status, pose->subStatus)) seatPuppet(*found, message);
    } else if (*kind == PeerKind::Leave) {
        // Erases the entry `found` points to, so nothing may use it afterwards.
        if (message.size() == 1) removeNeighbour(sender);
    } else if (const auto* handler = std::ranges::find(kHandlers, *kind, &Handler::kind);
               handler != std::end(kHandlers)) {
        handler->handle(*this, *found, message);
    }
}

void Network::getRemoteLocation(std::string_view sender, std::string_view level) {
    const auto found = std::ranges::find(remoteConnected, sender, &Neighbour::peer);
    if (found == remoteConnected.end()) return;
    // onLocation passes a view into the list; the copy does not depend on what happens to the
    // entry.
    const std::string peer = found->peer;
    if (level == Main::LevelLoaded) {
        // A neighbour already shown gets no answer, which ends the exchange instead of letting two
        // peers reply to each other for ever.
        if (found->puppet > 0 || Char::CharArray.empty()) return;
        sendMyLocation(peer, level);
        Char::CharArray.front()->sendForSpawn(peer);
    } else if (found->puppet > 0) {
        unseatPuppet(*found);
        sendMyLocation(peer, Main::LevelLoaded);
    }
}

// The lowest player number that no local player and no other neighbour holds.
int Network::freeSeat() const {
    for (int seat = 1; seat < kMostPlayers; ++seat) {
        // The seat is the index in CharArray itself, while addPuppet and removePuppet take seat -
        // 1. With two local players, indexes 0 and 1 are taken and seat 2 is the first that can be
        // free.
        const bool local = hasIndex(Char::CharArray, seat) && !Char::CharArray[seat]->puppet;
        if (!local && std::ranges::find(remoteConnected, seat, &Neighbour::puppet) == remoteConnected.end()) {
            return seat;
        }
    }
    return 0;
}

void Network::seatPuppet(Neighbour& neighbour, const ValueList& spawn) {
    const int seat = neighbour.puppet > 0 ? neighbour.puppet : freeSeat();
    // A seat equal to the count is the place right after the last player; anything beyond would
    // leave a gap.
    if (seat == 0 || seat > countOf(Char::CharArray)) {
        logDebug("no place for the puppet of {}", neighbour.peer);
        return;
    }
    Main::addPuppet(seat - 1, spawn);
    // Recorded only if the puppet is really there, so a first spawn that fails leaves the
    // neighbour unshown.
    if (Char::getPuppet(seat)) neighbour.puppet = seat;
}

void Network::unseatPuppet(Neighbour& neighbour) {
    // Callers make sure there is a seat; 0 would turn into index -1.
    const int seat = std::exchange(neighbour.puppet, 0);
    Main::removePuppet(seat - 1);
}

void Network::removeNeighbour(std::string_view peer) {
    const auto found = std::ranges::find(remoteConnected, peer, &Neighbour::peer);
    if (found == remoteConnected.end()) return;
    if (found->puppet > 0) unseatPuppet(*found);
    remoteConnected.erase(found);
}

}  // namespace inkstride
