/*
 * Turns key, pointer and controller calls into the signals of a single Input object. A touch goes
 * out as a touch event, and the primary finger's goes out again as a mouse event; a mouse goes
 * straight to the mouse signals unless the device has a touch screen. Pointer events carry the
 * clip picked from the stage at their position. Connected controllers are owned here and lent out
 * by pointer or reference.
 */
#include "runtime/input/input.h"

#include "runtime/app/application.h"
#include "runtime/display/clip.h"

namespace inkstride {
namespace {

constexpr int kMouseFinger = 0;

template <class T>
const T& byPhase(PointerPhase phase, const T& begin, const T& move, const T& end) {
    if (phase == PointerPhase::Move) return move;
    return phase == PointerPhase::Begin ? begin : end;
}

PointerEvent eventAt(double x, double y, int touchId) {
    return {x, y, touchId, app().stage().pick({x, y})};
}

}  // namespace

void Input::sendKeyDown(int keyCode, bool repeat) {
    const KeyEvent event{keyCode, repeat};
    applicationKeyDown.emit(event);
    if (event.consumed) return;
    keyDown.emit(event);
    // Both signals get the same event and its flag is mutable, so a keyDown listener can also stop
    // the back key from quitting.
    if (keyCode == keys::kBack && !event.consumed) app().quit();
}

void Input::sendKeyUp(int keyCode) {
    keyUp.emit({keyCode});
}

void Input::sendMouse(PointerPhase phase, double x, double y) {
    if (app().device().hasTouchScreen) {
        sendTouch(phase, kMouseFinger, x, y);
        return;
    }
    pointer_ = {x, y};
    sendPrimary(phase, eventAt(x, y, kMouseFinger));
}

void Input::sendTouch(PointerPhase phase, int touchId, double x, double y) {
    if (phase == PointerPhase::Begin) {
        // Only a finger put down on an empty screen becomes primary. If 3 lands, then 4, and 3
        // lifts, 4 does not take over: no mouse events follow until all fingers are up and a new
        // one lands.
        if (touches_.empty()) primaryTouch_ = touchId;
        touches_.insert(touchId);
    }
    // Drops a move or end without a begin, such as a mouse moving with no button held on a touch
    // device.
    if (!touches_.contains(touchId)) return;
    if (phase == PointerPhase::End) touches_.erase(touchId);

    const bool primary = primaryTouch_ == touchId;
    if (primary) pointer_ = {x, y};
    // Cleared before the signals go out, so listeners find the finger already gone; the saved flag
    // still lets mouseUp follow.
    if (primary && phase == PointerPhase::End) primaryTouch_.reset();

    const PointerEvent event = eventAt(x, y, touchId);
    byPhase(phase, touchBegin, touchMove, touchEnd).emit(event);
    if (primary) sendPrimary(phase, event);
}

void Input::sendPrimary(PointerPhase phase, const PointerEvent& event) {
    byPhase(phase, mouseDown, mouseMove, mouseUp).emit(event);
}

std::vector<Controller*> Input::controllers() const {
    std::vector<Controller*> connected;
    connected.reserve(controllers_.size());
    for (const auto& controller : controllers_) connected.push_back(controller.get());
    return connected;
}

Controller& Input::connectController(std::string name, std::vector<std::string> controlIds) {
    // Counts arrivals, not connected pads, so an id is not reused after a pad leaves.
    std::string id = "controller" + std::to_string(++controllersSeen_);
    Controller& controller =
        *controllers_.emplace_back(std::make_unique<Controller>(std::move(id), std::move(name), std::move(controlIds)));
    controllerAdded.emit(controller);
    return controller;
}

Controller& Input::connectStandardPad() {
    return connectController(std::string(standardPad().name), standardPad().controlIds());
}

void Input::disconnectController(Controller& controller) {
    const auto found = std::ranges::find(controllers_, &controller, &std::unique_ptr<Controller>::get);
    if (found == controllers_.end()) return;
    // Holds the controller until this function returns, so listeners get a live object that
    // controllers() no longer lists.
    const std::unique_ptr<Controller> leaving = std::move(*found);
    controllers_.erase(found);
    controllerRemoved.emit(*leaving);
}

const PadNumbering& Input::standardPad() const {
    return app().device().isDesktop ? desktopPadNumbering() : mobilePadNumbering();
}

Input& input() {
    static Input instance;
    return instance;
}

}  // namespace inkstride
