#pragma once

#include <string>

#include "playtest/script.h"

namespace inkstride::playtest {

// Turns the words of a line into what it does, or throws ScriptError.
Action readCommand(Words& words);

// One line for each command.
std::string describeCommands();

}  // namespace inkstride::playtest
