/*
 * Turns a script into a flat list of runnable lines before the game is opened. appendFile() reads
 * a file line by line, and appendLine() picks the kind of line by its first word and calls back
 * into appendFile() for an include, whose lines are spliced in place. Each result carries its
 * place for messages and an action that runs later, when Words is long gone. An error gains the
 * place of every including line on its way out.
 */
#include "playtest/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "playtest/commands.h"
#include "playtest/condition.h"
#include "playtest/session.h"
#include "profile/records.h"

namespace inkstride::playtest {
namespace {

// The script itself is at depth 0, so a file that includes itself is read 17 times, at depths 0 to
// 16, before it is refused.
constexpr int kDeepestInclude = 16;

StartPoint readStartPoint(Words& words) {
    StartPoint start;
    start.folder = words.word("a world folder");
    start.level = words.word("a level");
    start.door = words.count("a door");
    if (!isWorldFolder(start.folder)) {
        throw ScriptError(fmt::format("the world folders are: {}", fmt::join(kWorldFolders, ", ")));
    }
    if (!isPlainLevelName(start.level)) throw ScriptError(start.level + " is not a level name");
    return start;
}

void appendFile(Script& script, const std::filesystem::path& file, int depth);

// "when CONDITION include FILE", or "when CONDITION then COMMAND [then COMMAND...]": the file's lines, or the
// commands, run only if the condition holds when this line is reached.
ScriptLine readWhen(Words& words, const std::string& place, const std::filesystem::path& folder, int depth) {
    // Takes its own words off the line and must leave the next one at "include" or "then".
    const Condition condition(words);
    Script inner;
    if (words.skip("include")) {
        if (depth == kDeepestInclude) throw ScriptError("the includes go round in a circle");
        appendFile(inner, folder / words.word("a file"), depth + 1);
        // The inner script begins empty, so appendLine() would accept a start at the top of the
        // included file; it has to be refused here.
        if (inner.start) throw ScriptError("start must be the first line");
        // Runs are split at restarts before anything is played, when nobody knows yet whether the
        // condition will hold.
        if (std::ranges::any_of(inner.lines, &ScriptLine::restart)) throw ScriptError("a restart cannot be skipped");
    } else {
        while (words.skip("then")) inner.lines.push_back({place, readCommand(words)});
        if (inner.lines.empty()) throw ScriptError("expected include or then after the condition");
    }
    // The action owns its condition and lines. The condition is asked once, before the first of
    // them, so a later change does not stop the rest.
    return {place, [condition, lines = std::move(inner.lines)](Session& session) {
                if (!condition.holds()) return;
                for (const ScriptLine& line : lines) {
                    try {
                        line.run(session);
                    } catch (const Failure& failure) {
                        // Names the inner line, as runLines() knows only the place of the "when"
                        // line. Exceptions other than Failure pass unchanged.
                        throw Failure(fmt::format("{}\n    failed: {}", line.place, failure.what()));
                    }
                }
            }};
}

void appendLine(Script& script, const std::string& text, const std::string& place, const std::filesystem::path& folder,
                int depth) {
    Words words(text);
    if (words.atEnd()) return;

    if (words.skip("include")) {
        if (depth == kDeepestInclude) throw ScriptError("the includes go round in a circle");
        appendFile(script, folder / words.word("a file"), depth + 1);
    } else if (words.skip("when")) {
        script.lines.push_back(readWhen(words, place, folder, depth));
    } else if (words.skip("restart")) {
        script.lines.push_back({place, &Session::waitForFirstLevel, true});
    } else if (words.skip("start")) {
        // Blank lines and comments add no line, so they may stand before start. Start adds one
        // itself, which rules out a second.
        if (!script.lines.empty()) throw ScriptError("start must be the first line");
        script.start = readStartPoint(words);
        script.lines.push_back({place, &Session::waitForFirstLevel});
    } else {
        script.lines.push_back({place, readCommand(words)});
    }
    words.expectEnd();
}

void appendFile(Script& script, const std::filesystem::path& file, int depth) {
    std::ifstream stream(file);
    // On some platforms a directory opens as a stream without an error, so it is refused by name.
    if (!stream || std::filesystem::is_directory(file)) throw ScriptError(file.string() + ": cannot be read");

    std::string text;
    for (int number = 1; std::getline(stream, text); ++number) {
        const std::string place = fmt::format("{}:{}: {}", file.string(), number, text);
        try {
            // Passes the file's own folder, so that an include is found relative to the file that
            // names it.
            appendLine(script, text, place, file.parent_path(), depth);
        } catch (const ScriptError& error) {
            throw ScriptError(fmt::format("{}\n    {}", place, error.what()));
        }
    }
}

}  // namespace

// Splits at white space, but keeps a quoted text as one word. A # begins a comment only where a
// word would begin: one "two three" a#b # four gives three words, the last being a#b.
Words::Words(const std::string& line) {
    std::istringstream stream(line);
    std::string word;
    while (stream >> std::ws && stream.peek() != '#' && stream.peek() != EOF) {
        if (!(stream >> std::quoted(word))) throw ScriptError("a quotation is not closed");
        words_.push_back(word);
    }
}

std::string Words::word(std::string_view what) {
    if (atEnd()) throw ScriptError(fmt::format("{} is missing", what));
    return words_[next_++];
}

double Words::number(std::string_view what) {
    const std::string text = word(what);
    const double value = Value(text).number();
    // A quoted empty text is a word but not a number, so it is refused separately; NaN and
    // infinities fail the second test.
    if (text.empty() || !std::isfinite(value)) throw ScriptError(fmt::format("expected {}, not \"{}\"", what, text));
    return value;
}

int Words::count(std::string_view what) {
    const double value = number(what);
    // Only a whole number survives the conversion: 2.5 differs from its integer and is refused.
    if (value < 0 || value != toInt(value)) throw ScriptError(fmt::format("expected {}, not {}", what, value));
    return toInt(value);
}

bool Words::skip(std::string_view keyword) {
    const bool found = !atEnd() && words_[next_] == keyword;
    if (found) ++next_;
    return found;
}

void Words::expectEnd() const {
    if (!atEnd()) throw ScriptError(fmt::format("\"{}\" is one word too many", words_[next_]));
}

Script readScript(const std::filesystem::path& file) {
    Script script;
    appendFile(script, file, 0);
    return script;
}

}  // namespace inkstride::playtest
