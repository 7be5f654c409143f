/*
 * Lets an embedding page aim the game at a first level, and carries a local profile over to a
 * member's at sign-in. A "level=" in the page's address decides; without one the page's parameters
 * do, and the outcome is left in statics of `Main`. Signing in takes two calls in order:
 * `localToNetwork` sets the local settings aside in `tempSettings`, and `finishLocalToNetwork`
 * merges parts of that copy back into `localSettings` and saves them.
 */
#include "profile/web_portal.h"

#include <algorithm>
#include <array>

#include "hud/root_hud.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// At most this many characters are read after "level="; an address that ends sooner gives a
// shorter choice.
constexpr std::size_t kLevelNameLength = 8;

struct Shortcut {
    std::string_view name;
    std::string_view level;
};

constexpr auto kShortcuts = std::to_array<Shortcut>({
    {"1", "Level1"},
    {"d", "Dared3"},
    {"a", "Arena1"},
    {"s", "Arena0"},
});

// The web edition's wardrobe is smaller.
struct WebWardrobe {
    // A worn number above `highestWorn` falls back to 0, and a list of more than `itemCount` items
    // is not carried over.
    int Settings::*worn;
    int highestWorn;
    std::string Settings::*owned;
    int itemCount;
};

constexpr auto kWebWardrobe = std::to_array<WebWardrobe>({
    {&Settings::pantsN, 6, &Settings::hasPantsString, 3},
    {&Settings::hatN, 9, &Settings::hasHatsString, 9},
    {&Settings::patternN, 3, &Settings::hasPatternsString, 3},
});

Settings tempSettings;  // the local profile, kept aside at a sign-in

// Takes what follows the first occurrence of the marker. An address that ends with the marker
// gives an empty string, not nullopt.
std::optional<std::string> addressPartAfter(std::string_view marker, std::size_t length) {
    const std::size_t start = Main::pageAddress.find(marker);
    if (start == std::string::npos) return std::nullopt;
    return Main::pageAddress.substr(start + marker.size(), length);
}

// A refused name leaves `LoadIt` as it was, and the result lets callers hold back the settings
// that go with the level.
bool aimAt(std::string_view level) {
    if (!isPlainLevelName(level)) {
        logError("the page asks for \"{}\", which is no level name", level);
        return false;
    }
    Main::LoadIt = level;
    return true;
}

void takeLevelFromAddress(std::string_view edition, const std::string& choice) {
    rootHUD::HUD->appendDebugText("\nlevel instead");
    const std::string initial = choice.substr(0, 1);
    if (edition == "W4") {
        // Only the first character counts here: "d" leads to "Dared3", while an unlisted or
        // missing one leads to "Trans1".
        const Shortcut* shortcut = findByName(kShortcuts, initial);
        aimAt(shortcut ? shortcut->level : "Trans1");
        Main::DirIt = "World 4";
        if (Main::LoadIt == "Arena0") Main::LevelStatus = "Smash";
    } else if (edition == "remix") {
        rootHUD::HUD->appendDebugText("\n wrong remix");
        aimAt("Level" + initial);
    } else if (aimAt(choice)) {
        if (const auto door = addressPartAfter("door=", 1)) Main::DoorIt = Value(*door).integer();
        Main::loadedFromURL = true;
    }
}

void takeLevelFromParameters(std::string_view edition) {
    if (edition == "remix") {
        rootHUD::HUD->appendDebugText(Main::pageParameters.text("levelTo"));
        if (aimAt(Main::pageParameters.text("levelTo", "Menus0"))) Main::DirIt = "World 1";
    } else if (edition == "W4") {
        aimAt("Trans1");
        Main::DirIt = "World 4";
    }
}

}  // namespace

void takeLevelChoiceFromPage() {
    if (Main::pageAddress.empty()) return;
    const std::string edition = Main::pageParameters.text("loadFrom");
    if (const auto choice = addressPartAfter("level=", kLevelNameLength)) {
        takeLevelFromAddress(edition, *choice);
    } else {
        takeLevelFromParameters(edition);
    }
    rootHUD::HUD->appendDebugText("\n" + Main::LoadIt);
}

void Main::localToNetwork(std::string_view userName) {
    memberDisplay = userName;
    member = memberDisplay + "_MV";
    localScores = {};
    // The copy comes before the new `gamerId`, so it still holds the old one.
    tempSettings = localSettings;
    localSettings.gamerId = member;
}

void Main::finishLocalToNetwork() {
    rootHUD::spawnPopup("You have logged in, save file is now online!");
    localSettings.sfxVol = tempSettings.sfxVol;
    localSettings.musicVol = tempSettings.musicVol;

    for (const WebWardrobe& row : kWebWardrobe) {
        // Hat 10, for example, is above 9 and becomes 0, while hat 9 stays.
        localSettings.*row.worn = tempSettings.*row.worn > row.highestWorn ? 0 : tempSettings.*row.worn;
        const std::string& owned = tempSettings.*row.owned;
        if (countOf(owned) > row.itemCount) continue;
        for (int item = 0; item < countOf(owned); ++item) {
            if (ownsItem(owned, item)) markItemOwned(localSettings.*row.owned, item);
        }
    }
    // This follows the merge because a worn number may have been copied while its list of owned
    // items was skipped as too long.
    localSettings.takeOffUnownedClothes();
    saveSettings();
}

}  // namespace inkstride
