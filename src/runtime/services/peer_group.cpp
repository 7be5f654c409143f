/*
 * Members reach the introduction service over ENet, prove the developer key, join a group by name
 * and are told the addresses to expect; after that they exchange JSON texts directly. pumpEvents
 * drives both halves, handing ENet's events to whichever Impl it is given. On the member's side
 * the order matters: connect(), then join() once Connected has arrived, then sends, which reach
 * only neighbours whose connection is up. The newcomer calls those already in the group while they
 * wait for its call, so each pair opens one connection, not two.
 */
#include "runtime/services/peer_group.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "runtime/core/log.h"

namespace inkstride {
namespace {

constexpr std::size_t kMostPeers = 32;
// Everything shares one channel, so what is sent to a peer arrives in the order of sending.
constexpr std::size_t kChannels = 1;

void startEnet() {
    // Both PeerGroup and IntroductionService come through here, possibly several times in one
    // process, and ENet must be set up only once. A failure is not tried again, and the clean-up
    // at exit is registered only after success.
    static std::once_flag started;
    std::call_once(started, [] {
        if (enet_initialize() != 0) {
            logError("the peer network could not start");
            return;
        }
        std::atexit(enet_deinitialize);
    });
}

// Takes a numeric address only, without any name lookup; a text that is not one gives nothing.
std::optional<ENetAddress> toEnet(const PeerAddress& address) {
    ENetAddress result{};
    if (enet_address_set_host_ip(&result, address.host.c_str()) != 0) return std::nullopt;
    result.port = address.port;
    return result;
}

PeerAddress fromEnet(const ENetAddress& address) {
    char host[64] = {};
    // A failure gives an empty host and port 0.
    if (enet_address_get_host_ip(&address, host, sizeof host) != 0) return {};
    return {host, address.port};
}

bool sameAddress(const ENetAddress& a, const ENetAddress& b) {
    return a.host == b.host && a.port == b.port;
}

bool isLoopback(const PeerAddress& address) {
    return address.host.starts_with("127.") || address.host == "localhost";
}

ENetHost* makeHost(const PeerAddress& bindTo) {
    startEnet();
    const std::optional<ENetAddress> address = toEnet(bindTo);
    if (!address) return nullptr;
    // The peer limit counts the connection to the service as well as the neighbours. The two zeros
    // leave bandwidth unlimited in both directions.
    return enet_host_create(&*address, kMostPeers, kChannels, 0, 0);
}

void sendText(ENetPeer* peer, const std::string& text) {
    ENetPacket* packet = enet_packet_create(text.data(), text.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes the packet over only when the send succeeds; after a failure it is still ours and
    // would leak.
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

void sendRecord(ENetPeer* peer, const Record& record) {
    sendText(peer, toJson(Value(record)));
}

std::optional<Record> readRecord(const ENetPacket& packet) {
    // The size is checked before parsing, so an oversized packet costs no parsing work.
    if (packet.dataLength > kLargestPeerMessage) return std::nullopt;
    std::optional<Value> value = parseJson({reinterpret_cast<const char*>(packet.data), packet.dataLength});
    if (!value || !value->record()) return std::nullopt;
    return std::move(*value->record());
}

// Compares every character, so that the time taken tells nothing of how much of the key was right.
bool sameKey(std::string_view given, std::string_view expected) {
    // A difference in length already decides the result, but the loop still runs over all of the
    // given key. With "abc" given and "ab" expected, the index wraps and 'c' is compared with 'a'.
    // The test for an empty expected key keeps the remainder from dividing by zero.
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i]) ^
                      static_cast<unsigned char>(expected.empty() ? 0 : expected[i % expected.size()]);
    }
    return difference == 0;
}

Record groupRecord(const PeerGroupSpec& group) {
    return {{"name", group.name},
            {"routing", group.routing},
            {"serverChannel", group.serverChannel},
            {"multicast", group.multicast},
            {"ipMulticastMemberUpdates", group.ipMulticastMemberUpdates},
            {"ipMulticastAddress", group.ipMulticastAddress}};
}

// Hands each waiting event to the handler; only the first may be waited for.
template <class Handler>
void pumpEvents(ENetHost* host, int waitMs, Handler& handler) {
    ENetEvent event;
    // std::exchange passes waitMs on the first round and 0 afterwards, so a busy host is drained
    // without further waiting. The loop ends when no event is left or ENet reports an error.
    while (enet_host_service(host, &event, static_cast<enet_uint32>(std::exchange(waitMs, 0))) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: handler.onConnect(event.peer); break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The handler only borrows the packet, which is destroyed as soon as it returns;
                // whatever it wants to keep must be copied.
                handler.onReceive(event.peer, *event.packet);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: handler.onDisconnect(event.peer); break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

}  // namespace

std::optional<PeerAddress> PeerAddress::parse(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    unsigned port = 0;
    const std::string_view digits = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The number is read into a wider type so that 65536 is refused and does not wrap to 0.
    // Missing digits and trailing characters are refused too.
    if (error != std::errc{} || end != digits.data() + digits.size() || port > 65535) return std::nullopt;
    return PeerAddress{std::string(text.substr(0, colon)), static_cast<std::uint16_t>(port)};
}

std::string PeerAddress::text() const {
    return fmt::format("{}:{}", host, port);
}

std::string encodePeerMessage(const ValueList& message) {
    return toJson(Value(message));
}

std::optional<ValueList> decodePeerMessage(std::string_view bytes) {
    if (bytes.size() > kLargestPeerMessage) return std::nullopt;
    std::optional<Value> value = parseJson(bytes);
    if (!value || !value->list()) return std::nullopt;
    return std::move(*value->list());
}

// The member

struct PeerGroup::Impl {
    // A neighbour as the service described it. The peer is null while its call is awaited, and
    // connected turns true only when ENet confirms the connection.
    struct Member {
        std::string id;
        ENetAddress address{};
        ENetPeer* peer = nullptr;
        bool connected = false;
    };

    // Called without a check, so it must hold a function.
    std::function<void(const PeerEvent&)> onEvent;
    // One host carries the talk with the service and with the neighbours. They recognise this
    // member by the address and port that the service saw, and a second host would have a
    // different port.
    ENetHost* host = nullptr;
    ENetPeer* servicePeer = nullptr;
    std::string key;
    // Set by the service's first "connect" answer and not cleared afterwards. It decides whether
    // join() may send and whether losing the service counts as a failed connection.
    bool admitted = false;
    std::string ownId;
    std::vector<Member> members;
    std::vector<ENetPeer*> unknownCallers;  // connected before the service named them

    void emit(PeerEvent::Kind kind, std::string peer = {}, unsigned count = 0, ValueList message = {}) const {
        onEvent({kind, std::move(peer), count, std::move(message)});
    }

    Member* memberWith(ENetPeer* peer) {
        const auto found = std::ranges::find(members, peer, &Member::peer);
        return found == members.end() ? nullptr : &*found;
    }

    void memberConnected(Member& member) {
        member.connected = true;
        emit(PeerEvent::Kind::NeighbourConnected, member.id);
    }

    // Only a neighbour that was announced as connected is announced as gone. The id is copied
    // first because erasing destroys the member, and the event follows the removal, so a send from
    // the handler no longer finds it.
    void forget(ENetPeer* peer) {
        std::erase(unknownCallers, peer);
        const auto found = std::ranges::find(members, peer, &Member::peer);
        if (found == members.end()) return;
        const bool wasConnected = found->connected;
        const std::string id = found->id;
        members.erase(found);
        if (wasConnected) emit(PeerEvent::Kind::NeighbourDisconnected, id);
    }

    void onConnect(ENetPeer* peer) {
        if (peer == servicePeer) {
            // The key is sent from this one place, and only over the connection that connect()
            // opened.
            sendRecord(peer, {{"do", "connect"}, {"key", key}});
            return;
        }
        if (Member* member = memberWith(peer)) {
            memberConnected(*member);
            return;
        }
        // Not a connection this member opened, so it may be an introduced newcomer calling. Both
        // host and port must match.
        for (Member& member : members) {
            if (!member.peer && sameAddress(member.address, peer->address)) {
                member.peer = peer;
                memberConnected(member);
                return;
            }
        }
        // The call can overtake the service's "arrive", since the two travel over different
        // connections. The peer waits here until introduce() claims it, and its messages are
        // dropped meanwhile.
        unknownCallers.push_back(peer);
    }

    // A member that the service introduces. The newcomer calls those already there; they wait for its call.
    void introduce(const Record& entry, bool callIt) {
        const std::string id = entry.text("id");
        const std::optional<ENetAddress> address =
            toEnet({entry.text("host"), static_cast<std::uint16_t>(entry.integer("port"))});
        // A repeated introduction is ignored, as is one that names this member itself, so an id
        // stands for at most one entry.
        if (id.empty() || id == ownId || !address || std::ranges::find(members, id, &Member::id) != members.end()) {
            return;
        }
        Member& member = members.emplace_back(Member{id, *address});
        if (callIt) {
            // This only begins the connection; onConnect finds the member by this peer and
            // announces it later.
            member.peer = enet_host_connect(host, &*address, kChannels, 0);
            return;
        }
        // The newcomer may have called already, in which case its connection is taken over and
        // announced now. Otherwise onConnect matches it by address when it comes.
        const auto caller = std::ranges::find_if(
            unknownCallers, [&](const ENetPeer* peer) { return sameAddress(peer->address, *address); });
        if (caller == unknownCallers.end()) return;
        member.peer = *caller;
        unknownCallers.erase(caller);
        memberConnected(member);
    }

    void fromService(const Record& record) {
        const std::string did = record.text("did");
        if (did == "connect" && !admitted) {
            admitted = true;
            emit(PeerEvent::Kind::Connected);
        } else if (did == "join" && ownId.empty()) {
            // The id is set before the event, so the handler can read ownId(), and before the
            // introductions, which compare against it. A non-empty id also makes any later "join"
            // answer ignored.
            ownId = record.text("you");
            // Joined comes before any neighbour event. A count below 1 is raised to 1, because
            // this member is always in its own group.
            emit(PeerEvent::Kind::Joined, {}, static_cast<unsigned>(std::max(record.integer("members"), 1)));
            if (const ValueList* others = record.get("others").list()) {
                for (const Value& other : *others) {
                    if (other.record()) introduce(*other.record(), true);
                }
            }
        } else if (did == "arrive") {
            introduce(record, false);
        } else if (did == "leave") {
            const auto found = std::ranges::find(members, record.text("id"), &Member::id);
            if (found == members.end()) return;
            ENetPeer* peer = found->peer;
            forget(peer);
            // A reset drops the connection at once and raises no disconnect event on this side, so
            // onDisconnect will not do the forgetting.
            if (peer) enet_peer_reset(peer);
        }
    }

    void onReceive(ENetPeer* peer, const ENetPacket& packet) {
        if (peer == servicePeer) {
            if (std::optional<Record> record = readRecord(packet)) fromService(*record);
            return;
        }
        const Member* member = memberWith(peer);
        // Unknown callers and members still connecting are not heard.
        if (!member || !member->connected) return;
        std::optional<ValueList> message =
            decodePeerMessage({reinterpret_cast<const char*>(packet.data), packet.dataLength});
        if (message) emit(PeerEvent::Kind::Message, member->id, 0, std::move(*message));
    }

    void onDisconnect(ENetPeer* peer) {
        if (peer == servicePeer) {
            servicePeer = nullptr;
            // ENet also reports a connection attempt that timed out as a disconnect. Once
            // admitted, losing the service raises no event and leaves the neighbours connected.
            if (!admitted) emit(PeerEvent::Kind::ConnectionFailed);
            return;
        }
        forget(peer);
    }
};

PeerGroup::PeerGroup(std::function<void(const PeerEvent&)> onEvent) : impl_(std::make_unique<Impl>()) {
    impl_->onEvent = std::move(onEvent);
}

PeerGroup::~PeerGroup() {
    if (!impl_->host) return;
    // Tells connected peers at once, so they need not wait for a timeout. No events are pumped
    // here, so the handler is not called during destruction.
    for (std::size_t i = 0; i < impl_->host->peerCount; ++i) {
        ENetPeer& peer = impl_->host->peers[i];
        if (peer.state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&peer, 0);
    }
    enet_host_flush(impl_->host);
    enet_host_destroy(impl_->host);
}

void PeerGroup::connect(const PeerAddress& service, std::string_view developerKey) {
    Impl& impl = *impl_;
    impl.key = developerKey;
    const std::optional<ENetAddress> address = toEnet(service);
    // A service on this machine needs only a loopback socket; otherwise the socket listens on all
    // interfaces. Port 0 lets the system choose. An existing host is kept on a later call.
    if (!impl.host) impl.host = makeHost({isLoopback(service) ? "127.0.0.1" : "0.0.0.0", 0});
    if (impl.host && address) impl.servicePeer = enet_host_connect(impl.host, &*address, kChannels, 0);
    if (!impl.servicePeer) {
        logError("no connection to the introduction service at {}", service.text());
        // This event is raised from within connect() itself, before it returns, and not from
        // service().
        impl.emit(PeerEvent::Kind::ConnectionFailed);
    }
}

void PeerGroup::join(const PeerGroupSpec& group) {
    // Before admission the request is silently dropped, not queued, so the caller has to wait for
    // Connected.
    if (!impl_->servicePeer || !impl_->admitted) return;
    sendRecord(impl_->servicePeer, {{"do", "join"}, {"group", groupRecord(group)}});
    // Sends the request now; otherwise it would wait for the next service().
    enet_host_flush(impl_->host);
}

void PeerGroup::sendToAll(const ValueList& message) {
    if (!impl_->host) return;
    // Encoded once, then the same text goes to each connected member. The sender is not in its own
    // list and gets no copy.
    const std::string text = encodePeerMessage(message);
    for (const Impl::Member& member : impl_->members) {
        if (member.connected) sendText(member.peer, text);
    }
    enet_host_flush(impl_->host);
}

void PeerGroup::sendTo(std::string_view peer, const ValueList& message) {
    const auto found = std::ranges::find(impl_->members, peer, &Impl::Member::id);
    // An id that is unknown or not yet connected is passed over without a report.
    if (found == impl_->members.end() || !found->connected) return;
    sendText(found->peer, encodePeerMessage(message));
    enet_host_flush(impl_->host);
}

void PeerGroup::service(int waitMs) {
    if (!impl_->host) return;
    pumpEvents(impl_->host, waitMs, *impl_);
}

const std::string& PeerGroup::ownId() const {
    return impl_->ownId;
}

// The introduction service

struct IntroductionService::Impl {
    // A connection moves from admitted to joined. The id and group stay empty until it joins, so
    // an empty group marks a client that nobody has to be told about.
    struct Client {
        ENetPeer* peer = nullptr;
        bool admitted = false;
        std::string id;
        std::string group;
    };

    ENetHost* host = nullptr;
    std::string key;
    std::vector<Client> clients;
    // Counts across all groups and is not lowered when a client leaves, so a departed member's id
    // is not given to another.
    unsigned lastId = 0;

    Client* clientWith(ENetPeer* peer) {
        const auto found = std::ranges::find(clients, peer, &Client::peer);
        return found == clients.end() ? nullptr : &*found;
    }

    static Record entryOf(const Client& client) {
        // The address is the one ENet sees for the connection, not one the client claims;
        // neighbours compare it with the address a call comes from.
        const PeerAddress address = fromEnet(client.peer->address);
        return {{"id", client.id}, {"host", address.host}, {"port", address.port}};
    }

    void join(Client& client, const Record& group) {
        const std::string name = group.text("name");
        // A client joins one group, once; a second request or an empty name gets no answer.
        if (!client.group.empty() || name.empty()) return;
        client.id = fmt::format("peer{}", ++lastId);
        client.group = name;
        ValueList others;
        for (const Client& other : clients) {
            // The client already carries the group's name by now, so it has to be left out by
            // identity.
            if (&other == &client || other.group != name) continue;
            others.emplace_back(entryOf(other));
            Record arrival = entryOf(client);
            arrival.set("did", "arrive");
            sendRecord(other.peer, arrival);
        }
        // If two members are present, each is sent an "arrive", and the newcomer gets two entries
        // in "others" and a count of 3.
        const int members = static_cast<int>(others.size()) + 1;
        sendRecord(client.peer, {{"did", "join"}, {"you", client.id}, {"members", members}, {"others", others}});
    }

    void onConnect(ENetPeer* peer) { clients.push_back({peer}); }

    void onReceive(ENetPeer* peer, const ENetPacket& packet) {
        Client* client = clientWith(peer);
        const std::optional<Record> request = readRecord(packet);
        if (!client) return;
        // An unreadable request becomes an empty word and falls through to the last branch, where
        // a client not yet admitted is turned away. From an admitted client it is ignored.
        const std::string asked = request ? request->text("do") : "";
        if (!client->admitted && asked == "connect" && sameKey(request->text("key"), key)) {
            client->admitted = true;
            sendRecord(peer, {{"did", "connect"}});
        } else if (client->admitted && asked == "join" && request->get("group").record()) {
            join(*client, *request->get("group").record());
        } else if (!client->admitted) {
            logError("the introduction service turned away {}", fromEnet(peer->address).text());
            // Only asks for the disconnect; the client stays listed until onDisconnect removes it.
            enet_peer_disconnect(peer, 0);
        }
    }

    void onDisconnect(ENetPeer* peer) {
        const auto found = std::ranges::find(clients, peer, &Client::peer);
        if (found == clients.end()) return;
        // Copied because erasing destroys the entry, whose group and id are still needed to tell
        // the others.
        const Client gone = *found;
        clients.erase(found);
        if (gone.group.empty()) return;
        for (const Client& other : clients) {
            if (other.group == gone.group) sendRecord(other.peer, {{"did", "leave"}, {"id", gone.id}});
        }
    }
};

IntroductionService::IntroductionService(const PeerAddress& listenOn, std::string developerKey)
    : impl_(std::make_unique<Impl>()) {
    impl_->key = std::move(developerKey);
    impl_->host = makeHost(listenOn);
    // Construction still succeeds without a host; listening() is then false and service() does
    // nothing.
    if (!impl_->host) logError("the introduction service cannot listen on {}", listenOn.text());
}

IntroductionService::~IntroductionService() {
    if (impl_->host) enet_host_destroy(impl_->host);
}

bool IntroductionService::listening() const {
    return impl_->host != nullptr;
}

PeerAddress IntroductionService::address() const {
    if (!impl_->host) return {};
    ENetAddress bound{};
    // Asks the socket itself, so that a service started on port 0 reports the port it was really
    // given.
    enet_socket_get_address(impl_->host->socket, &bound);
    return fromEnet(bound);
}

void IntroductionService::service(int waitMs) {
    if (!impl_->host) return;
    pumpEvents(impl_->host, waitMs, *impl_);
}

}  // namespace inkstride
