/*
 * Finds mistakes in a level's placers that would not stop the level from loading, and words each
 * as a fault with its line. placerFaults() walks the level's own layers and then the box symbols
 * of the package, handing both to one PlacerChecker, which tests kind, property types, rail and
 * destination and gathers what it finds. The type test rests on the tables below, and
 * destinationOf() turns a door's properties into the level it leads to. Nothing here changes the
 * package, and whether a level exists is asked of the caller's function.
 */
#include "levels/placer_faults.h"

#include <fmt/format.h>

#include <cmath>

#include "levels/level_modes.h"
#include "levels/level_names.h"
#include "runtime/core/lists.h"
#include "runtime/core/value.h"
#include "runtime/display/symbol.h"
#include "runtime/package/package.h"

namespace inkstride {
namespace {

// What a property's value must be. Whole is Number without a fraction, so 3.0 passes and 2.5 does
// not.
enum class Type { Number, Whole, Flag, Text, List };

struct PropertyType {
    std::string_view name;  // the key
    Type type;
};

// How the game reads each property that placers set (docs/kinds.md tells what they mean). Enemies also take the fields
// of src/enemies/presets.cpp by name.
constexpr PropertyType kPropertyTypes[] = {
    // what and where
    {"ItIs", Type::Text},
    {"ID", Type::Whole},
    {"onRail", Type::Whole},
    {"rail", Type::Whole},
    {"uniqueID", Type::Whole},
    {"removeID", Type::Whole},
    {"usePlacerArt", Type::Flag},
    {"hide", Type::Flag},
    {"front", Type::Flag},
    {"attachBack", Type::Flag},
    {"fromTemp", Type::Flag},
    {"smokeLabel", Type::Text},
    // doors, portals and exits
    {"warpLevel", Type::Text},
    {"warpDoor", Type::Whole},
    {"warpDir", Type::Text},
    {"pairBox", Type::Flag},
    {"vanish", Type::Flag},
    {"quickDrop", Type::Flag},
    {"jumper", Type::Whole},
    {"tumble", Type::Flag},
    {"startDisabled", Type::Flag},
    {"delay", Type::Whole},
    {"status", Type::Text},
    {"Status", Type::Text},
    {"stringVar", Type::Text},
    {"numVar", Type::Whole},
    {"superID", Type::Whole},
    {"waitN", Type::Whole},
    {"stayStraight", Type::Flag},
    // trigger boxes
    {"propX", Type::Number},
    {"propY", Type::Number},
    {"propZ", Type::Whole},
    {"propB", Type::Number},
    {"predictOffsetY", Type::Whole},
    // pickups, signs, loops and words
    {"pickup", Type::Text},
    {"num", Type::Whole},
    {"select", Type::Whole},
    {"which", Type::Text},
    {"rand", Type::Number},
    {"frame", Type::Whole},
    {"message", Type::Flag},
    {"justMenu", Type::Flag},
    {"level", Type::Number},
    {"start", Type::Whole},
    {"end", Type::Whole},
    {"b", Type::Whole},
    {"auto", Type::Flag},
    {"persist", Type::Flag},
    {"reset", Type::Flag},
    {"backAndForth", Type::Number},
    {"backAndForthUD", Type::Number},
    {"after", Type::Text},
    // hazards and mechanisms
    {"speed", Type::Whole},
    {"interval", Type::Number},
    {"max", Type::Number},
    {"power", Type::Number},
    {"dropN", Type::Whole},
    {"offsetX", Type::Number},
    {"type", Type::Text},
    {"total", Type::Whole},
    {"amount", Type::Whole},
    {"lifetime", Type::Number},
    {"lifetimeN", Type::Whole},
    {"badArray", Type::List},
    {"baddieN", Type::Whole},
    {"pairGate", Type::Whole},
    {"pairID", Type::Whole},
    {"maxLift", Type::Whole},
    {"lock", Type::Flag},
    {"disabled", Type::Flag},
    {"gateID", Type::Whole},
    // moving geometry
    {"property", Type::Text},
    {"maxRL", Type::Number},
    {"fakeDist", Type::Number},
    {"moveRot", Type::Number},
    {"spring", Type::Number},
    {"sqX", Type::Number},
    {"sqY", Type::Number},
    {"wait", Type::Flag},
    {"ahead", Type::Whole},
    {"doubleSided", Type::Flag},
    {"isTall", Type::Whole},
    {"dampen", Type::Number},
    {"bumper", Type::Whole},
    {"onlyChar", Type::Flag},
    {"onlySnailShell", Type::Flag},
    {"forcestill", Type::Flag},
    {"pair", Type::Whole},
    {"cruise", Type::Whole},
    {"pause", Type::Whole},
    {"springY", Type::Number},
    {"springx", Type::Number},
    {"springy", Type::Number},
    {"outline", Type::Flag},
    {"hurt", Type::Flag},
    {"fall", Type::Flag},
    {"tip", Type::Flag},
    {"originX", Type::Number},
    {"originY", Type::Number},
    // enemies
    {"startStatus", Type::Text},
    {"onKilled", Type::Text},
    {"reallyIs", Type::Text},
    {"hatN", Type::Whole},
    {"freeze", Type::Flag},
    {"moveRL", Type::Number},
    {"moveUD", Type::Number},
    {"fakeRL", Type::Number},
    {"fakeUD", Type::Number},
    {"rotter", Type::Number},
    {"wallRot", Type::Number},
    {"alpha", Type::Number},
    {"scale", Type::Number},
    {"fakeX", Type::Number},
    {"bounce", Type::Number},
    {"springDecay", Type::Number},
    {"shakeRL", Type::Number},
    {"rotPerc", Type::Number},
    {"springThresh", Type::Number},
    {"knockback", Type::Number},
    {"thrust", Type::Whole},
    {"float", Type::Whole},
    {"hopRail", Type::Whole},
    {"springRot", Type::Whole},
    {"tether", Type::Whole},
    {"health", Type::Whole},
    {"healthMax", Type::Whole},
    {"mass", Type::Whole},
    {"stunMax", Type::Whole},
    {"camDistL", Type::Whole},
    {"camDistR", Type::Whole},
    {"camDistU", Type::Whole},
    {"camDistD", Type::Whole},
    {"attentionRange", Type::Whole},
    {"retreatThresh", Type::Whole},
    {"attackN", Type::Whole},
    {"faceN", Type::Whole},
    {"tilRangeCheck", Type::Whole},
    {"bounceThresh", Type::Whole},
    {"downTime", Type::Whole},
    {"hitPause", Type::Whole},
    {"stunN", Type::Whole},
    {"launchThresh", Type::Whole},
    {"forceStill", Type::Flag},
    {"canBall", Type::Flag},
    {"canGetShot", Type::Flag},
    {"backEffect", Type::Flag},
    {"forceJump", Type::Flag},
    {"resetOnFall", Type::Flag},
    {"grounded", Type::Flag},
    {"insomnia", Type::Flag},
    {"autopilot", Type::Flag},
    {"temporary", Type::Flag},
    {"inPlay", Type::Flag},
    {"canBowlOver", Type::Flag},
    {"visible", Type::Flag},
    {"explode", Type::Flag},
};

struct KindPropertyType {
    std::string_view kind;
    std::string_view name;
    Type type;
};

// Where a kind reads a key otherwise than the rest.
constexpr KindPropertyType kKindPropertyTypes[] = {
    {"Mayor", "Status", Type::Whole},
};

// An entry for the kind goes before the general one: "Status" is a text in general, but a whole
// number on a "Mayor".
Type typeOf(std::string_view kind, const PropertyType& property) {
    for (const KindPropertyType& own : kKindPropertyTypes) {
        if (own.kind == kind && own.name == property.name) return own.type;
    }
    return property.type;
}

// A number written as a text ("numVar":"2") reads as that number, as a portal's door always has.
bool readsAsNumber(const Value& value) {
    // The test for a finite value also turns away texts that come out as infinity or as no number
    // at all.
    return (value.isNumber() || value.isText()) && std::isfinite(value.number());
}

// Only the two number types accept a text in place of the real thing. A flag written as the text
// "true" is a fault, and so is a bare number where a text is wanted.
bool hasType(const Value& value, Type type) {
    switch (type) {
        case Type::Number: return readsAsNumber(value);
        case Type::Whole: return readsAsNumber(value) && std::trunc(value.number()) == value.number();
        case Type::Flag: return value.isFlag();
        case Type::Text: return value.isText();
        case Type::List: return value.list() != nullptr;
    }
    return false;
}

std::string_view typeName(Type type) {
    switch (type) {
        case Type::Number: return "a number";
        case Type::Whole: return "a whole number";
        case Type::Flag: return "true or false";
        case Type::Text: return "a text";
        case Type::List: return "a list";
    }
    return "";
}

// Renders a value for a message. Texts are put in quotes, so that the text "2" can be told from
// the number 2.
std::string shown(const Value& value) {
    if (value.isAbsent()) return "null";
    if (value.isText()) return fmt::format("\"{}\"", value.text());
    return toJson(value);
}

// Targets that play settles as it runs.
constexpr std::string_view kTargetWords[] = {"nothing", "LevelSelect", "MapScreen", "Respawn",        "TurtleWarp",
                                             "return",  "finish",      "",          "startorcontinue"};
constexpr int kBonusDoor = 20;

// The two kinds spell the key differently, "status" on a "PortalBox" and "Status" on a
// "PortalTear". The spelling of the other kind does not make a placer a portal.
bool isPortal(const Record& props) {
    const std::string kind = props.text("ItIs");
    return (kind == "PortalBox" && props.text("status") == "door") ||
           (kind == "PortalTear" && props.text("Status") == "door");
}

// What a message calls the placer: a "Door" with the ID 3 is "door 3", a "WarpBox" is an exit, and
// a placer without a kind is "the placer".
std::string nameOf(const Record& props) {
    const std::string kind = props.text("ItIs");
    if (kind == "Door") return fmt::format("door {}", props.integer("ID"));
    if (kind == "WarpBox") return props.flag("pairBox") ? "the seamless exit" : "the exit";
    return fmt::format("the {}", kind.empty() ? "placer" : kind);
}

const std::vector<Slot>& layerOf(const Package& package, std::string_view name) {
    // Static because a reference to it is returned and must outlive the call. A package without
    // the group or the layer thus yields an empty list, and no faults.
    static const std::vector<Slot> none;
    const Slot* root = findByName(package.root().slots, "AllEverything");
    const Slot* layer = root ? findByName(root->symbol->slots, name) : nullptr;
    return layer ? layer->symbol->slots : none;
}

constexpr std::string_view kMarkers[] = {"MinX", "MaxX", "MinY", "MaxY"};

// Keeps views of the names and a reference to the caller's function, so it must not outlive the
// arguments of placerFaults(). Faults pile up in the order of the visits, and one placer may add
// several, since no test stops the next.
class PlacerChecker {
public:
    PlacerChecker(int rails, std::string_view level, std::string_view folder,
                  const std::function<bool(const std::string&)>& levelExists)
        : rails_(rails), level_(level), folder_(folder), levelExists_(levelExists) {}

