// The state machine, the cache of body clips and the end of a player's tick.
#include <fmt/format.h>

#include "gpu/gpu_smoke.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"

namespace inkstride {
namespace {

// Maps each state name to an entry step and a tick step, and switches her between them. Other code
// asks for a state by writing its name into gotoBuffer; coreSwitchAnim then shows the clip, runs
// the entry step and installs the tick step in CharEnterFrame. Status changes last, so entry steps
// can tell where she came from. Clips are built on first use, kept by name and hidden when another
// takes over. At the end of a tick, charFinishUp settles the squiggles, the door prompt, the hit
// pause and the hair.
struct State {
    std::string_view name;
    Char::Step entry;  // runs once, while Status still names the state being left
    Char::Step tick;
};

// "Fly" and "Wait" are not here: they are only ever written straight into Status, and have no steps of their own.
constexpr State kStates[] = {
    // On her feet
    {"SitIntro", &Char::SitIntroSetupFrame, &Char::SitIntroEnterFrame},
    {"Idle", &Char::IdleSetupFrame, &Char::IdleEnterFrame},
    {"Walk", &Char::WalkSetupFrame, &Char::WalkEnterFrame},
    {"Run", &Char::RunSetupFrame, &Char::RunEnterFrame},
    {"Slow", &Char::SlowSetupFrame, &Char::SlowEnterFrame},
    {"Backpeddle", &Char::BackpeddleSetupFrame, &Char::BackpeddleEnterFrame},
    {"SlideBackpeddle", &Char::BackpeddleSetupFrame, &Char::BackpeddleEnterFrame},
    {"Slide", &Char::SlideSetupFrame, &Char::SlideEnterFrame},
    // In the air, and coming down
    {"Jump", &Char::JumpSetupFrame, &Char::JumpEnterFrame},
    {"Land", &Char::LandSetupFrame, &Char::LandEnterFrame},
    {"LandQuick", &Char::LandQuickSetupFrame, &Char::LandQuickEnterFrame},
    {"LandSlow", &Char::LandSlowSetupFrame, &Char::LandSlowEnterFrame},
    {"LedgeHang", &Char::LedgeHangSetupFrame, &Char::LedgeHangEnterFrame},
    {"Stomp", &Char::StompSetupFrame, &Char::StompEnterFrame},
    {"Grabbed", &Char::GrabbedSetupFrame, &Char::GrabbedEnterFrame},
    // Low down
    {"Duck", &Char::DuckSetupFrame, &Char::DuckEnterFrame},
    {"DownSlide", &Char::DownSlideSetupFrame, &Char::DownSlideEnterFrame},
    {"Roll", &Char::RollSetupFrame, &Char::RollEnterFrame},
    {"Kick", &Char::KickSetupFrame, &Char::KickEnterFrame},
    // Attacks and ink
    {"Pencil", &Char::PencilSetupFrame, &Char::PencilEnterFrame},
    {"PencilAir", &Char::PencilSetupFrame, &Char::PencilEnterFrame},
    {"Shoot", &Char::ShootSetupFrame, &Char::ShootEnterFrame},
    {"ShootAir", &Char::ShootSetupFrame, &Char::ShootEnterFrame},
    {"Zip", &Char::ZipSetupFrame, &Char::ZipEnterFrame},
    {"ZipAir", &Char::ZipSetupFrame, &Char::ZipEnterFrame},
    // Rides
    {"InkBoard", &Char::InkBoardSetupFrame, &Char::InkBoardEnterFrame},
    {"GrindSlide", &Char::GrindSlideSetupFrame, &Char::GrindSlideEnterFrame},
    {"Hang", &Char::HangSetupFrame, &Char::HangEnterFrame},
    {"SlidePole", &Char::SlidePoleSetupFrame, &Char::SlidePoleEnterFrame},
    {"Skateboard", &Char::SkateboardSetupFrame, &Char::SkateboardEnterFrame},
    // Hurt
    {"Hurt", &Char::HurtSetupFrame, &Char::HurtEnterFrame},
    {"GetUp", &Char::GetUpSetupFrame, &Char::GetUpEnterFrame},
    {"LongGetUp", &Char::LongGetUpSetupFrame, &Char::LongGetUpEnterFrame},
    {"Die", &Char::DieSetupFrame, &Char::DieEnterFrame},
    {"Dead", &Char::DeadSetupFrame, &Char::DeadEnterFrame},
    // Coming and going
    {"enterBox", &Char::doNothing, &Char::enterBoxEnterFrame},
    {"Disabled", &Char::DisabledSetupFrame, &Char::DisabledEnterFrame},
    {"Delay", &Char::DelaySetupFrame, &Char::DelayEnterFrame},
    {"Drop", &Char::DropSetupFrame, &Char::DropEnterFrame},
    {"DoorIn", &Char::DoorInSetupFrame, &Char::DoorInEnterFrame},
    {"DoorOut", &Char::DoorOutSetupFrame, &Char::DoorOutEnterFrame},
    // Scenes
    {"FallCat", &Char::FallCatSetupFrame, &Char::FallCatEnterFrame},
    {"HoldCat", &Char::HoldCatSetupFrame, &Char::HoldCatEnterFrame},
    {"PencilGet", &Char::PencilGetSetupFrame, &Char::PencilGetEnterFrame},
    {"PenGet", &Char::PenGetSetupFrame, &Char::PenGetEnterFrame},
    {"PenUpgradeStab", &Char::PenUpgradeStabSetupFrame, &Char::PenUpgradeStabEnterFrame},
    {"PenShowOff", &Char::PenShowOffSetupFrame, &Char::PenShowOffEnterFrame},
    {"Celebrate", &Char::CelebrateSetupFrame, &Char::CelebrateEnterFrame},
    {"PeerAtInk", &Char::PeerAtInkSetupFrame, &Char::PeerAtInkEnterFrame},
    {"TurtleWarp", &Char::TurtleWarpSetupFrame, &Char::TurtleWarpEnterFrame},
};

constexpr int kDoorPromptHeight = 90;
constexpr int kDoorPromptFullFrame = 11;
constexpr int kDoorPromptGoneFrame = 2;

// An unknown name is logged and answered with steps that do nothing, so callers get steps they can
// call. That fallback is static because a reference to it is returned.
const State& stateNamed(std::string_view name) {
    static constexpr State kNoState{"", &Char::doNothing, &Char::doNothing};
    if (const State* state = findByName(kStates, name)) return *state;
    logError("the hero has no state named \"{}\"", name);
    return kNoState;
}

// The buffer is emptied before the tests, so squiggles collected while she is dying are dropped
// rather than credited later.
void creditSquiggles(Char& hero) {
    const int count = std::exchange(hero.squiggleBuffer, 0);
    if (count <= 0 || hero.Status == "Die") return;
    if (Char::dontSquiggle) {
        hero.squiggleGetFake(count);
    } else {
        hero.squiggleGet(count);
    }
}

// showDoorIcon lasts one tick: startDoorIcon sets it and this clears it. In a tick without a
// renewal the prompt steps back a frame; from 11 it takes nine ticks to reach 2, and the tenth
// removes it.
void shrinkDoorPrompt(Char& hero) {
    if (!hero.myDoorIcon || std::exchange(hero.showDoorIcon, false)) return;
    const int frame = hero.myDoorIcon->currentFrame();
    if (frame > kDoorPromptGoneFrame) {
        hero.myDoorIcon->gotoFrame(frame - 1);
    } else {
        hero.removeDoorIcon();
    }
}

}  // namespace

// A pose needs both a known state and a clip in the library. The move counts for pencil attacks
// alone: Pencil with a move called Up looks for CharPencilUp, while Walk looks for CharWalk
// whatever the move.
bool Char::knowsPose(std::string_view state, std::string_view move) {
    const bool known = findByName(kStates, state) || state == "Fly" || state == "Wait";
    const bool attack = state == "Pencil" || state == "PencilAir";
    return known && library().has(fmt::format("Char{}{}", state, attack ? move : ""));
}

Char::Step Char::entryStepOf(std::string_view state) {
    return stateNamed(state).entry;
}

Char::Step Char::tickStepOf(std::string_view state) {
    return stateNamed(state).tick;
}

// Returns false when no state was asked for, and true after a switch, including one that an entry
// step completed by itself.
bool Char::coreSwitchAnim() {
    if (gotoBuffer == "nothing") return false;
    // Comes before the entry step, which may start a sound of its own that must survive the
    // switch.
    stopMoveSound();
    // Whatever takes her out of her unseen wait for the camera shows her.
    if (waitsUnseenForCamera()) {
        rampN = 0;
        setupVisibles(onRail);
    }
    // A copy, because the entry step may overwrite gotoBuffer and the two are compared afterwards.
    const std::string asked = gotoBuffer;
    // An attack picks its own clip, by the move.
    if (asked != "Pencil" && asked != "PencilAir") changeFrame(asked);
    head->scaleX = scaleX;
    (this->*entryStepOf(asked))();

    // An entry step may hand her on to another state, but only once.
    if (gotoBuffer != asked && gotoBuffer != "nothing") {
        // For example, a turn begun at high speed against the steering asks for Slide, so the clip
        // and entry of Slide follow here. Status still names the state before the turn, and that
        // is what the second entry step sees.
        changeFrame(gotoBuffer);
        (this->*entryStepOf(gotoBuffer))();
    }
    // An entry step that made a switch of its own has left nothing pending.
    if (gotoBuffer == "nothing") return true;

    // The tick step is looked up first, since the next line empties gotoBuffer. It belongs to the
    // state finally asked for, not to the one that began the switch.
    CharEnterFrame = tickStepOf(gotoBuffer);
    Status = std::exchange(gotoBuffer, "nothing");
    return true;
}

// Changes the picture and nothing else: Status and CharEnterFrame stay as they are, so a state can
// borrow another clip. Asking for the clip already showing starts it again from frame 1.
void Char::changeFrame(std::string_view clipName) {
    if (charClip) charClip->visible = false;
    auto cached = charClips.find(clipName);
    if (cached == charClips.end()) {
        Clip* clip = addChild(library().create("Char" + std::string(clipName)));
        cached = charClips.emplace(clipName, clip).first;
    }
    charClip = cached->second;
    charClip->gotoFrame(1);
    charClip->moveTo(0, 0);
    charClip->visible = true;
}

// Shows a variant of a state, with the clip named by state and sub joined together; subStatus
// remembers which one.
void Char::changeSubFrame(std::string_view state, std::string_view sub) {
    subStatus = sub;
    changeFrame(std::string(state) + subStatus);
}

// Swaps state and clip in mid-movement. No entry step runs and the tick step stays, so this suits
// states that share both. The frame is read first because changeFrame goes back to frame 1.
void Char::continueAs(std::string_view state) {
    const int frame = charClip->currentFrame();
    Status = state;
    changeFrame(state);
    charClip->gotoFrame(frame);
    placeHeadAndPencil(*charClip);
}

Clip& Char::pose() const {
    return charClip->part("char");
}

// Each clip frame marks the head's place with a child that is read and then hidden. Without that
// child, headx, heady and headrot keep their last values.
void Char::placeHead(Clip& clip) {
    Clip* anchor = clip.child("head");
    if (!anchor) {
        logDebug("no head!! {} {} {}", Status, clip.currentFrame(), clip.className());
        return;
    }
    headx = anchor->x;
    heady = anchor->y;
    headrot = anchor->rotation;
    anchor->visible = false;
}

// Has to be called again each tick to keep the prompt up: the first call creates it, later ones
// open it a frame at a time up to 11, and a tick without a call lets shrinkDoorPrompt close it.
void Char::startDoorIcon(double doorX, double doorY, int rail) {
    if (!myDoorIcon) {
        myDoorIcon = GpuSmoke::Spawn("doorPrompt", doorX, doorY - kDoorPromptHeight, 0, 0.6666, 0, 0, rail);
    } else if (myDoorIcon->currentFrame() < kDoorPromptFullFrame) {
        myDoorIcon->gotoFrame(myDoorIcon->currentFrame() + 1);
    }
    showDoorIcon = true;
}

void Char::removeDoorIcon() {
    if (myDoorIcon) myDoorIcon->goSwim();
    myDoorIcon = nullptr;
}

void Char::charFinishUp() {
    creditSquiggles(*this);
    shrinkDoorPrompt(*this);
    // The hair stands still for the whole pause, including the tick that counts it down to 0.
    // Vanity runs either way.
    if (hitPause > 0) {
        --hitPause;
    } else if (!puppet) {
        hairGuide();
    }
    Vanity();
}

}  // namespace inkstride
