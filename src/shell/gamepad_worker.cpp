/*
 * Keeps the connected controllers in a list, whose order gives them their numbers, and reports
 * each arrival and departure to a receiver as a message.
 */
#include "shell/gamepad_worker.h"

#include "runtime/core/lists.h"
#include "runtime/input/input.h"

namespace inkstride {

std::vector<std::vector<double>> valuesOf(const std::vector<Controller*>& controllers) {
    std::vector<std::vector<double>> values;
    values.reserve(controllers.size());
    for (const Controller* controller : controllers) values.push_back(controller->values());
    return values;
}

GamepadWorker::GamepadWorker(Receiver workerToMain) : workerToMain_(std::move(workerToMain)) {
    send({"Start"});
    for (Controller* controller : input().controllers()) add(*controller);
    input().controllerAdded.add("GamepadWorker", [this](Controller& controller) { add(controller); });
    input().controllerRemoved.add("GamepadWorker", [this](Controller& controller) { remove(controller); });
}

void GamepadWorker::add(Controller& controller) {
    controller.enabled = true;
    const ValueList controlIds(controller.controlIds().begin(), controller.controlIds().end());
    // The count before push_back is the place that the controller is about to take.
    send({"Add", controller.id(), controller.name(), countOf(controllers_), controlIds});
    controllers_.push_back(&controller);
}

void GamepadWorker::remove(Controller& controller) {
    const int number = indexOf(controllers_, &controller);
    if (removeFirst(controllers_, &controller)) send({"Remove", number});
}

void GamepadWorker::send(ValueList message) const {
    // Posted, so that the receiver is not called from inside the constructor. The worker is
    // captured by address and must still exist when the call runs.
    postCall([this, message = std::move(message)] { workerToMain_(message); });
}

}  // namespace inkstride
