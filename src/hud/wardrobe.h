#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "hud/menu_input.h"
#include "hud/pause_icon_cache.h"

namespace inkstride {

class PauseMenu;

// The pause menu's rows of clothes: hats; trouser colours followed by patterns; and the worn pattern's colours.
// Choosing an icon dresses the paused hero at once. Positions are in the menu's units.
class Wardrobe : public Object {
public:
    explicit Wardrobe(PauseMenu& menu) : menu_(menu) {}

    // Building the rows and moving them (wardrobe_rows.cpp)

    void setupIcons();
    // Where the hats row would be, a note says where hats are won.
    void noteMissingHats();
    void displayColors();
    bool iconsHaveArrived() const;
    void pushRows();  // to keep the focus in view, and from the pointer at the edges
    void moveRowsAndIcons();
    void grabRow(Garment garment, double pointerX);
    void dragRow(Garment garment, double pointerX);
    void showPressedIcon();

    // Choosing (wardrobe_choice.cpp)

    // False when the icon is locked, or the press has turned into a drag.
    bool choose(PauseIconCache& icon, bool fromKeys);
    void menuKeys(double sideways, double vertical);

private:
    // The icons of one kind of garment.
    struct Rack {
        std::map<int, Ref<PauseIconCache>> kept;  // by item number, for the whole run
        std::vector<PauseIconCache*> shown;       // at this opening, from left to right
        int focus = 0;                            // index into `shown`
        int worn = 0;                             // item number
    };

    // A line of icons that scrolls as one.
    struct Row {
        double y = 0;
        int icons = 0;
        double offset = 0;
        double velocity = 0;  // per display frame
        double grip = 0;      // offset minus pointer x during a drag

        void keepInBounds(int slots);
    };

    static constexpr std::array kGarments = {Garment::Hat, Garment::Pants, Garment::Pattern, Garment::Color};

    Rack& rack(Garment garment) { return racks_[static_cast<std::size_t>(garment)]; }
    Row& rowOf(Garment garment);
    std::vector<PauseIconCache*> icons() const;
    Point pointer() const;
    bool isUnderPointer(const PauseIconCache& icon) const;

    void hangHats();
    void hangPantsAndPatterns();
    void hang(Garment garment, int item, bool owned, int entryBase);
    PauseIconCache::Cloth clothFor(const PauseIconCache& icon);
    void redraw(Garment garment);

    void takeOff(Garment garment);
    void takeOffWhatIsReplacedBy(Garment garment);
    void followPointer(PauseIconCache& icon);
    void dress(const PauseIconCache& icon, bool hadPattern);
    void setFocus(std::optional<Garment> garment);
    PauseIconCache* focusedIcon();
    void changeRow(int direction);
    void stepAlongRow(int direction, bool firstStep);

    PauseMenu& menu_;
    std::array<Rack, kGarments.size()> racks_;
    Row hats_{.y = 140};
    Row pants_{.y = 220};
    Row colors_{.y = 380};
    std::optional<Garment> focus_;  // none: the map button has it
    KeyRepeat repeat_;
    double mouseDownX = 0;
    bool keySwitch = false;  // keys moved the focus, so the rows keep it in view
    double downTime = 0;     // ticks until the rows may be pushed
    bool shine = false;      // the next change makes her pop
};

}  // namespace inkstride
