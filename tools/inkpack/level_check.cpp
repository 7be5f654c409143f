/*
 * Checks level packages and the ways into them, and logs each fault with the place it was found.
 * checkLevel builds the level's clips, then walks the slots of its layers and box rooms and tests
 * each placer by its kind; a way out is followed into the level it leads to, so checking one
 * package can read others. checkWaysIn covers the entries from outside: the map's icons, game
 * overs and story scenes. The two share the set of map icons that the story's levels open, so
 * checkWaysIn has to run after the levels.
 */
#include "inkpack/level_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "inkpack/inkpack.h"
#include "inkpack/view_check.h"
#include "levels/level_modes.h"
#include "levels/level_names.h"
#include "levels/level_package.h"
#include "levels/placer_faults.h"
#include "levels/resume_point.h"
#include "objects/warp_box.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/display/clip.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "runtime/package/texts.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;

constexpr int kBonusDoor = 20;
constexpr std::string_view kMarkers[] = {"MinX", "MaxX", "MinY", "MaxY"};

// Callers can loop over the result whether or not the layer exists, since a missing root or layer
// gives a shared empty list. Otherwise the reference points into the package's symbols and must
// not outlive them.
const std::vector<Slot>& layerOf(const Package& package, std::string_view name) {
    static const std::vector<Slot> none;
    const Slot* root = findByName(package.root().slots, "AllEverything");
    const Slot* layer = root ? findByName(root->symbol->slots, name) : nullptr;
    return layer ? layer->symbol->slots : none;
}

// The two portal kinds spell the property differently, "status" on a PortalBox and "Status" on a
// PortalTear; both spellings have to stay as they are.
bool isDoorway(const Record& props) {
    const std::string kind = props.text("ItIs");
    return kind == "Door" || (kind == "PortalBox" && props.text("status") == "door") ||
           (kind == "PortalTear" && props.text("Status") == "door");
}

// The rails that players can stand on; rails beyond them are the interiors of boxes.
int playRailsOf(const Package& package) {
    const LevelFile level = levelIn(package.file());
    const auto depths = getBackgroundZs(level.name, level.folder, {}).depths;
    if (!depths.empty()) return countOf(depths);
    // Without listed depths, the rails are counted from the art up to the first gap: background0,
    // background1 and background3 give 2.
    int rails = 0;
    const Slot* root = findByName(package.root().slots, "AllEverything");
    while (root && findByName(root->symbol->slots, layerName("background", rails))) ++rails;
    return rails;
}

// A doorway past the playable rails does not count: with two of them, onRail 0 or 1 passes and 2
// does not. Door 20 is matched by the destination "bonus" and never by ID, so a doorway with ID 20
// that leads elsewhere is not found.
bool hasDoor(const Package& package, int door) {
    const int rails = playRailsOf(package);
    return std::ranges::any_of(layerOf(package, "interact"), [door, rails](const Slot& placer) {
        if (!isDoorway(placer.props) || placer.props.integer("onRail") >= rails) return false;
        return door == kBonusDoor ? placer.props.text("warpLevel") == "bonus" : placer.props.integer("ID") == door;
    });
}

// A seamless exit sets the players down beside the exit of the other level that leads back by the same door.
bool leadsBack(const Package& package, const std::string& from, int door) {
    return std::ranges::any_of(layerOf(package, "interact"), [&](const Slot& placer) {
        const Record& props = placer.props;
        return props.text("ItIs") == "WarpBox" && props.flag("pairBox") && props.integer("warpDoor") == door &&
               props.text("warpLevel") == from;
    });
}

// The placed seamless exit of a level's root that leads to that level by that door.
const Clip* seamlessExitTo(const Clip& level, const std::string& to, int door) {
    // Searches the built clips, where leadsBack searches the package's slots, because floorBelow
    // needs a clip's position and scale and hit tests on its neighbours.
    const Clip* placers = level.child("interact");
    if (!placers) return nullptr;
    for (const Clip* placer : placers->children()) {
        const Record& props = placer->props;
        if (props.text("ItIs") == "WarpBox" && props.flag("pairBox") && props.integer("warpDoor") == door &&
            props.text("warpLevel") == to) {
            return placer;
        }
    }
    return nullptr;
}