    void checkLayer(std::string_view layer, const std::vector<Slot>& placers, bool inLevel) {
        for (const Slot& placer : placers) {
            if (contains(kMarkers, placer.name) || placer.line == 0) continue;
            checkKind(layer, placer);
            checkTypes(placer);
            if (inLevel) checkRails(placer);
            checkDestination(placer);
        }
    }

    std::vector<PlacerFault> faults;

private:
    void fault(const Slot& placer, std::string cause) { faults.push_back({placer.line, std::move(cause)}); }

    // A misspelt or unlisted kind would be dropped from play.
    void checkKind(std::string_view layer, const Slot& placer) {
        const std::string kind = placer.props.text("ItIs");
        // Boxes pass their class name as the layer, so isKindOfLayer() has to know names that
        // begin with "boxInteract" or "boxBaddies" too.
        if (!isKindOfLayer(layer, kind))
            fault(placer, fmt::format("\"{}\" is not a kind that this layer can hold", kind));
    }

    void checkTypes(const Slot& placer) {
        const std::string kind = placer.props.text("ItIs");
        for (const auto& [key, value] : placer.props.entries()) {
            // Keys that the table does not list pass without a fault, so a misspelt property goes
            // unreported here.
            if (const auto wrong = wrongTypeOf(kind, key, value)) fault(placer, *wrong);
        }
    }

