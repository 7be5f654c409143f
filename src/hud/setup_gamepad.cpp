// The screen's frame is the layout slot it asks for, after frame 1 for the stick.

#include "hud/setup_gamepad.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "hud/menu_input.h"
#include "player/char.h"
#include "runtime/app/timer.h"
#include "runtime/core/lists.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Teaches the game a controller: first its stick, then one button a page, and at the end the
// layout goes into the save data. PauseEnterFrame runs one step a frame, chosen by status; the
// stick steps go from FindY to FindX to Circle and fall back when the stick is let go. The stick
// steps work on currentID and the button pages on lockID, both reading controlsArray, which has to
// hold the current frame's values. Losing the controller in use, or pressing startover, leads
// through reset back to the stick page.
constexpr int kStickPage = 1, kFirstDirectionPage = 2, kFirstActionPage = 6, kLastPage = 10;

// Frames of the stick's progress clip.
constexpr int kStickIdle = 1, kStickUp = 11, kWellIntoTurn = 40, kNearlyRound = 70;
constexpr int kStickFound = 88, kStickSkipped = 89;
// A turn of 230 degrees is 50 frames past kStickUp, so frame 61.
constexpr double kDegreesPerFrame = 4.6;

constexpr double kAxisMoved = 0.1;
constexpr double kAxisAwake = 0.2;
constexpr int kAxisMovingFrames = 60;
constexpr double kPressed = 0.5;
// Lower than kPressed, so a light push already picks the controller for the button pages, though
// it is not yet captured.
constexpr double kNoticed = 0.4;
constexpr int kCapturePauseMs = 300;
constexpr std::string_view kListener = "setupGamepad";

// False as well when the control has no id, and chooseController then takes it for a button.
bool isAxis(int controller, int control) {
    const auto& inputs = setupGamepad::workerGamepadInputs;
    return hasIndex(inputs, controller) && hasIndex(inputs[controller], control) &&
           inputs[controller][control].starts_with("AXIS");
}

// -1 when all are at rest.
int strongestAxis(const std::vector<double>& moving, int except) {
    // Ties go to the lower number, as only a stronger push replaces the one found. The values {0,
    // -0.7, 0.3} give 1, or 2 when axis 1 is excepted.
    int strongest = -1;
    double push = 0;
    for (int axis = 0; axis < countOf(moving); ++axis) {
        if (axis == except || std::abs(moving[axis]) <= push) continue;
        strongest = axis;
        push = std::abs(moving[axis]);
    }
    return strongest;
}

// padX and padY may have been found on a controller with more controls; a number past the end
// reads as at rest.
double valueOf(const std::vector<double>& values, int control) {
    return hasIndex(values, control) ? values[control] : 0;
}

bool isTouched(const std::vector<double>& values) {
    return std::ranges::any_of(values, [](double value) { return std::abs(value) > kNoticed; });
}

std::string readout(int controller, const std::vector<double>& values) {
    std::string line = fmt::format("#{}", controller + 1);
    for (int control = 0; control < countOf(values); ++control) {
        if (std::abs(values[control]) > kNoticed) line += fmt::format("   {}: {:.1f}", control, values[control]);
    }
    return line;
}

}  // namespace

setupGamepad::setupGamepad() : Clip("setupGamepad") {
    reset();
    // The listener holds a bare this, so killSetupGamepad has to take it off by the same key
    // before the screen goes.
    pointerEvents(PointerPhase::Begin).add(kListener, [this](const PointerEvent& press) {
        if (isPressOn(press, child("skip"))) clickSkip();
        if (isPressOn(press, child("startover"))) reset();
    });
}

void setupGamepad::PauseEnterFrame() {
    status == Step::Buttons ? ButtonsConfigEnterFrame() : AnalogConfigEnterFrame();
}

// The name is required too, because save files the layout under it.
bool setupGamepad::isConnected(int controller) const {
    return hasIndex(controlsArray, controller) && !controlsArray[controller].empty() &&
           hasIndex(Main::stageRoot->workerGamepadName, controller);
}

// The stick: pushed up, then turned once round to the left

void setupGamepad::AnalogConfigEnterFrame() {
    // After false the button pages have begun, and -1 means that no stick has moved yet; neither
    // leaves a stick to read.
    if (!chooseController() || currentID < 0) return;
    if (!isConnected(currentID)) {
        reset();
        return;
    }

    const std::vector<double> moving = readMovingAxes();
    if (status == Step::FindY) {
        findY(moving);
    } else if (status == Step::FindX) {
        findX(moving);
    } else {
        followCircle(valueOf(moving, padX), valueOf(moving, padY));
    }
    part("debug").setText(stickReadout());
}

