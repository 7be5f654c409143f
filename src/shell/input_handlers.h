#pragma once

#include <vector>

// What the shell's input files ask of each other. Handlers are attached and detached in whole sets; attaching a
// set twice, or detaching one that is not attached, changes nothing.
namespace inkstride {

struct PointerEvent;

// keys.cpp
void listenForBackKey();
void listenForDebugKeys();
void listenForPlayKeys(bool on);
void listenForPauseKeys(bool on);

// touch.cpp
// Attaches the set that `onlyMove` asks for, in place of the other.
void startTouchControls();
void killTouchControls();
// Shows the touch buttons, unless a controller or the opening scene is doing without them.
void restoreTouchButtons();

// mouse.cpp
void listenForMouseUp();
void listenForMapClicks(bool on);

// pause_clicks.cpp
void endRowDrag(const PointerEvent& release);

// gamepads.cpp
class GamepadWorker;
class Value;
void listenForControllers();
// By controller number, the values of its controls.
std::vector<std::vector<double>> readControllers();
// Once the desktop worker has started, each poll sends it a message.
void tellWorkerOfPoll(Value message);
const GamepadWorker* gamepadWorker();  // null until the first controller on a desktop

}  // namespace inkstride
