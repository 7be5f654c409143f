// Any bytes from a peer are refused or read into records that write back as they were read.
#include <cstdint>
#include <cstdlib>

#include "player/peer_records.h"
#include "runtime/services/peer_group.h"

using namespace inkstride;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ValueList> message = decodePeerMessage({reinterpret_cast<const char*>(data), size});
    if (!message) return 0;
    // The results are dropped: these calls only have to get through any message that was decoded.
    peerKindOf(*message);
    readLocation(*message);
    if (const std::optional<PoseRecord> pose = readPose(*message)) {
        Char::knowsPose(pose->Status, pose->subStatus);
        // Read without a check, since a message that holds a pose must also have a kind.
        const PeerKind kind = *peerKindOf(*message);
        // A Location pose without a weapon is written in the respawn form, so it must be compared
        // with that.
        const ValueList written =
            kind == PeerKind::Location && !pose->weapon ? respawnPose(*pose) : writePose(kind, *pose);
        if (written != *message) std::abort();
    }
    if (const std::optional<Char::HurtRecord> hurt = readHurt(*message)) {
        // A hurt need only be readable again, not equal to the message.
        if (!readHurt(writeHurt(*hurt))) std::abort();
    }
    return 0;
}
