#pragma once

#include <string>
#include <vector>

namespace inkstride::playtest {

class Words;

// "PATH OPERATOR VALUE", or several of them joined by "and" and "or"; "and" binds tighter. An order may also be
// taken against another path, moved by a number: "players.0.x < movables.0.x - 100".
class Condition {
public:
    explicit Condition(Words& words);

    bool holds() const;
    // What each of its paths holds now.
    std::string describe() const;

private:
    struct Comparison {
        std::string path;
        bool ifLess = false;
        bool ifEqual = false;
        bool ifGreater = false;
        std::string expected;
        std::string against;  // a path whose value, moved by `offset`, is the one expected
        double offset = 0;

        bool holds() const;
    };

    static Comparison readComparison(Words& words);

    std::vector<std::vector<Comparison>> alternatives_;
};

// Takes a path from the line and checks that it begins with something in the trace.
std::string readPath(Words& words);

}  // namespace inkstride::playtest