// How far below the middle of a seamless exit the first floor under open air lies on its line: the partner sets her
// down as far from its own middle as she was from this one's, so the two floors must lie equally deep.
std::optional<double> floorBelow(const Clip& level, const Clip& exit) {
    const int rail = exit.props.integer("onRail");
    const Clip* layers[] = {level.child(layerName("ground", rail)), level.child(layerName("walls", rail)),
                            level.child(layerName("platforms", rail))};
    // A rail may lack some of the three layers; a missing one is null and counts as open air.
    const auto solid = [&](double y) {
        return std::ranges::any_of(layers, [&](const Clip* layer) { return layer && layer->hitTestPoint(exit.x, y); });
    };
    // Scans 50 units to either side of the middle, stretched by the exit's own scale: a scaleY of
    // 2 scans from -100 to 100. The absolute value keeps the range the right way round for a
    // flipped exit.
    const double reach = 50 * std::abs(exit.scaleY);
    // Solid ground counts as a floor only once open air has been seen above it. If the scan starts
    // in a ceiling that ends at -80 and next meets ground at 30, the answer is 30 and not -100.
    // The result is negative when the floor lies above the middle, and there is none when no floor
    // follows open air within reach.
    bool open = false;
    for (double depth = -reach; depth <= reach; ++depth) {
        const bool isSolid = solid(exit.y + depth);
        if (open && isSolid) return depth;
        open = open || !isSolid;
    }
    return std::nullopt;
}

std::string nameOf(const Slot& placer) {
    const std::string kind = placer.props.text("ItIs");
    if (kind == "Door") return fmt::format("door {}", placer.props.integer("ID"));
    if (kind == "WarpBox") return placer.props.flag("pairBox") ? "the seamless exit" : "the exit";
    return fmt::format("the {} {}", kind, placer.props.integer("ID"));
}

// The world map's icons that levels open it on; a map opened on icon 6 shows the centre.
constexpr int kCentreIcon = 6;
// Filled by checkMapIcon and read by checkWaysIn. It outlives the checkers because each of them
// sees a single level, while the question whether some level opens the centre concerns them all.
std::set<int> mapIconsOpened;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Checks one package, which it holds by reference and which must outlive it. run sets root_ and
// playRails_ before the checks that read them, and the two second boss flags gather over all the
// placers to be compared at the end.
class LevelChecker {
public:
    explicit LevelChecker(const Package& package) : package_(package), level_(levelIn(package.file())) {}

    void run() {
        LevelLayout layout;
        try {
            layout = readLevelLayout(*package_.createRoot(), getBackgroundZs(level_.name, level_.folder, {}));
        } catch (const LevelError& error) {
            logError("{}:1: {}", level_.file.string(), error.what());
            return;
        }
        if (!hasDoor(package_, 0)) logError("{}:1: the level has no door 0", level_.file.string());
        playRails_ = playRailsOf(package_);
        root_ = layout.root;
        checkViewReach(package_, level_.file, *layout.root, layout.bounds, playRails_);
        // Uses the same lookup as checkTarget, so both agree on which levels exist.
        const auto exists = [this](const std::string& level) { return packageOf(level) != nullptr; };
        for (const PlacerFault& fault : placerFaults(package_, playRails_, level_.name, level_.folder, exists))
            logError("{}:{}: {}", level_.file.string(), fault.line, fault.cause);
        for (const std::string_view layer : {"interact", "baddies", "aPlats"})
            checkPlacers(layer, layerOf(package_, layer));
        // The contents of boxes are classes of the package and not layers under the root, so they
        // are found by the start of their names.
        for (const std::string& name : package_.classNames()) {
            if (name.starts_with("boxInteract") || name.starts_with("boxBaddies"))
                checkPlacers(name, package_.symbol(name)->slots);
        }
        // Can be judged only after the loops above, as the boss and the box may sit in different
        // layers and come in either order.
        if (placesSecondBoss_ && !checksSecondBoss_) {
            logError(
                "{}:1: the second boss is fought here, and no \"doubleCheckBoss2\" box shows the volcano to a player "
                "who beat it and left before the map opened",
                level_.file.string());
        }
    }

private:
    void fault(const Slot& placer, const std::string& cause) const {
        logError("{}:{}: {}", level_.file.string(), placer.line, cause);
    }

    // Placers of a kind that the layer cannot hold are among the placer faults.
    void checkPlacers(std::string_view layer, const std::vector<Slot>& placers) {
        for (const Slot& placer : placers) {
            if (contains(kMarkers, placer.name) || placer.line == 0) continue;
            const std::string kind = placer.props.text("ItIs");
            if (isKindOfLayer(layer, kind)) checkPlacer(placer, kind);
        }
    }

