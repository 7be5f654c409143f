#pragma once

#include <string>
#include <string_view>

#include "objects/static_interact_objects.h"

namespace inkstride {

// Covers the screen while a level is set up, then uncovers it.
class FadeIn : public staticInteractObjects {
public:
    // Or "FadeInWhite", "FadeInBlack", "FadeInSplashPhone" or "FadeInSplashPad".
    explicit FadeIn(std::string_view className = "FadeIn");

    // Adds a line to its text field `superDebug`, where start-up errors show.
    void appendDebugText(std::string_view line);

    bool InteractEnterFrame() override;
};

// Covers the screen, then asks the shell for another level.
class FadeOut : public staticInteractObjects {
public:
    // Or "FadeOutWhite".
    FadeOut(std::string_view level, int door, std::string_view className = "FadeOut");

    std::string LoadIt;
    int DoorIt = 0;

    bool InteractEnterFrame() override;
};

// The ending's fade-out. It holds on its frame "wait" until the camera steps it on.
class FadeOutTBC : public FadeOut {
public:
    FadeOutTBC(std::string_view level, int door);

    bool InteractEnterFrame() override;
};

}  // namespace inkstride
