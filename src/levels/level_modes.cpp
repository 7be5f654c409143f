/*
 * Derives a level's mode from its name, its folder and the level it was entered from, and tells
 * which kinds of object belong in a mode or a layer. levelModeFor tries its rules from the most
 * specific to the general, and its result can be passed to allowedKindsIn. isKindOfLayer ignores
 * the mode and tests against the full lists. The functions keep no state, and the views they
 * return point into constants that last for the whole run.
 */
#include "levels/level_modes.h"

#include "levels/level_names.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

// The only modes a "Custom" level may ask for.
constexpr std::string_view kModes[] = {"Normal", "Race", "Smash", "Sport", "Golf", "Collect", "Lava", "Birds"};

// clang-format off
constexpr std::string_view kBaddies[] = {
    "JumpPad", "Spider", "Ninja", "Mouse", "Bat", "SnailShell", "Baddie1", "Baddie1XL", "InkFly", "InkBall", "InkFloat",
    "Boss1", "Boss2", "FinalBossW4", "bowlingBall", "Bird", "BossPencil", "Volleyball"};

constexpr std::string_view kInteracts[] = {
    "Door", "Squiggle", "SquigglePop", "grassPop", "WarpBox", "TriggerBox", "SwitchBox", "KillaBox", "zonkyHoop",
    "PortalBox", "PortalTear", "InterDecal", "shadowSquiggle", "Pickup", "buttonNudlo", "inkBoard", "looseSquiggle",
    "doodleGrass", "inkBubbleDecal", "SquiggleCannon", "slidePole", "spikeDecal", "spikeBarDecal", "justALoop",
    "justALoopGpu", "textBubbles", "spaceTear", "catFall", "PenPickup", "Checkpoint", "inkDripper", "inkThrower",
    "inkSink", "inkSinkFake", "inkSinkRising", "baddiePuddle", "KingLoop", "assistant", "fallOnBoss1", "inkVein",
    "Mayor", "baddieSink", "inkPipe", "captAttackLoop", "inkValve", "inkSpout", "PirateStuck1", "PirateStuck2",
    "PirateStuck3", "Spinner", "PushButton", "justAttack", "fadeInHelp", "bedForCin", "windowCutscene", "WalkingWorker",
    "IceCreamBox", "MapIcon", "cutieBob", "kingAndMayor", "ShipAndBaddie", "tutorialIcon", "fadeInSpurt",
    "iceCreamCart", "superMask", "aScratch", "SuperPencilT4", "arcadeMachine", "progressNode", "PirateToken"};
// clang-format on

constexpr std::string_view kGeometry[] = {"aPlat", "aWall", "aGround"};
// Only the web portal's edition makes it, and only its levels place it.
constexpr std::string_view kSiteInteracts[] = {"highScoresButton"};

constexpr std::string_view kCollectBaddies[] = {"JumpPad", "aScratch"};
constexpr std::string_view kCollectInteracts[] = {"Squiggle", "Door", "InterDecal", "PortalBox"};
// Shared by "Lava" and "Birds".
constexpr std::string_view kHazardBaddies[] = {"Spider", "JumpPad", "bowlingBall", "Bird"};
constexpr std::string_view kHazardInteracts[] = {"Door", "InterDecal"};

// Names are compared whole, so an arena that is not listed, such as "Arena9", yields empty and the
// mode of the level before stays.
std::optional<std::string_view> arenaMode(std::string_view level) {
    if (isAnyOf(level, {"Arena0", "Arena1", "Arena2", "Arena3", "Arena4", "Arena5"})) return "Smash";
    if (isAnyOf(level, {"Arena6", "Arena7", "Arena8"})) return "Sport";
    if (level == "Arena10") return "Normal";
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> levelModeFor(std::string_view level, std::string_view folder, std::string_view left,
                                             std::string_view packageMode) {
    // Returns the entry of kModes, not `packageMode` itself, so the result does not depend on how
    // long the caller's text lives. An unknown mode becomes "Normal".
    if (folder == "Custom") return contains(kModes, packageMode) ? kModes[indexOf(kModes, packageMode)] : "Normal";
    if (level == "Tests4") return std::nullopt;
    const std::string_view family = levelFamily(level);
    // Stands before the folder test, so a "Level" entered from "Menus3" is a race even in "Golf".
    if (family == "Races" || (family == "Level" && left == "Menus3")) return "Race";
    if (family == "Arena") return arenaMode(level);
    return folder == "Golf" ? "Golf" : "Normal";
}

AllowedKinds allowedKindsIn(std::string_view mode) {
    if (mode == "Collect") return {kCollectBaddies, kCollectInteracts};
    if (mode == "Lava" || mode == "Birds") return {kHazardBaddies, kHazardInteracts};
    // Modes without lists of their own, such as "Race" or "Golf", get the full ones, and so does
    // an unknown name.
    return {kBaddies, kInteracts};
}

bool isKindOfLayer(std::string_view layer, std::string_view kind) {
    const bool interact = contains(kInteracts, kind) || contains(kSiteInteracts, kind);
    // Tests prefixes, so a layer name with something appended, such as "interact0", is recognised
    // too.
    if (layer.starts_with("interact") || layer.starts_with("boxInteract")) return interact;
    if (layer.starts_with("baddies") || layer.starts_with("boxBaddies")) return contains(kBaddies, kind);
    // Any other layer takes geometry as well as both groups of objects.
    return contains(kGeometry, kind) || interact || contains(kBaddies, kind);
}

}  // namespace inkstride