    // A box's room sets the rail of everything in it, so only the level's own placers name theirs.
    void checkRails(const Slot& placer) {
        for (const std::string_view key : {"onRail", "rail"}) {
            const Value& rail = placer.props.get(key);
            // With three rails, 0 to 2 are fine, while -1 and 3 are faults. An absent rail is no
            // fault, and one that is not a number is left to checkTypes(). So is a fraction such
            // as 1.5, which lies within the range but is not whole.
            if (!readsAsNumber(rail) || (rail.number() >= 0 && rail.number() < rails_)) continue;
            const std::string_view outcome =
                placer.props.text("ItIs") == "Door" ? "nobody comes out of it" : "it is lost in play";
            fault(placer, fmt::format("{} stands on rail {}, and the level has {} rails: {}", nameOf(placer.props),
                                      rail.number(), rails_, outcome));
        }
    }

    void checkDestination(const Slot& placer) {
        // The level's own name goes along because "return" and "bonus" are worked out from it.
        // That holds for placers inside boxes as well.
        const std::optional<Destination> destination = destinationOf(placer.props, level_, folder_);
        if (!destination || levelExists_(destination->level)) return;
        fault(placer,
              fmt::format("{} leads to \"{}\", and there is no such level", nameOf(placer.props), destination->level));
    }

