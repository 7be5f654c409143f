#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/clip.h"

namespace inkstride {

// The screen that teaches the game a controller, and the source of every controller's layout.
class setupGamepad : public Clip {
public:
    // Control numbers by slot: stick x, stick y (negative: inverted), up, down, left, right, attack, jump,
    // special, second special, start, reset, refresh. It may be short or have holes; empty means no layout.
    using Layout = std::vector<std::optional<int>>;

    setupGamepad();

    static Layout getLayout(std::string_view deviceName, bool ignoreSaved = false);
    static double getRange(std::string_view deviceName);

    void PauseEnterFrame();
    void killSetupGamepad();

    // By controller number: the ids of its controls, and their values in this frame.
    static inline std::vector<std::vector<std::string>> workerGamepadInputs;
    std::vector<std::vector<double>> controlsArray;
};

}  // namespace inkstride
