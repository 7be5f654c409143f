/*
 * Translates SDL key codes and SDL key names into the standard key codes. Key codes are looked up
 * in one constant table of runs; names are first turned into an SDL key and then mostly take the
 * same lookup. A key outside the table gives no code.
 */
#include "runtime/input/keys.h"

#include <SDL_keyboard.h>

#include <array>
#include <string>

namespace inkstride::keys {
namespace {

// A run of SDL keys whose standard codes also follow one another.
struct KeyRun {
    int firstSdlKey;
    int firstCode;
    int count = 1;
};

// Numpad 0 has its own entry because SDL numbers it after numpad 9, while the standard codes put
// it before 1. Left and right modifiers share a code, as do both Enter keys, so a code does not
// always tell which key was pressed.
constexpr auto kKeyRuns = std::to_array<KeyRun>({
    {SDLK_a, 'A', 26},
    {SDLK_0, '0', 10},
    {SDLK_F1, kF1, 12},
    {SDLK_KP_0, kNumpad0},
    {SDLK_KP_1, kNumpad0 + 1, 9},
    {SDLK_KP_MULTIPLY, kNumpadMultiply},
    {SDLK_KP_PLUS, kNumpadAdd},
    {SDLK_KP_MINUS, kNumpadSubtract},
    {SDLK_KP_PERIOD, kNumpadDecimal},
    {SDLK_KP_DIVIDE, kNumpadDivide},
    {SDLK_KP_ENTER, kEnter},
    {SDLK_BACKSPACE, kBackspace},
    {SDLK_TAB, kTab},
    {SDLK_RETURN, kEnter},
    {SDLK_LSHIFT, kShift},
    {SDLK_RSHIFT, kShift},
    {SDLK_LCTRL, kControl},
    {SDLK_RCTRL, kControl},
    {SDLK_LALT, kAlt},
    {SDLK_RALT, kAlt},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, kEscape},
    {SDLK_SPACE, kSpace},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, kLeft},
    {SDLK_UP, kUp},
    {SDLK_RIGHT, kRight},
    {SDLK_DOWN, kDown},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188, 4},  // and minus, period, slash
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219, 3},  // and backslash, right bracket
    {SDLK_QUOTE, 222},
    {SDLK_AC_BACK, kBack},
});

}  // namespace

std::optional<int> fromSdl(int sdlKey) {
    for (const KeyRun& run : kKeyRuns) {
        if (sdlKey >= run.firstSdlKey && sdlKey < run.firstSdlKey + run.count) {
            // The offset within the run carries over: SDLK_c is 2 past SDLK_a, which gives 'A' +
            // 2, or 'C'.
            return run.firstCode + (sdlKey - run.firstSdlKey);
        }
    }
    return std::nullopt;
}

// Goes by scan codes, since SDL knows most keys' names only while its video system runs.
std::optional<int> fromName(std::string_view name) {
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string terminated(name);
    // SDL takes a single letter in either case as its lower-case key, so "S" and "s" both give
    // 'S'.
    if (name.size() == 1) return fromSdl(SDL_GetKeyFromName(terminated.c_str()));
    switch (const SDL_Scancode key = SDL_GetScancodeFromName(terminated.c_str())) {
        case SDL_SCANCODE_RETURN: return kEnter;
        case SDL_SCANCODE_ESCAPE: return kEscape;
        case SDL_SCANCODE_BACKSPACE: return kBackspace;
        case SDL_SCANCODE_TAB: return kTab;
        case SDL_SCANCODE_SPACE: return kSpace;
        case SDL_SCANCODE_DELETE: return fromSdl(SDLK_DELETE);
        // The macro yields the key code only for keys that SDL numbers by scan code, such as
        // arrows and F keys. Return, Tab and the others above have character codes in SDL and
        // would miss the table. An unknown name matches no run either and gives no code.
        default: return fromSdl(SDL_SCANCODE_TO_KEYCODE(key));
    }
}

}  // namespace inkstride::keys
