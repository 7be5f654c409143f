// Hanging the wardrobe's icons in their rows, and scrolling those.

#include <algorithm>
#include <cmath>

#include "hud/pause_menu.h"
#include "hud/wardrobe.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kFreePants = 4;            // colours that everyone has
constexpr int kSecretHats[] = {15, 16};  // not even shown as locked
constexpr int kWornPosition = 3;         // where a row opens with its worn item
constexpr double kSpacing = PauseIconCache::kSpacing;

constexpr double kSettleTicks = 60;
constexpr double kRowReach = 40;
constexpr double kLeftEdge = 80, kRightEdge = 720;
constexpr double kFocusLeft = 40, kFocusRight = 760;
constexpr double kFocusPush = 30;
constexpr double kTapSlack = 5;

// An ownership string has one character per item, and 'y' marks an owned one.
bool ownsAny(std::string_view ownedItems) {
    return ownedItems.find('y') != std::string_view::npos;
}

int pantsCount() {
    return kFreePants + countOf(Main::localSettings.hasPantsString);
}

// The string starts after the free colours: colour 6 is its character 2.
bool ownsPants(int color) {
    return color < kFreePants || ownsItem(Main::localSettings.hasPantsString, color - kFreePants);
}

// Closes a share of the gap on each call, so a size set elsewhere, such as the 0.8 in redraw(),
// fades back by itself.
void easeScale(PauseIconCache& icon, double factor) {
    icon.setScale(icon.scaleX + (factor * icon.ratio() - icon.scaleX) * 0.6 * Main::framin);
}

}  // namespace

// A short row's lower bound lies above 0, so 0 has the last word.
void Wardrobe::Row::keepInBounds(int slots) {
    // If the icons take 1000 units, the offset may run from -280 to 0. If they take 400, the lower
    // bound is 320 and the offset is held at 0.
    const double bounded = std::min(std::max(offset, kRightEdge - kSpacing * slots), 0.0);
    // Stops a row at its end, so that it doesn't go on pushing against the bound.
    if (bounded != offset) velocity = 0;
    offset = bounded;
}

Wardrobe::Row& Wardrobe::rowOf(Garment garment) {
    if (garment == Garment::Hat) return hats_;
    return garment == Garment::Color ? colors_ : pants_;
}

// In the order of the racks, hats first; iconsHaveArrived() relies on the first entry.
std::vector<PauseIconCache*> Wardrobe::icons() const {
    std::vector<PauseIconCache*> all;
    for (const Rack& kind : racks_) all.insert(all.end(), kind.shown.begin(), kind.shown.end());
    return all;
}

Point Wardrobe::pointer() const {
    return menu_.globalToLocal(input().pointer());
}

bool Wardrobe::isUnderPointer(const PauseIconCache& icon) const {
    const Point gap = pointer() - Point{icon.x, icon.y};
    // The hit area is a square that reaches 40 units, times the icon's ratio, to each side.
    return std::max(std::abs(gap.x), std::abs(gap.y)) < 40 * icon.ratio();
}

// Building

void Wardrobe::setupIcons() {
    shine = true;
    downTime = kSettleTicks;
    const Char& hero = *menu_.forChar;
    // Must follow the order of Garment, as the racks are indexed by it.
    const std::array worn = {hero.hatN, hero.pantsN, hero.patternN, hero.colorN};
    for (std::size_t kind = 0; kind < racks_.size(); ++kind) {
        // Icons outlive an opening. Those of the last one are hidden here, and hang() puts back
        // the ones that still belong.
        for (const auto& [item, icon] : racks_[kind].kept) icon->visible = false;
        racks_[kind].shown.clear();
        racks_[kind].focus = 0;
        racks_[kind].worn = worn[kind];
    }
    hats_.icons = pants_.icons = 0;

    const bool hasHats = ownsAny(Main::localSettings.hasHatsString);
    if (hasHats) hangHats();
    // Needs the worn numbers set above, both to place the row and to mark the worn icon.
    hangPantsAndPatterns();
    if (Main::localSettings.canColor) displayColors();
    noteMissingHats();

    const bool onPattern = hero.patternN > 0 && !rack(Garment::Pattern).shown.empty();
    setFocus(hasHats ? Garment::Hat : onPattern ? Garment::Pattern : Garment::Pants);
}

