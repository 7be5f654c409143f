#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

// Debug lines are shown only when asked for: by this switch, or by INKSTRIDE_DEBUG=1 in the environment.
void showDebugOutput(bool show);
bool debugOutputShown();

void writeDebugLine(std::string_view line);

// Errors always go to the standard error stream; one that repeats is written once.
void writeErrorLine(std::string_view line);
const std::vector<std::string>& loggedErrors();

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    if (debugOutputShown()) writeDebugLine(fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeErrorLine(fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace inkstride
