/*
 * Keeps pending calls in one map, keyed by id. setAlarm() adds them, and runDueTimers() finds the
 * due ones and has fire() run them. A Timer holds just its id, so stopping it erases the entry.
 */
#include "runtime/app/timer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "runtime/app/application.h"
#include "runtime/core/numbers.h"

namespace inkstride {
namespace {

struct Alarm {
    double dueMs = 0;
    std::optional<double> intervalMs;
    std::function<void()> action;
};

// Never destroyed, so that a timer in a static object can still stop itself while the program ends.
std::map<std::uint64_t, Alarm>& alarms() {
    static auto* const all = new std::map<std::uint64_t, Alarm>;
    return *all;
}

std::uint64_t setAlarm(double delayMs, std::optional<double> intervalMs, std::function<void()> action) {
    // Ids start at 1, which leaves 0 for a timer that waits for nothing.
    static std::uint64_t lastId = 0;
    alarms()[++lastId] = {app().timeMs() + delayMs, intervalMs, std::move(action)};
    return lastId;
}

void fire(std::uint64_t id, double nowMs) {
    // An action earlier in the same pass may have stopped this one, so the id is looked up again.
    const auto found = alarms().find(id);
    if (found == alarms().end()) return;
    // Copied, since the action may stop its own timer and erase the entry.
    const Alarm alarm = found->second;
    if (alarm.intervalMs) {
        // Missed beats are dropped: due at 100, every 50, fired at 230, it is next due at 230.
        found->second.dueMs = std::max(alarm.dueMs + *alarm.intervalMs, nowMs);
    } else {
        alarms().erase(found);
    }
    alarm.action();
}

}  // namespace

int clockMs() {
    return toInt(app().timeMs());
}

void delayCall(double delayMs, std::function<void()> action) {
    setAlarm(delayMs, std::nullopt, std::move(action));
}

void Timer::startOnce(double delayMs, std::function<void()> action) {
    stop();
    id_ = setAlarm(delayMs, std::nullopt, std::move(action));
}

void Timer::startRepeating(double intervalMs, std::function<void()> action) {
    stop();
    id_ = setAlarm(intervalMs, intervalMs, std::move(action));
}

void Timer::stop() {
    alarms().erase(std::exchange(id_, 0));
}

bool Timer::running() const {
    return alarms().contains(id_);
}

void runDueTimers() {
    const double nowMs = app().timeMs();
    // Gathered before firing, since actions may add or erase alarms.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& [id, alarm] : alarms()) {
        if (alarm.dueMs <= nowMs) due.emplace_back(alarm.dueMs, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [dueMs, id] : due) fire(id, nowMs);
}

}  // namespace inkstride
