#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class Bitmap;

// Shows the hero's health and power while she is in the upgrade shop.
class upgradePanel : public Clip {
public:
    upgradePanel();
    void updateHealthText(double factor);
    void updatePowerText(double factor);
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

    // Runs every element's animation and fades the door button; once per full tick.
    static void allElements();

    // Texts

    void setCenterText(std::string_view text);  // the race clock, or the number of smash fighters left
    void setDebugText(std::string_view text);
    void appendDebugText(std::string_view text);
    static void spawnPopup(std::string_view /*text*/) {}  // a hook for web editions
    static inline int popupN = 60;

    // Bars and counters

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

    // Overlays

    void shoutTheBox(std::string_view banner);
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
    static inline Ref<upgradePanel> myUpgradePanel;

    // Touch controls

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

    bool onlyMove = false;  // the tap-only mode of the opening scene
};

}  // namespace inkstride
