/*
 * Queues calls and runs them first in, first out.
 */
#include "runtime/core/signal.h"

#include <deque>

namespace inkstride {
namespace {

std::deque<std::function<void()>> postedCalls;

}  // namespace

void postCall(std::function<void()> call) {
    postedCalls.push_back(std::move(call));
}

void runPostedCalls() {
    while (!postedCalls.empty()) {
        // Taken off the queue before it runs, so one that throws is not run again.
        const std::function<void()> call = std::move(postedCalls.front());
        postedCalls.pop_front();
        call();
    }
}

}  // namespace inkstride
