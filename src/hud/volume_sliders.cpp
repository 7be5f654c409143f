/*
 * Turns drags on two knobs into loudness, and saved loudness back into knob places, through a
 * curve and its inverse. A press picks the knob and remembers the finger, moves of that finger set
 * the volume at once, and its release saves the settings and lets go. The held knob is the shared
 * state: while it is null, moves and releases do nothing.
 */
#include "hud/volume_sliders.h"

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "hud/menu_input.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kNormal = 100;
constexpr double kLoudest = 150;
constexpr double kSnap = 5;
constexpr std::string_view kListener = "volumeKnob";

// Travel 0 gives 0, 50 about 0.29, 100 about 1 and 150 about 1.71, so the quiet end gets the finer
// steps.
double volumeAt(double travel) {
    return 1 - std::cos(travel / kNormal * 1.57);
}

// The inner clamp keeps acos defined for a volume outside 0 to 2. Volume 0.5 gives a travel of
// about 67.
double travelFor(double volume) {
    return std::min(std::acos(std::clamp(1 - volume, -1.0, 1.0)) / 1.57 * kNormal, kLoudest);
}

// Negative travel also becomes 0. 97 becomes 100, but 95 stays, as the comparison is strict.
double snapped(double travel) {
    if (travel < kSnap) return 0;
    return std::abs(travel - kNormal) < kSnap ? kNormal : std::min(travel, kLoudest);
}

bool hasTrack() {
    return Sounds::musicPlaying != "nothing";
}

}  // namespace

void VolumeSliders::showSavedVolumes() {
    menu_.part("volumeSlider/knob").y = -travelFor(Main::localSettings.sfxVol);
    menu_.part("musicSlider/knob").y = -travelFor(Main::localSettings.musicVol);
}

void VolumeSliders::listen() {
    pointerEvents(PointerPhase::Begin).add(kListener, [this](const PointerEvent& event) { press(event); });
    pointerEvents(PointerPhase::Move).add(kListener, [this](const PointerEvent& event) { drag(event); });
    pointerEvents(PointerPhase::End).add(kListener, [this](const PointerEvent& event) {
        if (!currentKnob || event.touchId != finger_) return;
        Main::saveSettings();
        letGo();
    });
}

void VolumeSliders::stopListening() {
    for (const PointerPhase phase : {PointerPhase::Begin, PointerPhase::Move, PointerPhase::End}) {
        pointerEvents(phase).remove(kListener);
    }
    letGo();
}

// The music plays while its knob is held, so that it can be set by ear.
void VolumeSliders::press(const PointerEvent& event) {
    if (currentKnob || Main::pauseStatus != "Menu") return;
    for (const std::string_view path : {"volumeSlider/knob", "musicSlider/knob"}) {
        if (isPressOn(event, menu_.child(path))) currentKnob = menu_.child(path);
    }
    finger_ = event.touchId;
    if (holdsMusic() && hasTrack()) Sounds::resumeMusic();
}

void VolumeSliders::drag(const PointerEvent& event) {
    if (!currentKnob || event.touchId != finger_) return;
    const double travel = snapped(menu_.globalToLocal({event.x, event.y}).x - currentKnob->parent()->x);
    currentKnob->y = -travel;
    if (holdsMusic()) {
        Sounds::setMusic(volumeAt(travel));
    } else {
        Sounds::setVolume(volumeAt(travel));
    }
}

void VolumeSliders::letGo() {
    // Must come before the knob is cleared, since holdsMusic() reads it.
    if (holdsMusic() && hasTrack()) Sounds::pauseMusic();
    currentKnob = nullptr;
}

bool VolumeSliders::holdsMusic() const {
    return currentKnob && currentKnob->parent()->name == "musicSlider";
}

}  // namespace inkstride
