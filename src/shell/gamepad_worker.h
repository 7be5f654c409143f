#pragma once

#include <functional>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride {

class Controller;

// The values of these controllers' controls, in the same order.
std::vector<std::vector<double>> valuesOf(const std::vector<Controller*>& controllers);

// On desktops, controllers reach the shell as messages, which arrive between frames:
//     ["Start"]    ["Add", id, name, number, control ids]    ["Remove", number]
// and the shell tells the worker of every poll. Reading a controller costs next to nothing, so this needs no
// thread of its own.
class GamepadWorker {
public:
    using Receiver = std::function<void(const ValueList& message)>;

    // Reports "Start", then every controller that is connected already.
    explicit GamepadWorker(Receiver workerToMain);
    GamepadWorker(const GamepadWorker&) = delete;
    GamepadWorker& operator=(const GamepadWorker&) = delete;

    // By controller number. The numbers close up when a controller goes.
    std::vector<std::vector<double>> controlsArray() const { return valuesOf(controllers_); }

    // The shell expects no answer, and the controllers are read without being asked.
    void mainToWorker(Value message) { lastFromMain_ = std::move(message); }
    const Value& lastFromMain() const { return lastFromMain_; }

private:
    void add(Controller& controller);
    void remove(Controller& controller);
    void send(ValueList message) const;

    Receiver workerToMain_;
    std::vector<Controller*> controllers_;
    Value lastFromMain_;
};

}  // namespace inkstride
