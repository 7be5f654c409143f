#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride {

// A host and port, as "127.0.0.1:7771".
struct PeerAddress {
    std::string host;
    std::uint16_t port = 0;

    static std::optional<PeerAddress> parse(std::string_view text);
    std::string text() const;
};

// What a group asks of its members and of the introduction service.
struct PeerGroupSpec {
    std::string name;
    bool routing = false;
    bool serverChannel = false;
    bool multicast = false;
    bool ipMulticastMemberUpdates = false;
    std::string ipMulticastAddress;
};

struct PeerEvent {
    enum class Kind { Connected, ConnectionFailed, Joined, NeighbourConnected, NeighbourDisconnected, Message };
    Kind kind;
    std::string peer;          // the neighbour's id
    unsigned memberCount = 0;  // of Joined: the group's members, this one included
    ValueList message;
};

// Messages larger than this are dropped unread, wherever they come from.
constexpr std::size_t kLargestPeerMessage = 4096;

// Messages travel as JSON text; anything that is not a list is no message.
std::string encodePeerMessage(const ValueList& message);
std::optional<ValueList> decodePeerMessage(std::string_view bytes);

// A member of a peer group. The introduction service tells the members of a group about each other; they then talk
// directly. A neighbour is known by the id that the service gave it, and only a connection from the address that the
// service named for that id counts as that neighbour.
//
// Nothing happens by itself: events and messages arrive in service(), which the game calls between frames.
class PeerGroup {
public:
    explicit PeerGroup(std::function<void(const PeerEvent&)> onEvent);
    ~PeerGroup();
    PeerGroup(const PeerGroup&) = delete;
    PeerGroup& operator=(const PeerGroup&) = delete;

    // The key goes to the service and nowhere else.
    void connect(const PeerAddress& service, std::string_view developerKey);
    void join(const PeerGroupSpec& group);
    void sendToAll(const ValueList& message);
    void sendTo(std::string_view peer, const ValueList& message);

    // Waits up to that long for the first event.
    void service(int waitMs = 0);

    const std::string& ownId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The introduction service: it admits members that know the developer key and introduces the members of each group
// to each other. It carries no messages of play.
class IntroductionService {
public:
    // Port 0 takes any free one.
    IntroductionService(const PeerAddress& listenOn, std::string developerKey);
    ~IntroductionService();
    IntroductionService(const IntroductionService&) = delete;
    IntroductionService& operator=(const IntroductionService&) = delete;

    bool listening() const;
    PeerAddress address() const;
    void service(int waitMs = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace inkstride
