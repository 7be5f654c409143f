#pragma once

#include <optional>
#include <string_view>

// The standard key codes. Letters are their capitals ('A'), digits their characters ('0').
namespace inkstride::keys {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kNumpad0 = 96;  // up to 105 for 9
constexpr int kNumpadMultiply = 106;
constexpr int kNumpadAdd = 107;
constexpr int kNumpadSubtract = 109;
constexpr int kNumpadDecimal = 110;
constexpr int kNumpadDivide = 111;
constexpr int kF1 = 112;  // up to 123 for F12
constexpr int kSlash = 191;
constexpr int kBack = 0x01000016;  // a phone's system back key

// The code for an SDL key name ("Right", "S", "Left Shift", "Keypad 6", "AC Back").
std::optional<int> fromName(std::string_view name);

// The code for an SDL key code; none for a key that has no standard code.
std::optional<int> fromSdl(int sdlKey);

}  // namespace inkstride::keys