    void checkPlacer(const Slot& placer, const std::string& kind) {
        const Record& props = placer.props;
        // On a TriggerBox, warpLevel holds the name of an action and not of a level.
        if (kind == "TriggerBox" && !WarpBox::isTriggerAction(props.text("warpLevel"))) {
            fault(placer, fmt::format("\"{}\" is not a trigger action", props.text("warpLevel")));
        }
        // The clip may come from the shared library or from the level's own package; either will
        // do.
        if (kind == "justALoop" && !library().has(props.text("which")) && !package_.has(props.text("which"))) {
            fault(placer, fmt::format("there is no clip \"{}\" to loop", props.text("which")));
        }
        if (kind == "PortalBox" && props.text("status") == "vase") checkRoom(placer);
        if (kind == "textBubbles") checkPages(placer);
        checkTarget(placer);
        if (kind == "MapIcon") checkMapIcon(placer);
        if (kind == "Boss2") placesSecondBoss_ = true;
        if (kind == "TriggerBox" && props.text("warpLevel") == "doubleCheckBoss2") checksSecondBoss_ = true;
    }

    void checkMapIcon(const Slot& icon) const {
        // A missing select reads as -1, and that or any other negative number becomes icon 0.
        const int select = std::max(icon.props.integer("select", -1), 0);
        if (!findByName(library().symbol("MapScreen")->slots, layerName("icon", select))) {
            fault(icon, fmt::format("the map icon opens the map on icon {}, and the map has no such icon", select));
        }
        // Levels outside the story's folder do not count, so opening the centre from one of them
        // does not satisfy checkWaysIn.
        if (level_.folder == kStoryFolder) mapIconsOpened.insert(select);
    }

    void checkPages(const Slot& bubble) const {
        constexpr int kMostPages = 100;
        // "end" is used as a number of pages, not as the last page: start 3 with end 2 checks
        // pages 3 and 4. The clamp looks at one page at least, and at no more than 100 however
        // large the number.
        for (int i = 0; i < std::clamp(bubble.props.integer("end"), 1, kMostPages); ++i) {
            const std::string key = fmt::format("page.{}", bubble.props.number("start", 1) + i);
            if (!texts::has(key, "English")) fault(bubble, fmt::format("there is no text \"{}\"", key));
        }
    }

    void checkRoom(const Slot& box) const {
        const int number = box.props.integer("superID");
        // Either layer is enough for a room; the fault needs both to be missing.
        if (!package_.has(layerName("boxGround", number)) && !package_.has(layerName("boxWalls", number))) {
            fault(box, fmt::format("the box leads to room {}, which has neither ground nor walls", number));
        }
    }

    // A way out to a level that does not exist is one of the placer faults; here the door that it leads to.
    void checkTarget(const Slot& placer) const {
        const std::optional<Destination> to = destinationOf(placer.props, level_.name, level_.folder);
        const Package* other = to ? packageOf(to->level) : nullptr;
        if (!other) return;
        const bool seamless = placer.props.text("ItIs") == "WarpBox" && placer.props.flag("pairBox");
        // A negative door is not looked up, nor is the door of a seamless exit into its own level.
        // The order of the branches matters: a missing door hides the question of the way back,
        // and the floors are compared only when a way back exists, because that partner is what
        // checkFooting measures against.
        if (to->door >= 0 && !(to->level == level_.name && seamless) && !hasDoor(*other, to->door)) {
            fault(placer, fmt::format("{} leads to door {} of \"{}\", and there is no such door", nameOf(placer),
                                      to->door, to->level));
        } else if (seamless && to->level != level_.name && !leadsBack(*other, level_.name, to->door)) {
            fault(placer, fmt::format("the seamless exit runs on into door {} of \"{}\", and no seamless exit there "
                                      "leads back by door {}",
                                      to->door, to->level, to->door));
        } else if (seamless && to->level != level_.name) {
            checkFooting(placer, *other, to->level, to->door);
        }
    }

    // A floor deeper under one exit than under the other sets her down in the ground or over it, and the fit to the
    // ground that follows can carry her back over the partner's line.
    void checkFooting(const Slot& placer, const Package& other, const std::string& otherLevel, int door) const {
        // Depths of 30 and 34 pass; 30 and 35 are a fault.
        constexpr double kLeeway = 4;
        const Clip* here = root_ ? seamlessExitTo(*root_, placer.props.text("warpLevel"), door) : nullptr;
        const Clip* otherRoot = rootOf(other);
        const Clip* there = otherRoot ? seamlessExitTo(*otherRoot, level_.name, door) : nullptr;
        // With either exit not found among the built clips there is nothing to compare, and the
        // check ends without a fault. The same holds below when either exit has no floor within
        // reach.
        if (!here || !there) return;
        const std::optional<double> depth = floorBelow(*root_, *here);
        const std::optional<double> otherDepth = floorBelow(*otherRoot, *there);
        if (depth && otherDepth && std::abs(*depth - *otherDepth) > kLeeway) {
            fault(placer, fmt::format("the floor lies {} below the seamless exit's middle and {} below the middle of "
                                      "the one in \"{}\" that leads back, so she comes out of either {} off the "
                                      "ground",
                                      *depth, *otherDepth, otherLevel, std::abs(*depth - *otherDepth)));
        }
    }

