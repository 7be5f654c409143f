#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objects/static_interact_objects.h"
#include "runtime/core/geometry.h"

namespace inkstride {

class Char;
class Placement;

// The cabinet in the hub that leads to the challenge levels. Up opens its menu: a list of the levels of one
// category with their best times, arrows to change category and a back strip, all drawn in the cabinet's own
// units, into which the camera zooms. The "arcadeRemix" cabinet shows no list and warps to one level instead.
class arcadeMachine : public staticInteractObjects {
public:
    explicit arcadeMachine(Placement& placement);

    // One row of the category table.
    struct Category {
        std::string_view loadName;  // row i loads loadName + i
        std::string_view name;
        std::string_view folder;
        unsigned rows;
        std::span<const std::string_view> rowNames;  // empty: generated
        bool countsFromZero;
    };
    static std::span<const Category> categoriesFor(bool mobile);
    // "Race  1       ": the name, two blanks, the row's number and seven blanks.
    static std::string generatedRowName(const Category& category, unsigned row);
    // A best time as the list shows it: 12 as "12.00", 12.5 as "12.50"; empty for none.
    static std::string timeText(double seconds);

    const Category& category() const { return categories_[categoryN]; }

    void hitChar(const Contact& contact, Char& hero) override;
    bool InteractEnterFrame() override;
    void cleanUp() override;

    // A touch ended or the mouse was released on the open cabinet, at that point of the screen.
    static void touchItems(Point screenPoint);
    static void clickItems(Point screenPoint) { touchItems(screenPoint); }
    static void mouseMenu(Point screenPoint);

    static inline bool selected = false;  // a cabinet is open; all others ignore the hero
    static inline Handle<arcadeMachine> selectedArcade;
    static inline unsigned numPlayers = 0;  // the last chosen count, less one

    unsigned categoryN = 0;
    int selectorN = 0;
    unsigned items = 0;
    bool selectNum = false;
    int delay = 0;
    unsigned downTime = 5;
    bool arrowDown = false;
    unsigned holdButtonN = 0;
    double oMouseX = 0;
    double oMouseY = 0;
    bool mouseMoving = false;
    Handle<Char> myChar;
    std::string which;
    std::string warpDir;
    bool justMenu = false;

private:
    bool isWarp() const { return which == "arcadeRemix"; }
    Point pointerHere(Point screenPoint) const;

    // Opening and closing
    void open(Char& hero);
    void zoomIn();
    void zoomToWarp();
    void stepBack();
    void close();
    void openFullScreen();

    // The screens
    void buildScreen();
    void killScreen(bool withCursor);
    void howManyPlayers();
    void killCountScreen();
    void placeCursorOnRow();
    void placeCursorOnCount();
    void changeRow(int by);
    void changeCategory(int by);
    void showArrowsAndBack(int backFrame, int leftFrame, int rightFrame);

    // Steps
    void followPointer();
    void highlightUnder(Point at);
    int rowUnder(Point at) const;
    void stepCountScreen(Char& hero);
    void stepList(Char& hero);
    void countDownHighlights();
    void warp();
    void myClickItems(Point screenPoint);

    // Choosing
    void startLoadItem();
    void loadLevel();

    void showCabinetFrame(int frame);

    std::span<const Category> categories_;
    std::string warpTo;
    Ref<Clip> backButton;
    Ref<Clip> arrowLeft;
    Ref<Clip> arrowRight;
    Ref<Clip> myPants;
    std::vector<Ref<Clip>> menuItems;
    Ref<Clip> howMany;
    std::vector<Ref<Clip>> playerNumItems;
    int tempN = -1;
    int screenN = -1;
};

}  // namespace inkstride
