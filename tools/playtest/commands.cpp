/*
 * Turns one line of a playtest script into an Action, in two stages. Reading takes the arguments
 * from Words and checks what can be known beforehand, throwing ScriptError; the lambda it returns
 * captures those values and later acts on the running game, throwing Failure when the game is not
 * as the script wants it. readCommand picks the reader by the line's first word from a table that
 * also supplies the help text. Sending input does not itself step the Session, so a key sent down
 * needs a command such as frames before the game can react.
 */
#include "playtest/commands.h"

#include <fmt/format.h>

#include <array>

#include "player/char.h"
#include "playtest/condition.h"
#include "playtest/monkey.h"
#include "playtest/session.h"
#include "playtest/trace.h"
#include "profile/network.h"
#include "runtime/core/lists.h"
#include "runtime/display/clip.h"
#include "runtime/input/input.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride::playtest {
namespace {

constexpr int kFramesInAPress = 4;  // long enough for a tick to see it

// The index of the next word among the choices.
int readChoice(Words& words, std::initializer_list<std::string_view> choices) {
    const std::string wanted = fmt::format("{}", fmt::join(choices, " or "));
    const int index = indexOf(choices, words.word(wanted));
    if (index < 0) throw ScriptError("expected " + wanted);
    // Callers turn the index into a value, so the order of their choices carries meaning.
    return index;
}

int readKey(Words& words) {
    const std::string name = words.word("a key");
    const std::optional<int> key = keys::fromName(name);
    if (!key) throw ScriptError(fmt::format("there is no key \"{}\"", name));
    return *key;
}

Point readPoint(Words& words) {
    const double x = words.number("x in pixels");
    return {x, words.number("y in pixels")};
}

int readFrameLimit(Words& words, std::string_view keyword) {
    // A single choice makes the keyword compulsory: another word in its place throws ScriptError.
    readChoice(words, {keyword});
    return words.count("a number of frames");
}

Action down(Words& words) {
    // The key is read in the capture, while the line is parsed, so a bad name throws at once and
    // not when the action runs.
    return [key = readKey(words)](Session&) { input().sendKeyDown(key); };
}

Action up(Words& words) {
    return [key = readKey(words)](Session&) { input().sendKeyUp(key); };
}

Action press(Words& words) {
    const int key = readKey(words);
    // The count is optional: "press KEY" holds the key for 4 frames, "press KEY 10" for 10.
    const int frames = words.atEnd() ? kFramesInAPress : words.count("a number of frames");
    return [=](Session& session) {
        input().sendKeyDown(key);
        session.step(frames);
        input().sendKeyUp(key);
    };
}

Action touch(Words& words) {
    const int finger = words.count("a finger's number");
    // The index is cast straight to PointerPhase, so the words must keep the order of its values:
    // begin is 0, move 1, end 2.
    const auto phase = static_cast<PointerPhase>(readChoice(words, {"begin", "move", "end"}));
    return [=, at = readPoint(words)](Session&) { input().sendTouch(phase, finger, at.x, at.y); };
}

Action mouse(Words& words) {
    const auto phase = static_cast<PointerPhase>(readChoice(words, {"down", "move", "up"}));
    return [=, at = readPoint(words)](Session&) { input().sendMouse(phase, at.x, at.y); };
}

Action click(Words& words) {
    std::vector<std::string> names = {words.word("the name of a clip")};
    while (!words.atEnd()) names.push_back(words.word("the name of a clip"));
    return [names](Session& session) {
        // The search runs with the action, not at parsing, so it sees the clips that exist by
        // then.
        const Clip* clip = &app().stage();
        for (const std::string& name : names) {
            // Each name is sought inside the clip found before it, so "click a b" presses b within
            // a, and both must be shown.
            clip = findClip(*clip, name);
            if (!clip || !isShown(*clip)) throw Failure(fmt::format("nothing on the screen is named \"{}\"", name));
        }
        const Rect box = clip->boundsUnder(clip->globalMatrix(), true);
        // A box at x 100 with a width of 40 is pressed at x 120.
        const Point middle = {box.x + box.width / 2, box.y + box.height / 2};
        for (const PointerPhase phase : {PointerPhase::Begin, PointerPhase::End}) {
            input().sendMouse(phase, middle.x, middle.y);
            // A step after each phase keeps press and release in separate frames.
            session.step();
        }
    };
}

Action pad(Words& words) {
    const int number = words.count("a controller's number");
    // The two keywords are tried before a control is read, since they take no value. Connecting
    // calls pad() for its effect alone and drops the result.
    if (words.skip("connect")) return [=](Session& session) { session.pad(number); };
    if (words.skip("disconnect")) return [=](Session& session) { session.unplugPad(number); };

    const std::string control = words.word("a control");
    const double value = words.number("a value");
    // A known name is set through the standard pad; any other word must be a number, which picks
    // the control by its index on that controller.
    if (const auto named = padControlFromName(control)) {
        return [=](Session& session) { input().standardPad().set(session.pad(number), *named, value); };
    }
    if (std::isnan(Value(control).number())) throw ScriptError(fmt::format("there is no control \"{}\"", control));
    return [=](Session& session) {
        // Whether the controller has a control with this index shows only when the action runs,
        // hence a Failure and not a ScriptError.
        if (!session.pad(number).setValue(Value(control).integer(), value)) throw Failure("it has no such control");
    };
}

Action resize(Words& words) {
    const std::optional<PixelSize> size = parsePixelSize(words.word("a size"));
    if (!size) throw ScriptError("expected a screen size such as 1280x800");
    return [=](Session&) { app().resize(*size); };
}

Action appState(Words& words) {
    // Index 1 is "foreground", the active state.
    const bool active = readChoice(words, {"background", "foreground"}) == 1;
    return [=](Session&) { app().setActive(active); };
}

Action frames(Words& words) {
    return [count = words.count("a number of frames")](Session& session) { session.step(count); };
}

Action frameMs(Words& words) {
    const auto readLength = [&words](std::string_view what) {
        const double ms = words.number(what);
        if (ms < kShortestFrameMs || ms > kLongestFrameMs) {
            throw ScriptError(fmt::format("a frame lasts from {} to {} ms", kShortestFrameMs, kLongestFrameMs));
        }
        return ms;
    };
    const double shortest = readLength("a frame's length in ms");
    // One length alone serves as both bounds, so every frame gets the same length; two equal
    // lengths are accepted as well.
    const double longest = words.atEnd() ? shortest : readLength("the longest frame in ms");
    if (longest < shortest) throw ScriptError("the longest frame is shorter than the shortest");
    return [=](Session& session) { session.setFrameMs(shortest, longest); };
}

Action monkey(Words& words) {
    return [count = words.count("a number of frames")](Session& session) { playLikeAMonkey(session, count); };
}

Action until(Words& words) {
    // The condition takes words as long as "and" or "or" follows a comparison, which leaves
    // "within" for readFrameLimit. It has to be read first.
    const Condition condition(words);
    return [condition, limit = readFrameLimit(words, "within")](Session& session) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // "within 3" tests at 0, 1, 2 and 3 steps and then fails; "within 0" is a plain check.
        for (int frame = 0; !condition.holds(); ++frame) {
            if (frame == limit) throw Failure(fmt::format("after {} frames, {}", limit, condition.describe()));
            session.step();
        }
    };
}

