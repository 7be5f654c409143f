#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class Char;
class setupGamepad;
class VolumeSliders;
class Wardrobe;

// The options screen and wardrobe: built at the first pause and kept for the rest of the run.
// The shell routes presses to it by the names of its children.
class PauseMenu : public Clip {
public:
    PauseMenu();

    static inline Ref<PauseMenu> pausemenu;
    static inline Ref<setupGamepad> gamepadmenu;  // the controller set-up opened last
    static inline Ref<Clip> bubble;               // a speech bubble over the menu

    static void showPause(int player);
    static void destroy();
    void PauseEnterFrame();
    // Keeps the outfit chosen in the menu.
    void settings();
    // Gives the player a pattern, and explains pattern colours in a speech bubble.
    static void giveColors();

    // Sub-screens

    enum class Question { Quit, NewGame };  // a new game erases the profile
    // Shows the box `confirm`, with its button "yes", on top of the menu.
    void ask(Question question);
    void clickSetupGamepad();
    void clickLanguage();
    void selectLanguage(Clip* target);
    void removeLanguageSelector();
    void clickCredits();
    void removeCredits();

    Ref<Clip> myLanguageSelector;

    // Wardrobe

    // False until the first icon has slid into view.
    bool iconsHaveArrived() const;
    void displayColors();
    void scrollCustomsEnterFrame();
    void setScrollPantsOffset(double pointerX);
    void setScrollHatsOffset(double pointerX);
    void scrollPants(double pointerX);
    void scrollHats(double pointerX);
    void clickSomething(Clip* icon);

    bool canClick = false;    // cleared by a drag, so that its release picks nothing
    std::string selectorCat;  // the row that keys and controllers are on
    Handle<Char> forChar;     // the player who paused

private:
    void showLayout();
    void showOptions();
    void open();
    Clip* openSubScreen(Clip* screen, std::string_view state);

    Ref<Wardrobe> wardrobe_;
    Ref<VolumeSliders> sliders_;
    Ref<Clip> myCredits;
};

}  // namespace inkstride
