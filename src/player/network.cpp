// The local player seen by peers, and the puppets of their players seen here.
#include "profile/network.h"

#include <algorithm>

#include "player/peer_records.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"

namespace inkstride {
namespace {

// After each record a puppet coasts on for this many drawing steps, then waits for the next.
constexpr unsigned kCoastingSteps = 3;
// The count itself does not travel. poseOf reduces pencilOut to a flag, and showWeapon turns the
// flag back into this value or 0.
constexpr int kWeaponOutTicks = 10;
// goDeeper stores two elements for each level, so deepArray holds at most 16. readDeepFrames
// accepts no more than 8 pairs, so raising this alone would make peers refuse whole poses.
constexpr std::size_t kDeepestClips = 8;

// Only in these states does subStatus choose what is shown; showPose ignores a change of it in all
// others.
bool isAttack(std::string_view state) {
    return state == "Pencil" || state == "PencilAir";
}

// Reads deepArray as it stands, so a caller that wants the nested clips right must run goDeeper
// first. Without a charClip the pose gets clipY 0 and frame 1, but head and Pencil must exist.
PoseRecord poseOf(const Char& hero) {
    PoseRecord pose;
    pose.x = hero.x;
    pose.y = hero.y;
    pose.clipY = hero.charClip ? hero.charClip->y : 0;
    pose.moveRL = hero.moveRL;
    pose.moveUD = hero.moveUD;
    pose.scaleX = hero.scaleX;
    pose.rotation = hero.rotation;
    pose.rotter = hero.rotter;
    pose.headx = hero.headx;
    pose.heady = hero.heady;
    pose.headrot = hero.headrot;
    pose.headScaleX = hero.head->scaleX;
    pose.headFrame = hero.head->currentFrame();
    pose.Status = hero.Status;
    pose.subStatus = hero.subStatus;
    pose.frame = hero.charClip ? hero.charClip->currentFrame() : 1;
    // The elements come in pairs of name and frame; the bound keeps a name without its frame from
    // being read.
    for (std::size_t i = 0; i + 1 < hero.deepArray.size(); i += 2) {
        pose.deepFrames.emplace_back(hero.deepArray[i].text(), hero.deepArray[i + 1].integer());
    }
    pose.pencilOut = hero.pencilOut > 0;
    pose.weapon =
        PoseRecord::Weapon{hero.pencilX, hero.pencilY, static_cast<double>(hero.pencilRot), hero.Pencil->scaleY};
    return pose;
}

// The state is switched before any frame is set, because pose.frame counts within the clip that
// belongs to the new state.
void showPose(Char& hero, const PoseRecord& pose) {
    if (hero.Status != pose.Status) {
        hero.Status = pose.Status;
        if (isAttack(pose.Status)) {
            hero.changeSubFrame(pose.Status, pose.subStatus);
        } else {
            hero.changeFrame(pose.Status);
        }
    } else if (isAttack(pose.Status) && hero.subStatus != pose.subStatus) {
        hero.changeSubFrame(pose.Status, pose.subStatus);
    }
    hero.charClip->gotoFrame(pose.frame);
    Clip* clip = hero.charClip;
    // Each name is looked up inside the clip found before it. If one is missing, the deeper frames
    // have no parent to hang on and are dropped.
    for (const auto& [child, frame] : pose.deepFrames) {
        clip = clip->child(child);
        if (!clip) break;
        clip->gotoFrame(frame);
    }
}

void showWeapon(Char& hero, const PoseRecord& pose) {
    hero.Pencil->visible = pose.pencilOut;
    hero.pencilOut = pose.pencilOut ? kWeaponOutTicks : 0;
    if (!pose.weapon) return;
    hero.pencilX = pose.weapon->x;
    hero.pencilY = pose.weapon->y;
    hero.pencilRot = toInt(pose.weapon->rotation);
    hero.Pencil->scaleY = pose.weapon->scaleY;
}

// The player that a peer's records drive: a puppet, or nobody.
Char* puppetFor(int peer) {
    // Slot 0 is the local player, so peer 0 is looked for in slot 1. The puppet test keeps a peer
    // number of -1 from reaching the local player.
    const int index = peer + 1;
    if (!hasIndex(Char::CharArray, index) || !Char::CharArray[index]->puppet) return nullptr;
    return Char::CharArray[index];
}

}  // namespace

// Only stores the record: the next puppetDrawingStep applies it through Puppetry. If two arrive
// between drawing steps, the later one replaces the earlier.
void Char::fromNetwork(int peer, const ValueList& record) {
    if (peerKindOf(record) != PeerKind::State) return;
    const std::optional<PoseRecord> pose = readPose(record);
    // readPose checks only the spelling of the state names; knowsPose must accept them before
    // showPose may hand them to changeFrame.
    if (!pose || !knowsPose(pose->Status, pose->subStatus)) return;
    Char* puppet = puppetFor(peer);
    if (!puppet) {
        logDebug("over {}", peer);
        return;
    }
    puppet->networkControls = record;
    puppet->charFresh = true;
}

// Whoever sends it, the hurt lands on the first player in CharArray, the one this game controls.
void Char::networkHurt(unsigned /*peer*/, const ValueList& record) {
    const std::optional<HurtRecord> hurt = readHurt(record);
    if (!hurt || CharArray.empty()) return;
    CharArray.front()->hurtChar(hurt->damage, hurt->shake, hurt->pause, hurt->knockRL, hurt->knockUp, hurt->faceAway,
                                hurt->fatal, hurt->withSound);
}

// The index counts CharArray slots, so it is one higher than the peer number puppetFor takes.
bool Char::getPuppet(int index) {
    return hasIndex(CharArray, index) && CharArray[index]->puppet;
}

void Char::sendForSpawn(std::string_view peer) {
    logDebug("sendForSpawn {}", peer);
    if (!myNetwork) return;
    // Refreshes deepArray, which poseOf copies on the next line.
    goDeeper(*charClip);
    myNetwork->sendToSomeone(writePose(PeerKind::Spawn, poseOf(*this)), peer);
}

void Char::removeDoppleganger() {
    if (myNetwork) myNetwork->sendToNetwork({static_cast<int>(PeerKind::Leave)});
}

// In hit pause and in a fatal tumble as well: peers must see those too.
void Char::sendStateToPeers() {
    // A puppet is never sent on, or peers would get their own players back.
    if (puppet || !isRemote || !myNetwork) return;
    // Every other call sends: a send sets netCount to 1, the next call uses that up and returns,
    // and the one after sends again.
    if (netCount > 0) {
        --netCount;
        return;
    }
    netCount = 1;
    goDeeper(*charClip);
    myNetwork->sendToNetwork(writePose(PeerKind::State, poseOf(*this)));
}

// The receiving end is networkHurt, which applies the hurt there.
void Char::sendHurtToOwner(const HurtRecord& hurt) {
    if (myNetwork) myNetwork->sendPain(ID, writeHurt(hurt));
}

// Puts the puppet back to Idle at the place it has now, by way of a record made here instead of
// one from a peer. The kind-0 form is used, which readPose accepts at 19 elements, and charFresh
// makes the next drawing step apply it.
void Char::resetPuppetRecord() {
    PoseRecord pose = poseOf(*this);
    pose.Status = "Idle";
    pose.subStatus = "nothing";
    pose.frame = 1;
    pose.deepFrames.clear();
    pose.pencilOut = false;
    networkControls = respawnPose(pose);
    charFresh = true;
}

// A fresh record sets the position outright; without one the puppet moves on by its last known
// speeds. With moveRL 10 and framin 0.5 it goes 5 a step, 15 over the three steps allowed, and
// then stands.
void Char::puppetDrawingStep() {
    lastX = x;
    lastY = y;
    // The exchange clears the flag, so a record is applied once and not again on later steps.
    if (std::exchange(charFresh, false)) {
        Puppetry();
        lagOut = kCoastingSteps;
    } else if (hitPause == 0 && lagOut > 0) {
        --lagOut;
        x += moveRL * framin;
        y += moveUD * framin;
        rotation += rotter * framin;
    }
}

// Reads the stored record again from its raw form. If it cannot be read the puppet stays as it is,
// and the speeds set here are what puppetDrawingStep coasts on.
void Char::Puppetry() {
    const std::optional<PoseRecord> pose = readPose(networkControls);
    if (!pose) return;
    x = pose->x;
    y = pose->y;
    charClip->y = pose->clipY;
    moveRL = pose->moveRL;
    moveUD = pose->moveUD;
    scaleX = pose->scaleX;
    rotation = pose->rotation;
    rotter = pose->rotter;
    headx = pose->headx;
    heady = pose->heady;
    headrot = pose->headrot;
    head->scaleX = pose->headScaleX;
    head->gotoFrame(pose->headFrame);
    showPose(*this, *pose);
    showWeapon(*this, *pose);
}

// Follows the first child with more than one frame at each level, leaving its siblings out. A clip
// holding "arm" at frame 4, which holds "hand" at frame 2, gives arm, 4, hand, 2: the order
// showPose walks down again.
void Char::goDeeper(const Clip& clip) {
    deepArray.clear();
    const Clip* level = &clip;
    while (level && deepArray.size() < 2 * kDeepestClips) {
        const auto nested = std::ranges::find_if(
            level->children(), [](const Ref<Clip>& child) { return child && child->totalFrames() > 1; });
        if (nested == level->children().end()) break;
        deepArray.emplace_back((*nested)->name);
        deepArray.emplace_back((*nested)->currentFrame());
        level = *nested;
    }
}

}  // namespace inkstride
