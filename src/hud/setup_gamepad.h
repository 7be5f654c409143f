#pragma once

#include <map>
#include <optional>
#include <set>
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

    // A layout that the player has set up wins over a built-in one (gamepad_layouts.cpp).
    static Layout getLayout(std::string_view deviceName, bool ignoreSaved = false);
    static double getRange(std::string_view deviceName);

    void PauseEnterFrame();
    void killSetupGamepad();

    // By controller number: the ids of its controls, and their values in this frame.
    static inline std::vector<std::vector<std::string>> workerGamepadInputs;
    std::vector<std::vector<double>> controlsArray;

private:
    enum class Step { FindY, FindX, Circle, Buttons };

    // An axis counts only for a while after it last moved, which keeps resting triggers out.
    struct Axis {
        double recorded = 0;
        int framesLeft = 0;
    };

    void AnalogConfigEnterFrame();
    bool chooseController();
    void watchAxesOf(int controller);
    std::vector<double> readMovingAxes();
    void findY(const std::vector<double>& moving);
    void findX(const std::vector<double>& moving);
    void followCircle(double sideways, double vertical);
    void showPush(double vertical);
    std::string stickReadout() const;
    void startButtons(int progressFrame);

    void ButtonsConfigEnterFrame();
    void capture(int control);
    void save();

    void clickSkip();
    void reset();
    bool isConnected(int controller) const;

    Step status = Step::FindY;
    int currentID = -1;  // the controller whose stick is being found
    int lockID = -1;     // the one whose buttons are being read
    int padX = 0;        // never taken for buttons, so control 0 is not when the stick is skipped
    int padY = 0;
    int flipY = 1;
    std::optional<double> saveRange;
    Layout saveControls;
    std::optional<int> tooFast;  // clock time of the last capture
    std::set<int> held_;
    std::map<int, std::vector<Axis>> axisHistory;  // by controller
};

}  // namespace inkstride
