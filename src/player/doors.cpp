// Walking into a door and out of one.
#include <algorithm>

#include "gpu/inter_decal.h"
#include "objects/door_gpu.h"
#include "player/char.h"
#include "runtime/services/build_settings.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Frames of the "DoorIn" clip.
constexpr int kOpensDoorFrame = 18;
constexpr int kTurnsAwayFrame = 33;
// From the next frame on only her head is hidden, through its own alpha.
constexpr int kLastVisibleFrame = 50;

// Frames of the "DoorOut" clip.
constexpr int kFirstOutFrame = 2;
constexpr int kAppearsFrame = 15;
constexpr int kMayWalkOffFrame = 20;
constexpr int kIsOutFrame = 25;

// In a doorway she is drawn as clips whatever her rail, so that she is in front of the door.
void drawInFront(Char& hero) {
    hero.forcingBitmap = false;
    hero.setupVisibles(0);
}

// The two special names stay in this level and point DoorIt at this same door. A door within the
// loaded level only sets DoorIt, without a fade; Level5 fades even then.
void goThrough(const Char& hero, const DoorGpu& door) {
    if (hero.LoadIt == "MoreGames") {
        Main::launchURL(buildSettings().publisherSite);
        Main::LoadIt = Main::LevelLoaded;
        Main::DoorIt = door.ID;
    } else if (hero.LoadIt == "SoundtrackDownload") {
        if (InterDecal::theThing) InterDecal::theThing->visible = true;
        Main::LoadIt = "Lockd0";
        Main::DoorIt = door.ID;
    } else if (hero.LoadIt == Main::LevelLoaded && hero.LoadIt != "Level5") {
        Main::DoorIt = std::max(hero.DoorIt, 0);  // a negative number would move nobody
    } else {
        Main::FadeItOut(hero.LoadIt, hero.DoorIt);
    }
}

// The inner clip has its own place inside her, which must be added to the head position read from
// it.
void placeHeadOnInnerClip(Char& hero) {
    hero.placeHead(hero.pose());
    hero.headx += hero.pose().x;
    hero.heady += hero.pose().y;
}

// With no direction held she stays in the clip. Otherwise, facing 1 at x 300, she is set back to
// 280 and walks off at speed 7.
void offerToWalkOff(Char& hero) {
    hero.RLFunc();
    hero.Jumper = 0;
    if (hero.wantRL == 0) return;
    hero.x -= 20 * hero.scaleX;
    hero.fakeRL = 7 * hero.scaleX;
    hero.stepUp = true;
    hero.gotoBuffer = "Walk";
}

}  // namespace

void Char::DoorInSetupFrame() {
    rotter = 0;
    setIsTall(kStandingHalfHeight);
    fakeRL = moveRL = 0;
    if (warpDoor) {
        // Tested before face, which would hide that she was turned the other way.
        if (scaleX * warpDoor->scaleX < 0) setHair("turnHair");
        face(warpDoor->scaleX);
    }
    downTime = 300;
    placeHead(*charClip);
    resetPencil();
    drawInFront(*this);
}

void Char::DoorInEnterFrame() {
    if (!warpDoor) {
        gotoBuffer = "Idle";
        return;
    }
    charClip->nextFrame();
    // Closes a fifth of the gap per tick: 50 becomes 40, then 32.
    x += (warpDoor->x - x) / 5;
    if (!charClip->atLastFrame()) placeHead(*charClip);
    // The door's picture, not her own clip, decides when she passes through.
    if (warpDoor->currentFrame() == DoorGpu::kPassThroughPicture) {
        setupVisibles(onRail);
        goThrough(*this, *warpDoor);
    }

    const int frame = charClip->currentFrame();
    if (frame == kOpensDoorFrame) warpDoor->openDoor();
    if (frame == kTurnsAwayFrame) setHair("turnHair");
    if (frame >= kTurnsAwayFrame) {
        headrot = 0;
        head->scaleX = -scaleX;
    }
    if (frame > kLastVisibleFrame) head->alpha = 0;
}

void Char::DoorOutSetupFrame() {
    charClip->gotoFrame(kFirstOutFrame);
    if (warpDoor) warpDoor->openDoor();
    downTime = 30;
    // DoorOutEnterFrame counts this down before her clip moves, and she stays invisible meanwhile.
    b = warpDoor ? warpDoor->delay : 0;
    drawInFront(*this);
    setOpacity(0);
    placeHeadOnInnerClip(*this);
}

void Char::DoorOutEnterFrame() {
    if (b > 0) {
        --b;
        return;
    }
    if (charClip->currentFrame() == kFirstOutFrame) resetPencil();
    charClip->nextFrame();

    const int frame = charClip->currentFrame();
    if (frame < kAppearsFrame) {
        setHair(2);
    } else if (frame == kIsOutFrame) {
        // With three players, ID 0 leaves at speed 6, ID 1 at 3 and ID 2 at 0.
        fakeRL = (CharN - (ID + 1)) * 3 * scaleX;  // those who come out first make room
        gotoBuffer = "Slow";
    } else {
        if (frame == kMayWalkOffFrame) offerToWalkOff(*this);
        pose().gotoFrame(frame);
        // Starting from 0, she is half visible on the first of these frames and opaque on the
        // second.
        setOpacity(std::min(alpha + 0.5, 1.0));
        placeHeadOnInnerClip(*this);
    }

    if (gotoBuffer != "nothing") {
        // Undoes drawInFront on either way out, Walk or Slow. It must come before setupVisibles,
        // which reads forcingBitmap.
        forcingBitmap = forceBitmap;
        setupVisibles(onRail);
    }
}

}  // namespace inkstride
