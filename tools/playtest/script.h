#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/launch.h"

namespace inkstride::playtest {

class Session;

// A script that makes no sense; nothing has been run.
class ScriptError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game did not do what a line asked for.
class Failure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of a line, taken one by one. Each throws ScriptError when the next word is missing or of the wrong kind.
class Words {
public:
    explicit Words(const std::string& line);

    bool atEnd() const { return next_ == words_.size(); }
    std::string word(std::string_view what);
    double number(std::string_view what);
    int count(std::string_view what);
    // Takes the next word only when it is this one.
    bool skip(std::string_view keyword);
    void expectEnd() const;

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

using Action = std::function<void(Session&)>;

struct ScriptLine {
    std::string place;  // "file:line: text"
    Action run;
    bool restart = false;  // the game is closed and opened again on the same save before this line runs
};

struct Script {
    std::optional<StartPoint> start;
    std::vector<ScriptLine> lines;  // with those of included files in their places
};

Script readScript(const std::filesystem::path& file);

}  // namespace inkstride::playtest
