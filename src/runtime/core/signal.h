#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

// An event with named listeners. It goes to the listeners that were present when it began, in the order added.
template <class... Args>
class Signal {
public:
    // Adding a name that is already listening changes nothing.
    void add(std::string_view name, std::function<void(Args...)> listener) {
        if (!has(name)) listeners_.push_back({std::string(name), std::move(listener)});
    }
    void remove(std::string_view name) {
        std::erase_if(listeners_, [name](const Listener& listener) { return listener.name == name; });
    }
    bool has(std::string_view name) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [name](const Listener& listener) { return listener.name == name; });
    }
    bool empty() const { return listeners_.empty(); }
    void clear() { listeners_.clear(); }

    void emit(Args... args) const {
        const std::vector<Listener> present = listeners_;
        for (const Listener& listener : present) listener.call(args...);
    }

private:
    struct Listener {
        std::string name;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
};

// Runs a call between frames, never inside the caller: how loads, uploads and sound ends report.
void postCall(std::function<void()> call);

// Runs the posted calls in order, those that they post in turn included.
void runPostedCalls();

}  // namespace inkstride
