// The list of connected controllers, and their binding to players. What a control means is the player's business.

#include <cmath>
#include <optional>

#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "shell/gamepad_worker.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kPushToJoin = 0.4;  // of a controller's first control

// Devices read their controllers directly; desktops hear of them from the worker.
std::vector<Controller*> gamepadArray;
// Empty on devices, and on a desktop until the first controller is reported.
std::optional<GamepadWorker> controllerWorker;
bool workerControls = false;  // the worker has started
bool useGamepads = false;     // a controller has been seen in this run

void controllerAdded(Controller& controller) {
    const int number = countOf(gamepadArray);
    controller.enabled = true;
    gamepadArray.push_back(&controller);
    logDebug("Add {} {} {}", controller.name(), controller.id(), number);
    Main::stageRoot->addGamepad(controller.id(), controller.name(), number, controller.controlIds());
}

void controllerRemoved(Controller& controller) {
    // Looked up before the removal, after which the number could no longer be found.
    const int number = indexOf(gamepadArray, &controller);
    if (removeFirst(gamepadArray, &controller)) Main::stageRoot->removeGamepad(number);
}

void fromWorker(const ValueList& message) {
    const std::string kind = message.at(0).text();
    if (kind == "Start") {
        workerControls = true;
    } else if (kind == "Add") {
        std::vector<std::string> controlIds;
        for (const Value& id : *message.at(4).list()) controlIds.push_back(id.text());
        Main::stageRoot->addGamepad(message[1].text(), message[2].text(), message[3].integer(), controlIds);
    } else if (kind == "Remove") {
        Main::stageRoot->removeGamepad(message.at(1).integer());
    }
    logDebug("[Worker] {}", toJson(message));
}

void loadControllerExternal(Controller&) {
    logDebug("switch to external");
    // Dropping the listener makes this a one-time switch. The controller passed in needs no
    // handling, as the worker's constructor adds every connected one. That constructor listens to
    // the same event, so it runs in a posted call and not while the event is being handled.
    input().controllerAdded.remove("shell");
    postCall([] { controllerWorker.emplace(fromWorker); });
}

bool offer(int number, Char& player) {
    Main& shell = *Main::stageRoot;
    // A player may refuse a controller, which counts as bound only once it is accepted.
    if (!player.addGamepad(shell.workerGamepadID[number], shell.workerGamepadName[number], number)) return false;
    shell.workerGamepadBinded[number] = true;
    return true;
}

// The worker is told which pose the main player shows.
std::string poseOf(const Char& player) {
    return player.charClip ? player.charClip->className() : "";
}

// A lone player switches to whichever idle controller is pushed; among several, the first without one takes it.
void bindPushedController(int number) {
    if (Char::CharN == 1 && !Char::CharArray.empty()) {
        Char& hero = *Char::CharArray.front();
        const int previous = hero.gamepadNum;
        std::vector<bool>& bound = Main::stageRoot->workerGamepadBinded;
        // Frees the controller she had, so that a push on it can win her back: going from 0 to 1
        // sets bound[1] and clears bound[0]. Testing previous against number keeps the flag that
        // offer has just set, and a previous of -1, for no controller, is not an index.
        if (offer(number, hero) && previous != number && hasIndex(bound, previous)) bound[previous] = false;
        return;
    }
    for (Char* player : Char::CharArray) {
        // A player who refuses leaves it to the next one without a controller.
        if (player->gamepadNum == -1 && offer(number, *player)) return;
    }
}

// The id stays with a controller when its number shifts: with ids a, b and c, removing number 0
// leaves b at 0 and c at 1. The entry must be gone from workerGamepadID before this runs.
void renumber(const std::vector<Ref<Char>>& players) {
    for (Char* player : players) {
        if (player->hasGamepad) player->gamepadNum = indexOf(Main::stageRoot->workerGamepadID, player->gamepadID);
    }
}

template <class... Lists>
void eraseAt(int index, Lists&... lists) {
    (lists.erase(lists.begin() + index), ...);
}

}  // namespace

void listenForControllers() {
    const bool desktop = Main::deviceID == "PC";
    const auto onAdded = desktop ? loadControllerExternal : controllerAdded;
    input().controllerAdded.add("shell", onAdded);
    if (!desktop) input().controllerRemoved.add("shell", controllerRemoved);
}

std::vector<std::vector<double>> readControllers() {
    // On a desktop whose worker has not started, gamepadArray is empty, so there are no values.
    return workerControls ? controllerWorker->controlsArray() : valuesOf(gamepadArray);
}

void tellWorkerOfPoll(Value message) {
    if (workerControls) controllerWorker->mainToWorker(std::move(message));
}

const GamepadWorker* gamepadWorker() {
    return controllerWorker ? &*controllerWorker : nullptr;
}

void Main::addGamepad(std::string_view id, std::string_view deviceName, int number,
                      std::vector<std::string> controlIds) {
    workerGamepadID.emplace_back(id);
    workerGamepadName.emplace_back(deviceName);
    setupGamepad::workerGamepadInputs.push_back(std::move(controlIds));
    // The entry exists before Char::addGamepads runs, so the four lists that share the
    // controller's number are equally long during that call.
    workerGamepadBinded.push_back(false);
    workerGamepadBinded.back() = Char::addGamepads(id, deviceName, number);
    useGamepads = true;
    if (isTouchScreen) rootHUD::addGamepad();
}

void Main::removeGamepad(int number) {
    if (!hasIndex(workerGamepadID, number)) return;
    eraseAt(number, workerGamepadID, workerGamepadName, workerGamepadBinded, setupGamepad::workerGamepadInputs);
    Char::removeGamepads(number);
    logDebug("remove");
    renumber(Char::CharArray);
    // Disabled players can hold a controller too, and its number shifts in the same way.
    renumber(Char::DisabledArray);
    if (isTouchScreen && rootHUD::HUD) rootHUD::HUD->removeGamepad();
}

void Main::checkGamepads() {
    if (!useGamepads) return;
    if (!Char::CharArray.empty()) tellWorkerOfPoll(poseOf(*Char::CharArray.front()));
    const std::vector<std::vector<double>> values = readControllers();

    // In this state a push binds nothing, but the values still go to the players below.
    if (pauseStatus != "Gamepad") {
        // The two lists can differ in length for a while: the worker lists a controller at once,
        // but its "Add" message arrives in a later call.
        for (int number = 0; number < countOf(values) && number < countOf(workerGamepadBinded); ++number) {
            // Either direction counts: -0.5 is a push, exactly 0.4 is not.
            const bool pushed = !values[number].empty() && std::abs(values[number].front()) > kPushToJoin;
            if (pushed && !workerGamepadBinded[number]) bindPushedController(number);
        }
    }
    Char::sendGamepadVectors(values);
}

}  // namespace inkstride
