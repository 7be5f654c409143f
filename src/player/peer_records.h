// The records that carry a player between peers. Whatever arrives is read here first, and a record that is not
// exactly as a peer writes it is refused whole.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/char.h"
#include "runtime/core/value.h"

namespace inkstride {

enum class PeerKind { Location = 0, Spawn = 1, Leave = 2, State = 10, Hurt = 11 };

// Element 0, when it is one of the kinds above.
std::optional<PeerKind> peerKindOf(const ValueList& record);

// A player's pose, as kinds 1 and 10 carry it. The respawn record (kind 0) stops after the weapon flag, and a puppet
// that applies it keeps its weapon where it was.
struct PoseRecord {
    double x = 0, y = 0, clipY = 0, moveRL = 0, moveUD = 0, scaleX = 1, rotation = 0, rotter = 0;
    double headx = 0, heady = 0, headrot = 0, headScaleX = 1;
    int headFrame = 1;
    std::string Status = "Idle";
    std::string subStatus = "nothing";
    int frame = 1;
    std::vector<std::pair<std::string, int>> deepFrames;  // child clip, the frame it shows; each inside the last
    bool pencilOut = false;
    struct Weapon {
        double x = 0, y = 0, rotation = 0, scaleY = 1;
    };
    std::optional<Weapon> weapon;
};

std::optional<PoseRecord> readPose(const ValueList& record);
ValueList writePose(PeerKind kind, const PoseRecord& pose);
ValueList respawnPose(const PoseRecord& pose);  // the kind-0 form

std::optional<Char::HurtRecord> readHurt(const ValueList& record);
ValueList writeHurt(const Char::HurtRecord& hurt);

// The level named by a location record.
std::optional<std::string> readLocation(const ValueList& record);

}  // namespace inkstride
