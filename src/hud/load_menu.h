#pragma once

#include <functional>

#include "runtime/display/clip.h"

namespace inkstride {

struct PointerEvent;

// The choice of a save slot, for desktop editions that keep their saves in the cloud.
class LoadMenu : public Clip {
public:
    // `forceLocal` copies the local save into the first slot and starts the game with it.
    explicit LoadMenu(std::function<void()> forceLocal);

    void moveOn();

private:
    void press(const PointerEvent& event);
    void chooseSlot(int slot);
    void setDeleting(bool on);
    void openArcade();
    void showUncompressed();
    Clip& slotClip(int slot) const;

    std::function<void()> forceLocal_;
    bool deleting = false;
};

// The publisher's splash, whose button opens their site.
class MurvIntro : public Clip {
public:
    MurvIntro(double atX, double atY);
};

}  // namespace inkstride