Action always(Words& words) {
    const Condition condition(words);
    return [condition, limit = readFrameLimit(words, "for")](Session& session) {
        // Here the step comes before the test, so the state at the start is not judged. "for 3"
        // tests after steps 1, 2 and 3, and "for 0" passes without a test.
        for (int frame = 1; frame <= limit; ++frame) {
            session.step();
            if (!condition.holds()) throw Failure(fmt::format("after {} frames, {}", frame, condition.describe()));
        }
    };
}

Action expect(Words& words) {
    // Tests the state as it stands, without stepping a frame.
    return [condition = Condition(words)](Session&) {
        if (!condition.holds()) throw Failure(condition.describe());
    };
}

Action print(Words& words) {
    std::vector<std::string> paths = {readPath(words)};
    while (!words.atEnd()) paths.push_back(readPath(words));
    return [paths](Session&) {
        fmt::print("[{}]", app().frameCount());
        // Paths are looked up as the action runs, so the values belong to the frame count printed
        // before them.
        for (const std::string& path : paths) fmt::print(" {}={}", path, show(lookUp(path)));
        fmt::print("\n");
    };
}

// With --no-draw it does nothing, so that one script serves both ways.
Action shot(Words& words) {
    return [file = words.word("a file")](Session&) {
        if (app().output() == Output::None) return;
        if (!app().screenshot()->savePng(file)) throw Failure(file + " cannot be written");
    };
}

// Tells the peers of local network play which level runs here.
Action announce(Words& /*words*/) {
    return [](Session&) {
        if (!Char::myNetwork) throw Failure("there is no network link: see --link");
        Char::myNetwork->announceMyLocation(Main::LevelLoaded);
    };
}

// `read` does the parsing; `arguments` is only text for the help and has to be kept in step with
// it by hand.
struct Command {
    std::string_view name;
    Action (*read)(Words&);
    std::string_view arguments;
};

// A command needs a row here both to be found by readCommand and to be listed by describeCommands.
constexpr auto kCommands = std::to_array<Command>({
    {"down", down, "KEY"},
    {"up", up, "KEY"},
    {"press", press, "KEY [FRAMES]"},
    {"touch", touch, "FINGER begin|move|end X Y"},
    {"mouse", mouse, "down|move|up X Y"},
    {"click", click, "CLIP [INNER-CLIP...]"},
    {"pad", pad, "N connect|disconnect, or N CONTROL VALUE"},
    {"resize", resize, "WxH"},
    {"app", appState, "background|foreground"},
    {"frames", frames, "COUNT"},
    {"frame-ms", frameMs, "MS [LONGEST-MS]"},
    {"monkey", monkey, "FRAMES"},
    {"until", until, "CONDITION within FRAMES"},
    {"always", always, "CONDITION for FRAMES"},
    {"expect", expect, "CONDITION"},
    {"print", print, "PATH..."},
    {"shot", shot, "FILE.png"},
    {"announce", announce, ""},
});

}  // namespace

Action readCommand(Words& words) {
    const std::string name = words.word("a command");
    const Command* command = findByName(kCommands, name);
    if (!command) throw ScriptError(fmt::format("there is no command \"{}\"; see --help", name));
    return command->read(words);
}

std::string describeCommands() {
    // These forms have no row in the table, so readCommand does not accept them and their help is
    // written out here.
    std::string text =
        "  start FOLDER LEVEL DOOR\n  include FILE\n  when CONDITION include FILE\n  when CONDITION then COMMAND [then "
        "COMMAND...]\n  restart\n";
    for (const Command& command : kCommands) text += fmt::format("  {} {}\n", command.name, command.arguments);
    return text;
}

}  // namespace inkstride::playtest
