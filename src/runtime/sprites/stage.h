#pragma once

#include <functional>

#include "runtime/sprites/sprite.h"

namespace inkstride::gpu {

// What a GPU context can do. The constrained profiles have textures of at most 2048 pixels a side, the others 4096.
enum class Profile {
    Automatic,  // only as a request: the best of the standard profiles that the device offers
    BaselineConstrained,
    BaselineExtended,
    StandardConstrained,
    Standard,
};

// Asks whether the device offers a profile. The answer arrives between frames.
void probeProfile(Profile profile, std::function<void(bool offered)> onAnswer);

// The root of the GPU scene; its units are screen pixels. One stage is shown at a time, the one started last.
class Stage : public Sprite {
public:
    explicit Stage(Profile requested = Profile::Automatic);

    // `onReady` runs between frames, once the stage has its context.
    void start(std::function<void()> onReady = {});

    // The profile in use; never Automatic.
    Profile profile() const { return profile_; }

    // The area that the scene is drawn in, from the display's top-left corner. At first it is the whole display.
    void setViewPort(int width, int height);
    Rect viewPort() const { return viewPort_; }

    // Shows the scene as it stands at the end of this display frame, so that it always lines up with the display list
    // above it. A frame without this call keeps the last picture.
    void render();

    // Throws the graphics context away, as a driver may. The next frame makes a new one and restores every texture.
    void disposeContext();

private:
    Profile profile_;
    Rect viewPort_;
};

}  // namespace inkstride::gpu