void Wardrobe::noteMissingHats() {
    if (Clip* note = menu_.child("noHats")) note->visible = !ownsAny(Main::localSettings.hasHatsString);
}

void Wardrobe::hangHats() {
    const std::string& owned = Main::localSettings.hasHatsString;
    // Worn hat 5 gives an offset of minus two spacings, which puts it in slot 3. Worn hat 1 would
    // give plus two, which the bounds turn into 0.
    hats_.offset = -(rack(Garment::Hat).worn - kWornPosition) * kSpacing;
    hats_.keepInBounds(countOf(owned) + 1);

    PauseIconCache::grabDt = true;
    for (int hat = 0; hat <= countOf(owned); ++hat) {
        // Hat 0 is no hat and is always available, so hat n is character n - 1 of the string.
        const bool isOwned = hat == 0 || ownsItem(owned, hat - 1);
        // A secret hat that is left out makes no gap, because slots are counted as icons are hung.
        if (isOwned || !contains(kSecretHats, hat)) hang(Garment::Hat, hat, isOwned, 0);
    }
}

void Wardrobe::hangPantsAndPatterns() {
    const std::string& patterns = Main::localSettings.hasPatternsString;
    const int wornPattern = rack(Garment::Pattern).worn;
    // Patterns follow all the colours: with 10 colours, pattern 3 is at position 12.
    const int wornPosition = wornPattern > 0 ? pantsCount() + wornPattern - 1 : rack(Garment::Pants).worn;
    pants_.offset = -(wornPosition - kWornPosition) * kSpacing;
    pants_.keepInBounds(pantsCount() + countOf(patterns) + 1);

    PauseIconCache::grabDt = true;
    for (int color = 0; color < pantsCount(); ++color) hang(Garment::Pants, color, ownsPants(color), 2);
    // Without a single owned pattern, not even locked ones are shown.
    if (!ownsAny(patterns)) return;
    for (int pattern = 1; pattern <= countOf(patterns); ++pattern) {
        hang(Garment::Pattern, pattern, ownsItem(patterns, pattern - 1), 2);
    }
}

void Wardrobe::displayColors() {
    rack(Garment::Pattern).worn = menu_.forChar->patternN;
    // Emptied before the early return, so that plain trousers leave no colours to choose.
    rack(Garment::Color).shown.clear();
    colors_.icons = 0;
    if (menu_.forChar->patternN <= 0) return;
    for (int color = 0; color < pantsCount(); ++color) hang(Garment::Color, color, ownsPants(color), 6);
    // The icons show the worn pattern, which may have changed since they were drawn; hang() draws
    // only new or newly won ones.
    redraw(Garment::Color);
}

// Adds an icon to the end of its row. Its picture is drawn when it is new or newly won.
void Wardrobe::hang(Garment garment, int item, bool owned, int entryBase) {
    Rack& kind = rack(garment);
    Row& row = rowOf(garment);
    Ref<PauseIconCache>& icon = kind.kept[item];
    const bool isNew = !icon;
    if (isNew) icon = make<PauseIconCache>(garment, item, row.y);
    // The exchange must stand first: it stores the lock state, and with isNew in front it would be
    // skipped for a new icon.
    if (std::exchange(icon->unlocked, owned) != owned || isNew) icon->drawCurrentStamp(clothFor(*icon));

    icon->setWorn(item == kind.worn);
    // The size before the push is this icon's index, so the focus starts on the worn item.
    if (icon->selected) kind.focus = countOf(kind.shown);
    icon->PauseIconReset(row.icons, 2 * row.icons + entryBase, row.offset);
    // Hidden until its waiting time has run out in moveRowsAndIcons().
    menu_.addChild(icon)->visible = false;
    kind.shown.push_back(icon);
    ++row.icons;
}

// A pattern whose colour is that of the trousers keeps its own colours.
PauseIconCache::Cloth Wardrobe::clothFor(const PauseIconCache& icon) {
    const auto tint = [&](int color) {
        const bool tinted = Main::localSettings.canColor && color != rack(Garment::Pants).worn;
        return Main::getColorTransform(tinted ? color : -1);
    };
    // Each pattern icon shows its own pattern in the worn colour, and each colour icon the worn
    // pattern in its own colour. Change the worn numbers before redrawing.
    if (icon.type == Garment::Pattern) return {icon.ID, tint(rack(Garment::Color).worn)};
    if (icon.type == Garment::Color) return {rack(Garment::Pattern).worn, tint(icon.ID)};
    return {};
}

