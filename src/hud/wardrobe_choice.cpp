// Choosing clothes, by pointer and by keys or controller.

#include "hud/pause_menu.h"
#include "hud/wardrobe.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Ring = PauseIconCache::Ring;

// Indexed by the value of Garment, so the order must match that enum.
constexpr std::array kCategoryNames = {"hat", "pants", "pattern", "color"};
// Trouser colour 0 is a real item, so "none" is -1 there; patterns count from 1, which leaves 0
// free.
constexpr int kNoPants = -1, kNoPattern = 0;
constexpr double kVerticalRepeatFrames = 20, kSidewaysRepeatFrames = 10;

void showWornState(PauseIconCache* icon) {
    if (icon) icon->drawOutline(icon->selected ? Ring::Worn : Ring::Plain);
}

}  // namespace

// Answers true for an icon that is already worn, without dressing the hero again. For a new one
// the rack's worn number is set before dress(), because the redrawing there reads it.
bool Wardrobe::choose(PauseIconCache& icon, bool fromKeys) {
    if (!menu_.canClick || !icon.unlocked) return false;
    if (icon.ID != rack(icon.type).worn) {
        // Read now, because the worn number is overwritten below.
        const bool hadPattern = rack(Garment::Pattern).worn > kNoPattern;
        takeOffWhatIsReplacedBy(icon.type);
        // Comes after the old item is taken off, so that the icon losing the focus is outlined by
        // its new state.
        if (!fromKeys) followPointer(icon);
        icon.setWorn(true);
        rack(icon.type).worn = icon.ID;
        dress(icon, hadPattern);
    }
    if (fromKeys) icon.drawOutline(Ring::Focused);
    // Only a starting size: moveRowsAndIcons() eases it back up.
    icon.setScale(icon.ratio() * 0.6);
    return true;
}

// Clears the icons' marks only; the worn number is left to the caller.
void Wardrobe::takeOff(Garment garment) {
    for (PauseIconCache* icon : rack(garment).shown) icon->setWorn(false);
}

// Trousers are either plain or patterned.
void Wardrobe::takeOffWhatIsReplacedBy(Garment garment) {
    takeOff(garment);
    if (garment == Garment::Pattern) {
        takeOff(Garment::Pants);
        rack(Garment::Pants).worn = kNoPants;
    } else if (garment == Garment::Pants) {
        takeOff(Garment::Pattern);
        rack(Garment::Pattern).worn = kNoPattern;
    }
}

// With the focus on the map button it stays there, but the rack still remembers the icon for a
// later return by keys.
void Wardrobe::followPointer(PauseIconCache& icon) {
    if (focus_) {
        showWornState(focusedIcon());
        setFocus(icon.type);
    }
    rack(icon.type).focus = indexOf(rack(icon.type).shown, &icon);
}

void Wardrobe::dress(const PauseIconCache& icon, bool hadPattern) {
    Char& hero = *menu_.forChar;
    // The first change of hat, trousers or pattern after an opening uses up the shine, so later
    // ones get false.
    switch (icon.type) {
        case Garment::Hat: hero.doChangeHat(icon.ID, std::exchange(shine, false)); break;
        case Garment::Pants:
            hero.doChangePants(icon.ID, std::exchange(shine, false));
            // Without a pattern there is nothing to colour.
            for (PauseIconCache* color : std::exchange(rack(Garment::Color).shown, {})) color->visible = false;
            break;
        case Garment::Pattern:
            hero.doChangePattern(icon.ID, std::exchange(shine, false));
            // displayColors() reads the hero's pattern, so it must follow doChangePattern(). If a
            // pattern was worn before, the colour icons already hang and only need new pictures.
            if (Main::localSettings.canColor) hadPattern ? redraw(Garment::Color) : displayColors();
            break;
        case Garment::Color:
            redraw(Garment::Pattern);
            hero.doChangePatternColor(icon.ID);
            break;
    }
}

// The focus of keys and controllers

void Wardrobe::setFocus(std::optional<Garment> garment) {
    focus_ = garment;
    menu_.selectorCat = garment ? kCategoryNames[static_cast<std::size_t>(*garment)] : "Map";
}

// Null while the map button has the focus or the rack is empty.
PauseIconCache* Wardrobe::focusedIcon() {
    if (!focus_) return nullptr;
    const Rack& kind = rack(*focus_);
    return hasIndex(kind.shown, kind.focus) ? kind.shown[kind.focus] : nullptr;
}

void Wardrobe::menuKeys(double sideways, double vertical) {
    // Vertical input wins: while it is held, sideways input is ignored, even between repeats.
    if (const int direction = KeyRepeat::direction(vertical)) {
        if (repeat_.due(vertical, kVerticalRepeatFrames)) changeRow(direction);
        return;
    }
    if (!repeat_.due(sideways, kSidewaysRepeatFrames) || !focusedIcon()) return;

    // Every row has an unlocked icon, so the search ends.
    menu_.canClick = keySwitch = true;
    stepAlongRow(sign(sideways), true);
    while (!choose(*focusedIcon(), true)) stepAlongRow(sign(sideways), false);
}

void Wardrobe::changeRow(int direction) {
    const bool onPattern = rack(Garment::Pants).worn == kNoPants && !rack(Garment::Pattern).shown.empty();
    const Garment trousers = onPattern ? Garment::Pattern : Garment::Pants;
    std::vector<std::optional<Garment>> stops;
    if (!rack(Garment::Hat).shown.empty()) stops.emplace_back(Garment::Hat);
    stops.emplace_back(trousers);
    if (menu_.part("mapIcon").visible) stops.emplace_back(std::nullopt);

    // Must precede setFocus(), after which focusedIcon() is another icon.
    showWornState(focusedIcon());
    const bool onTrousers = focus_ == Garment::Pants || focus_ == Garment::Pattern;
    // With hats, trousers and map as stops, up from hats gives -1 and so the map; down from the
    // map gives 3 % 3 = 0, the hats.
    const int next = indexOf(stops, onTrousers ? trousers : focus_) + direction;
    setFocus(next < 0 ? stops.back() : stops[next % countOf(stops)]);
    if (PauseIconCache* icon = focusedIcon()) {
        keySwitch = true;
        icon->drawOutline(Ring::Focused);
    }
}

// Plain trousers and patterns form one loop. While skipping locked icons, only their shared border is crossed.
void Wardrobe::stepAlongRow(int direction, bool firstStep) {
    Rack& from = rack(*focus_);
    if (hasIndex(from.shown, from.focus + direction)) {
        from.focus += direction;
        return;
    }

    // A first step right from the last pattern goes to the first colour. If that step is a skip
    // over locked icons, the focus stays among the patterns and restarts at the first.
    if (focus_ == Garment::Pattern && (firstStep || direction < 0)) {
        setFocus(Garment::Pants);
    } else if (focus_ == Garment::Pants && !rack(Garment::Pattern).shown.empty() && (firstStep || direction > 0)) {
        setFocus(Garment::Pattern);
    } else if (focus_ == Garment::Hat) {
        // Wrapping jumps the row to its other end, where the new focus is. The leftward offset
        // overshoots on purpose and keepInBounds() trims it.
        hats_.offset = direction > 0 ? 0 : -PauseIconCache::kSpacing * hats_.icons;
        hats_.keepInBounds(hats_.icons);
    }
    // Looked up anew, because the focus may have moved to the other rack.
    Rack& to = rack(*focus_);
    to.focus = direction > 0 ? 0 : countOf(to.shown) - 1;
}

}  // namespace inkstride
