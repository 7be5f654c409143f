#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class Bitmap;
class TouchControls;

// Shows the hero's health and power while she is in the upgrade shop.
class upgradePanel : public Clip {
public:
    upgradePanel();
    void updateHealthText(double factor);
    void updatePowerText(double factor);
    void elementEnterFrame();

private:
    void showFactor(std::string_view field, double factor);

    int b = 20;  // ticks that it waits above the view
    double spring = 0;
};

// The one clip that lies over the whole game: counters, bars, banners and the touch controls.
// Its coordinates are view units.
class rootHUD : public Clip {
public:
    rootHUD();

    static inline rootHUD* HUD = nullptr;
    static inline bool isTouchScreen = false;
    static inline bool usingGamepad = false;  // a controller drives player 0, so the touch buttons are hidden

    bool isReallyMobile = false;  // every device but "PC"
    double overRatio = 1;
    int screenBorder = 0;  // side inset on very wide screens
    bool tablet = false;
    double buttonScale = 1;
    double inkboardRatio = 1;  // the screen's diagonal in inches / 4: swipes are shorter on bigger screens

    // Runs every element's animation and fades the door button; once per full tick.
    static void allElements();

    // Texts

    void setCenterText(std::string_view text);  // the race clock, or the number of smash fighters left
    void setDebugText(std::string_view text);
    void appendDebugText(std::string_view text);
    static void spawnPopup(std::string_view /*text*/) {}  // a hook for web editions
    static inline int popupN = 60;                        // ticks until the next message card may come
    static inline std::vector<std::string> toPopupArray;

    // Bars (bars.cpp) and counters (counters.cpp)

    void setupBars(int player);
    void showBars();
    static void updateHealth(int player, double health);
    static void restoreHealth(int player, double health);
    static void upgradeHealth(int player, int health, int healthMax);
    static void updateInk(int player, double fraction, double change);
    static void updateLives(int player, int lives);
    static void restoreLives(int player, int lives);
    static void updateSquiggles(int count);
    static void paySquiggles(int amount);
    static void clearPaySquiggles();
    static void updateCounter(double damage, double hit, int player);
    static void hidePostSmash(int player);
    static void updateScore(int side, int score, double bulge = 1);

    // By player. The hero paints her trousers into them.
    std::vector<Ref<Bitmap>> barBitmapDatas;
    std::vector<Ref<Bitmap>> iconBitmapDatas;

    // Overlays (overlays.cpp, banners.cpp, level_select.cpp)

    void shoutTheBox(std::string_view banner);
    bool bannerResting() const;  // a banner has slid all the way in and stays
    void finishChallenge();
    void clearSplashScreens();
    void spawnBossHealth();
    void updateBossHealth(double fraction);
    void removeBossHealth();
    static void spawnMyBlackBlank();
    static void toggleMyBlackBlank(bool shown);
    static void removeMyBlackBlank();
    static void spawnUpgradePanel();
    static void removeUpgradePanel();
    static void tempHideControls();
    static void tempShowControls();
    void setupLevelSelect();

    Ref<Clip> myBossHealth;
    Ref<Clip> myShoutBox;
    std::string nowShouting = "nothing";
    static inline Ref<upgradePanel> myUpgradePanel;

    // Touch controls; TouchControls does the work

    void setupTouchScreen();
    void animateControls();
    bool checkDoorButton(double touchX, double touchY);
    void moveButtonStart(double touchX, double touchY);
    void moveButtonMove(double touchX, double touchY);
    void moveButtonEnd(double touchX, double touchY);
    void buttonsButtonStart(double touchX, double touchY);
    void buttonsButtonMove(double touchX, double touchY);
    void buttonsButtonEnd(double touchX, double touchY);
    // The shell hides the buttons when it accepts a pause, and shows them on every resume.
    void buttonsVisible(bool shown);
    void justArrowsVisible(bool shown);
    void switchInkboard(bool riding);
    void giveShoot();
    void takeShoot();
    bool checkSpecialLite() const;
    static void pulseShoot();
    static void setOnlyMove(bool on);
    static void addGamepad();
    void removeGamepad();
    bool holdTipShows() const;
    void removeHoldTip();
    void moveButtonAfterTip(double touchX, double touchY);
    void actionButtonAfterTip(double touchX, double touchY);

    bool shouldShowHold = false;  // a tablet shows the hold tip at its next layout
    bool onlyMove = false;        // the tap-only mode of the opening scene

private:
    void measureDevice();
    void fillBars(int player);
    void arrangeHUD(int player, int health, int healthMax);
    void clearBars();
    static void stepPopups();

    Ref<TouchControls> touch_;
    Ref<Clip> myBlackBlank;
    Ref<Clip> victory;
    std::vector<Ref<Clip>> barBitmaps;  // by player, the displays of the two bitmaps
    std::vector<Ref<Clip>> iconBitmaps;
};

}  // namespace inkstride