void Wardrobe::redraw(Garment garment) {
    for (PauseIconCache* icon : rack(garment).shown) {
        icon->drawCurrentStamp(clothFor(*icon));
        icon->setScale(icon->ratio() * 0.8);
    }
}

// Moving

bool Wardrobe::iconsHaveArrived() const {
    // Needs at least one icon, which setupIcons() ensures by hanging the free trouser colours.
    return icons().front()->x <= Main::kViewWidth;
}

void Wardrobe::pushRows() {
    if (downTime > 0) {
        downTime -= Main::framin;
        return;
    }
    // Colours are left out because moveRowsAndIcons() doesn't scroll their row.
    if (const PauseIconCache* icon = focusedIcon(); icon && keySwitch && icon->type != Garment::Color) {
        if (icon->x > kFocusRight) rowOf(icon->type).velocity = -kFocusPush;
        if (icon->x < kFocusLeft) rowOf(icon->type).velocity = kFocusPush;
    }

    const Point at = pointer();
    // Zero between the edges. A pointer at 750 gives -30 and so a velocity of -9, which moves the
    // row left; one at 50 gives +9.
    const double beyondEdge = std::clamp(at.x, kLeftEdge, kRightEdge) - at.x;
    if (Main::isTouchScreen || beyondEdge == 0) return;
    for (Row* row : {&pants_, &hats_}) {
        if (std::abs(at.y - row->y) < kRowReach) row->velocity = beyondEdge * 0.3;
    }
}

void Wardrobe::moveRowsAndIcons() {
    for (Row* row : {&hats_, &pants_}) {
        row->offset += row->velocity;
        // A single push of 30 coasts about 300 units in all before it dies out, unless a bound
        // stops it.
        row->velocity *= 0.9;
        row->keepInBounds(row->icons);
    }
    for (PauseIconCache* icon : icons()) {
        if (icon->downtime > 0) {
            icon->downtime -= Main::framin;
            continue;
        }
        icon->visible = true;  // a wide screen would show where it waited
        // Icons chase their row instead of being fixed to it, so they trail a little while it
        // scrolls.
        icon->x += (icon->anchorX + rowOf(icon->type).offset - icon->x) * 0.75 * Main::framin;
        const bool hovered = !Main::isTouchScreen && isUnderPointer(*icon);
        easeScale(*icon, !hovered ? 1 : icon->unlocked ? 1.13 : 1.03);
    }
}

void Wardrobe::grabRow(Garment garment, double pointerX) {
    Row& row = rowOf(garment);
    // With offset -100 and the pointer at 300 the grip is -400, so a move to 320 gives offset -80.
    row.grip = row.offset - pointerX;
    mouseDownX = pointerX;
    // Otherwise pushRows() would pull the row back to the focused icon.
    keySwitch = false;
}

void Wardrobe::dragRow(Garment garment, double pointerX) {
    Row& row = rowOf(garment);
    // Taken before the offset is overwritten, so that it is the distance just moved and the row
    // coasts on after release.
    row.velocity = pointerX + row.grip - row.offset;
    row.offset = pointerX + row.grip;
    // From here on choose() refuses the press, so letting go of a dragged row doesn't dress the
    // hero.
    if (std::abs(pointerX - mouseDownX) > kTapSlack) menu_.canClick = false;
    for (PauseIconCache* icon : icons()) {
        // Placed exactly, without easing, so that the icons stick to the pointer. Waiting icons
        // are left to enter in their turn.
        if (&rowOf(icon->type) == &row && icon->downtime <= 0) icon->x = icon->anchorX + row.offset;
    }
}

void Wardrobe::showPressedIcon() {
    for (PauseIconCache* icon : icons()) {
        const bool pressed = menu_.canClick && isUnderPointer(*icon);
        easeScale(*icon, !pressed ? 1 : icon->unlocked ? 0.8 : 0.96);
    }
}

}  // namespace inkstride