    // Lays the other level out with its own name and folder, since the depths depend on them and
    // not on the level being checked.
    static const Clip* rootOf(const Package& package) {
        const LevelFile level = levelIn(package.file());
        try {
            return readLevelLayout(*package.createRoot(), getBackgroundZs(level.name, level.folder, {})).root;
        } catch (const LevelError&) {
            return nullptr;  // the level's own check names the fault
        }
    }

    // Looks where the game looks: beside this level, among the shipped levels, and for the hub in the story's folder.
    const Package* packageOf(const std::string& target) const {
        // Shared by the checkers of all levels, so a level that many exits lead to is read once.
        // The map also keeps the packages alive, which is why a plain pointer can be returned.
        static std::map<fs::path, std::shared_ptr<Package>> known;
        const auto path = levelPackagePath(target, target == kHubLevel ? kStoryFolder : level_.folder);
        // The first home that has the file wins, so a level next to the one being checked comes
        // before a shipped level of the same name.
        for (const fs::path& home : {homeOf(level_.file), paths::content() / "Levels"}) {
            if (!path || !fs::exists(home / *path)) continue;
            // A new entry starts out null. If the read throws, it stays null and the next request
            // tries again.
            std::shared_ptr<Package>& package = known[home / *path];
            if (!package) package = Package::read(home / *path, home);
            return package.get();
        }
        return nullptr;
    }

    const Package& package_;
    LevelFile level_;
    const Clip* root_ = nullptr;
    int playRails_ = 0;
    bool placesSecondBoss_ = false;
    bool checksSecondBoss_ = false;
};

}  // namespace

void checkLevel(const Package& package) {
    LevelChecker(package).run();
}

namespace {

void checkWayIn(const std::string& where, const std::string& level, int door) {
    const fs::path home = paths::content() / "Levels";
    const auto path = levelPackagePath(level, kStoryFolder);
    // The file is tested first, so the read in the next branch has something to open. A level that
    // is absent gives one error and no second one about its door.
    if (!path || !fs::exists(home / *path)) {
        logError("{}: it leads to \"{}\", and there is no such level", where, level);
    } else if (!hasDoor(*Package::read(home / *path, home), door)) {
        logError("{}: it leads to door {} of \"{}\", and there is no such door", where, door, level);
    }
}

}  // namespace

void checkWaysIn() {
    const fs::path map = paths::content() / "library" / "hud" / "map.svg";
    for (const Slot& icon : library().symbol("MapScreen")->slots) {
        // The map's other slots are not ways in; those named icon carry the level and door that
        // they lead to.
        if (!icon.name.starts_with("icon")) continue;
        checkWayIn(fmt::format("{}:{}", map.string(), icon.line), icon.props.text("level"), icon.props.integer("door"));
    }
    for (const std::string_view world : {"Level0", "Level1", "Villa0", "Level2", "Level3", "Level4", "Level5"}) {
        // Asks where a game over in the world's "-a" level starts again, for example "Level1-a"
        // for "Level1".
        const LevelEntry entry = gameOverEntry(fmt::format("{}-a", world), kStoryFolder);
        checkWayIn(fmt::format("a game over in {}", world), entry.level, entry.door);
    }
    for (const SceneEntry& scene : kSceneEntries)
        checkWayIn("a scene of the story", std::string(scene.level), scene.door);
    // The same question with a bare "Level1" and a folder other than the one used in the loop.
    const LevelEntry firstWorld = gameOverEntry("Level1", "World 1");
    checkWayIn("a game over in \"World 1\"", firstWorld.level, firstWorld.door);
    // The set is empty until levels of the story have been checked, so calling this without them
    // logs the error whatever the levels hold.
    if (!mapIconsOpened.contains(kCentreIcon)) {
        logError("{}: no map icon of the story opens the map on icon {}, so the centre never shows on it", map.string(),
                 kCentreIcon);
    }
}

}  // namespace inkstride::inkpack