std::string setupGamepad::stickReadout() const {
    // Indexed by status, so the order must be that of Step.
    static constexpr std::string_view kPhases[] = {"findY", "findX", "circle", "buttons"};
    std::string line = fmt::format("#{} {}", currentID + 1, kPhases[static_cast<int>(status)]);
    const std::vector<Axis>& axes = axisHistory.at(currentID);
    for (int axis = 0; axis < countOf(axes); ++axis) {
        if (axes[axis].framesLeft > 0) line += fmt::format("   {}: {}", axis, axes[axis].framesLeft);
    }
    return line;
}

// False when a button was pressed instead, which skips the stick.
bool setupGamepad::chooseController() {
    for (int controller = 0; controller < countOf(controlsArray); ++controller) {
        const std::vector<double>& values = controlsArray[controller];
        // A new controller starts from its present values, so a trigger that rests at -1 is not
        // taken for a move.
        if (axisHistory[controller].size() != values.size()) watchAxesOf(controller);

        for (int control = 0; control < countOf(values); ++control) {
            const double push = std::abs(values[control]);
            if (!isAxis(controller, control)) {
                if (push <= kPressed) continue;
                currentID = lockID = controller;
                saveRange = 0;
                // This press is still down. Marked as held, it must be let go before it can be
                // captured as a direction.
                held_.insert(control);
                startButtons(kStickSkipped);
                return false;
            }
            const bool moved = std::abs(values[control] - axisHistory[controller][control].recorded) > kAxisMoved;
            if (controller == currentID || push <= kAxisAwake || !moved) continue;
            currentID = controller;
            saveRange = push;
            // The present values become the baseline, so the axis has to move a further 0.1 before
            // readMovingAxes counts it.
            watchAxesOf(controller);
        }
    }
    return true;
}

void setupGamepad::watchAxesOf(int controller) {
    std::vector<Axis>& axes = axisHistory[controller];
    axes.clear();
    for (const double value : controlsArray[controller]) axes.push_back({.recorded = value});
}

// By control number; 0 for buttons and for axes at rest.
std::vector<double> setupGamepad::readMovingAxes() {
    const std::vector<double>& values = controlsArray[currentID];
    std::vector<double> moving(values.size());
    for (int control = 0; control < countOf(values); ++control) {
        if (!isAxis(currentID, control)) continue;
        Axis& axis = axisHistory[currentID][control];
        // Compared with the last recorded value, not the last frame's, so slow pushes count: at
        // 0.04 a frame, the third frame is 0.12 away and starts the 60 frames.
        if (std::abs(values[control] - axis.recorded) > kAxisMoved) axis = {values[control], kAxisMovingFrames};
        if (axis.framesLeft == 0) continue;
        --axis.framesLeft;
        moving[control] = values[control];
        saveRange = std::max(saveRange.value_or(0), std::abs(values[control]));
    }
    return moving;
}

void setupGamepad::showPush(double vertical) {
    // No push gives frame 1 and a full push either way gives frame 11, which is kStickUp, where
    // the turn takes over.
    part("gamepadConfig").gotoFrame(toInt(std::abs(std::floor(vertical * 10))) + kStickIdle);
}

void setupGamepad::findY(const std::vector<double>& moving) {
    const int strongest = strongestAxis(moving, -1);
    if (strongest < 0) return;
    padY = strongest;
    const double vertical = valueOf(moving, padY);
    showPush(vertical);
    if (std::abs(vertical) <= kPressed) return;
    // Makes vertical * flipY negative for up, whichever sign the axis uses: up at 0.8 gives -1, up
    // at -0.8 gives 1.
    flipY = -sign(vertical);
    status = Step::FindX;
}

void setupGamepad::findX(const std::vector<double>& moving) {
    const int strongest = strongestAxis(moving, padY);
    // The turn starts to the left, which has to read as negative. Until it does, padX follows the
    // strongest axis beside padY.
    if (strongest >= 0) padX = strongest;
    const double vertical = valueOf(moving, padY);
    if (strongest >= 0 && moving[strongest] <= -kAxisMoved) {
        status = Step::Circle;
    } else if (std::abs(vertical) < kPressed) {
        showPush(0);
        status = Step::FindY;
    } else {
        showPush(vertical);
    }
}

