/*
 * Lets the player pick or delete one of three save slots before the game loads. A single mouse
 * listener sends each press to press(), where the deleting flag decides whether a slot is loaded
 * or erased. Loading a slot and the story button both end in moveOn(), which closes the menu and
 * starts the load. The publisher's splash keeps a listener of its own.
 */
#include "hud/load_menu.h"

#include <fmt/core.h>

#include "hud/menu_input.h"
#include "levels/placement.h"
#include "objects/arcade/arcade_machine.h"
#include "runtime/services/build_settings.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kSlots = 3;
constexpr int kLoadingFrame = 2, kArcadeFrame = 3;
constexpr double kDimmed = 0.5;
constexpr std::string_view kListener = "LoadMenu";
constexpr std::string_view kUncompressedKey = "forceuncompressed";

}  // namespace

LoadMenu::LoadMenu(std::function<void()> forceLocal) : Clip("LoadMenu"), forceLocal_(std::move(forceLocal)) {
    showUncompressed();
    // The handle makes a press that arrives after the menu is gone do nothing.
    input().mouseDown.add(kListener, [menu = Handle<LoadMenu>(this)](const PointerEvent& event) {
        if (menu) menu->press(event);
    });
}

void LoadMenu::press(const PointerEvent& event) {
    const auto pressed = [&](std::string_view control) { return isPressOn(event, child(control)); };
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!pressed(fmt::format("slot{}", slot))) continue;
        chooseSlot(slot);
        return;
    }

    if (pressed("deleteSave")) {
        setDeleting(!deleting);
    } else if (pressed("story")) {
        moveOn();
    } else if (pressed("arcade")) {
        openArcade();
    } else if (pressed("forceLocal")) {
        input().mouseDown.remove(kListener);
        forceLocal_();
    } else if (pressed("uncompressed")) {
        Main::shared->data.set(kUncompressedKey, !Main::shared->data.flag(kUncompressedKey));
        showUncompressed();
    } else if (deleting) {
        // A press that meets no control is one way to cancel delete mode.
        setDeleting(false);
    }
}

void LoadMenu::chooseSlot(int chosen) {
    if (deleting) {
        // Delete mode is spent on one slot, and the menu stays open.
        setDeleting(false);
        Main::deleteSaveSlot(chosen);
        return;
    }
    gotoFrame(kLoadingFrame);
    // Set before moveOn(), which starts the loading.
    Main::saveSlot = chosen;
    // Choosing slot 1 gives alphas of 0.5, 1 and 0.5.
    for (int slot = 0; slot < kSlots; ++slot) slotClip(slot).alpha = slot == chosen ? 1 : kDimmed;
    moveOn();
}

void LoadMenu::setDeleting(bool on) {
    deleting = on;
    for (int slot = 0; slot < kSlots; ++slot) {
        slotClip(slot).gotoFrame(on ? 2 : 1);
        slotClip(slot).alpha = on ? kDimmed : 1;
    }
}

void LoadMenu::openArcade() {
    gotoFrame(kArcadeFrame);
    const Record cabinet{{"ItIs", "arcadeMachine"}, {"x", 400}, {"y", 500}, {"which", "arcade"}, {"justMenu", true}};
    make<arcadeMachine>(*make<Placement>(cabinet));  // it puts itself on the display
}

void LoadMenu::showUncompressed() {
    part("uncompressed").gotoFrame(Main::shared->data.flag(kUncompressedKey) ? 2 : 1);
}

Clip& LoadMenu::slotClip(int slot) const {
    return part(fmt::format("slot{}", slot));
}

void LoadMenu::moveOn() {
    // The listener goes first, so no press reaches a menu that is being closed. Nothing after
    // killLoadMenu() touches a member.
    input().mouseDown.remove(kListener);
    Main::killLoadMenu();
    Main::stageRoot->LoadGpu();
}

MurvIntro::MurvIntro(double atX, double atY) : Clip("MurvIntro") {
    moveTo(atX, atY);
    // Clears the listener of an earlier splash before this one's is added.
    input().mouseDown.remove("MurvIntro");
    input().mouseDown.add("MurvIntro", [button = Handle<Clip>(child("MurvButton"))](const PointerEvent& press) {
        const std::string& site = buildSettings().publisherSite;
        if (isPressOn(press, button) && !site.empty()) Main::launchURL(site);
    });
}

}  // namespace inkstride