    int rails_;
    std::string_view level_;
    std::string_view folder_;
    const std::function<bool(const std::string&)>& levelExists_;
};

}  // namespace

// An empty result means that the value fits or that the key is not listed; the two are not told
// apart. A "Door" whose "warpDoor" is set to true gives: the Door's "warpDoor" is true, and it
// must be a whole number.
std::optional<std::string> wrongTypeOf(std::string_view kind, std::string_view key, const Value& value) {
    const PropertyType* property = findByName(kPropertyTypes, key);
    if (!property) return std::nullopt;
    const Type type = typeOf(kind, *property);
    if (hasType(value, type)) return std::nullopt;
    return fmt::format("the {}'s \"{}\" is {}, and it must be {}", kind.empty() ? "placer" : kind, key, shown(value),
                       typeName(type));
}

// Gives a level that can be looked up, or nothing for placers that are no way out and for targets
// settled during play. Doors and exits keep their target in "warpLevel" and "warpDoor", portals in
// "stringVar" and "numVar".
std::optional<Destination> destinationOf(const Record& props, std::string_view level, std::string_view folder) {
    const std::string kind = props.text("ItIs");
    const bool portal = isPortal(props);
    if (kind != "Door" && kind != "WarpBox" && !portal) return std::nullopt;
    Destination to = {props.text(portal ? "stringVar" : "warpLevel"), props.integer(portal ? "numVar" : "warpDoor")};
    // A challenge room of the story returns to the door of the level that it hangs off.
    if (to.level == "return" && folder == kStoryFolder) to = {fmt::format("Level{}", levelSuffix(level)), kBonusDoor};
    // In "Level3-b" the target "bonus" becomes "Bonus3-b", door 0. The way back is the rule above:
    // "return" in "Bonus3-b" becomes "Level3-b" with the bonus door, but only in the story's
    // folder. Elsewhere "return" stays a word and is dropped by the next test.
    if (to.level == "bonus") to = {fmt::format("Bonus{}", levelSuffix(level)), 0};
    // Has to come after both rewrites, because "return" is itself one of these words. The empty
    // text is another, so a door with an empty target is not a fault.
    if (contains(kTargetWords, to.level)) return std::nullopt;
    return to;
}

// `rails` must be the count from the finished layout, since the table may have taken its depths
// from the package. An empty result means that none of the tests found a fault.
std::vector<PlacerFault> placerFaults(const Package& package, int rails, std::string_view level,
                                      std::string_view folder,
                                      const std::function<bool(const std::string& level)>& levelExists) {
    PlacerChecker checker(rails, level, folder, levelExists);
    for (const std::string_view layer : {"interact", "baddies", "aPlats"})
        checker.checkLayer(layer, layerOf(package, layer), true);
    // Boxes are symbols of their own and not slots of the level's layers, so they are found by the
    // start of their class name. They are checked whether or not the level places them, and
    // without the rail test.
    for (const std::string& name : package.classNames()) {
        if (name.starts_with("boxInteract") || name.starts_with("boxBaddies"))
            checker.checkLayer(name, package.symbol(name)->slots, false);
    }
    // A member is not moved by a plain return, so the move spares a copy of the list; the checker
    // ends here anyway.
    return std::move(checker.faults);
}

}  // namespace inkstride