void setupGamepad::followCircle(double sideways, double vertical) {
    Clip& progress = part("gamepadConfig");
    // Up is 0, left 90 and down 180. Right comes out as -90 and becomes 270, but only well into
    // the turn, so a wobble to the right at the start shows no progress.
    double angle = std::atan2(-sideways, -vertical * flipY) / kRadiansPerDegree;
    if (progress.currentFrame() > kWellIntoTurn && angle < 0) angle += 360;

    // At 280 degrees the clip is past frame 70. The turn then ends just short of up, beyond 340,
    // or just after it, where the angle is small again.
    if (progress.currentFrame() > kNearlyRound && (angle < 180 || angle > 340)) {
        saveControls = {padX, padY * flipY};
        held_.insert(padY);
        lockID = currentID;
        startButtons(kStickFound);
        return;
    }
    if (angle < 20 && sideways > -kAxisMoved) {
        status = Step::FindX;
    } else if (angle > 0) {
        progress.gotoFrame(toInt(angle / kDegreesPerFrame) + kStickUp);
    }
    // Tested last, so a stick let go at any angle returns to FindY even if FindX was chosen a
    // moment ago.
    if (std::abs(sideways) + std::abs(vertical) < kPressed) status = Step::FindY;
}

// The buttons, one a page

void setupGamepad::startButtons(int progressFrame) {
    // After clickSkip on the stick page lockID is still -1, and ButtonsConfigEnterFrame takes the
    // first controller that is touched.
    status = Step::Buttons;
    gotoFrame(kFirstDirectionPage);
    part("gamepadConfig").gotoFrame(progressFrame);
    part("startover").visible = true;
}

void setupGamepad::ButtonsConfigEnterFrame() {
    // Releases are not read during the pause either, so a button that bounces within it still
    // counts as held.
    if (tooFast && clockMs() - *tooFast < kCapturePauseMs) return;
    if (lockID < 0) {
        const auto touched = std::ranges::find_if(controlsArray, isTouched);
        if (touched == controlsArray.end()) return;
        lockID = static_cast<int>(touched - controlsArray.begin());
    }
    if (!isConnected(lockID)) {
        reset();
        return;
    }

    const std::vector<double>& values = controlsArray[lockID];
    part("debug").setText(readout(lockID, values));
    for (int control = 0; control < countOf(values); ++control) {
        if (control == padX || control == padY) continue;
        if (values[control] < kPressed) held_.erase(control);
        // The insert succeeds only in the first frame of a press. Returning after one capture
        // leaves a second button, pressed at the same moment, out of held_; if it is still down
        // after the pause, it fills the next page.
        if (values[control] > kPressed && held_.insert(control).second) {
            capture(control);
            return;
        }
    }
}

void setupGamepad::capture(int control) {
    // The page number is the slot, so it is read before nextFrame. Control 3 pressed on page 6
    // makes the layout at least 7 long and sets slot 6.
    const int slot = currentFrame();
    saveControls.resize(std::max(countOf(saveControls), slot + 1));
    saveControls[slot] = control;
    tooFast = clockMs();
    if (slot == kLastPage) {
        save();
        return;
    }
    nextFrame();
    if (currentFrame() == kFirstActionPage) part("dpadIcon").gotoFrame(1);
}

void setupGamepad::save() {
    ValueList controls;
    for (const std::optional<int>& control : saveControls) {
        // A hole is stored as an empty value, so that later controls keep their slot numbers.
        if (control)
            controls.emplace_back(*control);
        else
            controls.emplace_back();
    }
    Value& controllers = Main::shared->data.slot("controllers");
    if (!controllers.record()) controllers = Record();
    Record entry{{"controls", controls}};
    // No range when the stick step was skipped before any stick moved.
    if (saveRange) entry.set("padRange", *saveRange);
    // Keyed by device name, so setting up a controller of the same name again replaces its entry.
    // ButtonsConfigEnterFrame has just checked lockID, so the name exists.
    controllers.record()->set(Main::stageRoot->workerGamepadName[lockID], std::move(entry));
    Main::flushSaveData();

    Char::setupAllGamepads(lockID);
    // The start button is still down, and must not close the menu as well.
    for (Char* player : Char::CharArray) player->padStartIsDown = true;
    killSetupGamepad();
}

// On pages 2 to 5 it jumps to the actions and keeps the directions captured so far; from page 6 on
// it does nothing.
void setupGamepad::clickSkip() {
    if (currentFrame() == kStickPage) {
        startButtons(kStickSkipped);
        part("skip").visible = false;
    } else if (currentFrame() < kFirstActionPage) {
        gotoFrame(kFirstActionPage);
        part("dpadIcon").gotoFrame(2);
    }
}

void setupGamepad::reset() {
    status = Step::FindY;
    currentID = lockID = -1;
    gotoFrame(kStickPage);
    part("gamepadConfig").gotoFrame(kStickIdle);
    part("dpadIcon").gotoFrame(1);
    part("skip").visible = true;
    part("startover").visible = false;
}

void setupGamepad::killSetupGamepad() {
    Char::CharArray.front()->SisDown = true;
    pointerEvents(PointerPhase::Begin).remove(kListener);
    Main::pauseStatus = "Menu";
    Sounds::playSoundSimple("UnPause");
    removeFromParent();
}

}  // namespace inkstride
