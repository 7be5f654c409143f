/*
 * Writes debug and error lines to the standard error stream and remembers errors so that a repeat
 * is dropped.
 */
#include "runtime/core/log.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/core/lists.h"

namespace inkstride {
namespace {

constexpr std::size_t kMostRememberedErrors = 1000;

// Being set is enough; the value is not looked at.
bool debugShown = std::getenv("INKSTRIDE_DEBUG") != nullptr;

std::vector<std::string>& errors() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void showDebugOutput(bool show) {
    debugShown = show;
}

bool debugOutputShown() {
    return debugShown;
}

void writeDebugLine(std::string_view line) {
    fmt::print(stderr, "{}\n", line);
}

void writeErrorLine(std::string_view line) {
    if (contains(errors(), line)) return;
    // Once the list is full, new errors are still printed, but their repeats are too.
    if (errors().size() < kMostRememberedErrors) errors().emplace_back(line);
    fmt::print(stderr, "error: {}\n", line);
}

const std::vector<std::string>& loggedErrors() {
    return errors();
}

}  // namespace inkstride
