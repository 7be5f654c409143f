/*
 * Reads a condition from a script and tests it against the game's traced values. A condition is a
 * list of alternatives, each a list of comparisons that must all hold. Only paths and expected
 * words are stored, so every test and every description looks the values up anew.
 */
#include "playtest/condition.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "playtest/script.h"
#include "playtest/trace.h"
#include "runtime/core/lists.h"

namespace inkstride::playtest {
namespace {

// The flags say which outcomes satisfy the operator: with "<=", 4 against 5 passes by ifLess and 5
// against 5 by ifEqual.
struct Operator {
    std::string_view name;
    bool ifLess, ifEqual, ifGreater;
};

constexpr auto kOperators = std::to_array<Operator>({
    {"==", false, true, false},
    {"!=", true, false, true},
    {"<", true, false, false},
    {">", false, false, true},
    {"<=", true, true, false},
    {">=", false, true, true},
});

}  // namespace

std::string readPath(Words& words) {
    std::string path = words.word("a path");
    // Only the part before the first dot is checked here; a path without a dot is checked whole.
    if (!contains(traceFields(), path.substr(0, path.find('.')))) {
        throw ScriptError(fmt::format("a path begins with one of: {}", fmt::join(traceFields(), ", ")));
    }
    return path;
}

Condition::Condition(Words& words) {
    // "and" binds tighter than "or": "A and B or C" gives the alternatives {A, B} and {C}. Neither
    // list can be empty.
    do {
        alternatives_.emplace_back();
        do {
            alternatives_.back().push_back(readComparison(words));
        } while (words.skip("and"));
    } while (words.skip("or"));
}

Condition::Comparison Condition::readComparison(Words& words) {
    std::string path = readPath(words);
    const Operator* op = findByName(kOperators, words.word("an operator"));
    if (!op) throw ScriptError("the operators are == != < > <= >=");
    Comparison comparison{std::move(path), op->ifLess, op->ifEqual, op->ifGreater};
    // The flags are equal only for == and !=, which take the next word literally, even if it looks
    // like a path.
    if (op->ifLess == op->ifGreater) {
        comparison.expected = words.word("a value");
    } else if (const std::string word = words.word("a number or a path"); std::isfinite(Value(word).number())) {
        comparison.expected = word;
    } else {
        Words other(word);
        comparison.against = readPath(other);
        if (words.skip("+")) comparison.offset = words.number("a number");
        if (words.skip("-")) comparison.offset = -words.number("a number");
    }
    return comparison;
}

// A path that leads nowhere satisfies only "== absent", so that a misspelt one cannot pass.
bool Condition::Comparison::holds() const {
    const Value found = lookUp(path);
    // True for != alone.
    const bool ifUnequal = ifLess && ifGreater;
    if (expected == "absent") return found.isAbsent() ? ifEqual : ifUnequal;
    if (found.isAbsent() || found.list() || found.record()) return false;

    const bool orders = ifLess != ifGreater;
    // Text is compared only for equality; the ordering operators go on to the numbers.
    if (!found.isNumber() && !orders) return found.text() == expected ? ifEqual : ifUnequal;

    const double number = found.number();
    double wanted = Value(expected).number();
    if (!against.empty()) {
        const Value other = lookUp(against);
        if (!other.isNumber()) return false;
        // With "a < b + 10" and b at 50, wanted is 60.
        wanted = other.number() + offset;
    }
    return (ifLess && number < wanted) || (ifEqual && number == wanted) || (ifGreater && number > wanted);
}

bool Condition::holds() const {
    return std::ranges::any_of(alternatives_,
                               [](const auto& all) { return std::ranges::all_of(all, &Comparison::holds); });
}

std::string Condition::describe() const {
    std::vector<std::string> parts;
    for (const auto& all : alternatives_) {
        for (const Comparison& comparison : all) {
            for (const std::string& path : {comparison.path, comparison.against}) {
                if (path.empty()) continue;
                const std::string part = fmt::format("{} is {}", path, show(lookUp(path)));
                // A path used in several comparisons is reported once.
                if (!contains(parts, part)) parts.push_back(part);
            }
        }
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

}  // namespace inkstride::playtest
