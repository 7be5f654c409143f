#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/records.h"
#include "runtime/core/numbers.h"
#include "runtime/core/object.h"
#include "runtime/core/value.h"
#include "runtime/display/clip.h"
#include "runtime/sound/sound.h"
#include "shell/frame_clock.h"

namespace inkstride {

class Bitmap;
class Char;
class collision;
class loadHUD;
class MapScreen;
class Placement;
class Portal;
class ScrollingObject;
class staticInteractObjects;
class Store;
class tutorialPopup;
struct PointerEvent;

// The shell: the root of the vector display, and the home of the state that all subsystems share.
// Its operations are spread over one source file per topic, named in the headings below.
class Main : public Clip {
public:
    // A swappable behaviour of the shell object. Null does nothing.
    using Step = void (Main::*)();
    using Callback = std::function<void()>;

    static constexpr int kViewWidth = 800;  // the virtual view, before it grows to the screen's shape
    static constexpr int kViewHeight = 500;
    static constexpr int kNoShift = -10000;           // cameraShiftX and cameraShiftY without an anchor
    static constexpr int kNoPoint = -20000;           // lockShiftX, lockShiftY, keepShellX and keepShellY when unused
    static constexpr int kBonusDoor = 20;             // as DoorIt: the door whose target is "bonus"
    static constexpr double kFirstRoomDepth = 33.33;  // depth of a box interior entered from the level

    static inline Main* stageRoot = nullptr;

    // Start-up and device profile (start_up.cpp)

    explicit Main(const std::string& saveFolder);
    void WaitForStageAfter();
    void StartMain();
    void LoadGpu();
    void StartAfterGpu();

    static inline std::string deviceID = "PC";  // "iPad", "iPhone", "AppleTV", "Android" or "PC"
    static inline bool isTouchScreen = false;
    static inline bool isTablet = false;
    static inline bool keepBitmaps = true;
    static inline bool debug = false;
    static inline bool canPopOut = false;
    static inline std::string onSite;
    static inline std::string whereAt;  // the content folder, ending in "/"

    // Where we are, and requests that the play loop carries out at the end of a full tick

    static inline std::string LoadIt = "Menus0-a";  // a level, or a target such as "MapScreen" or "return"
    static inline int DoorIt = 1;                   // -1: none
    static inline std::string DirIt = "World 4";
    static inline std::string LevelLoaded = "nothing";
    static inline int DoorLoaded = -1;
    static inline std::string DirLoaded;
    static inline std::string LastFullLevel = "nothing";
    static inline int numPlayers = 1;
    static inline bool refreshLevelNow = false;
    static inline bool quickResetLevel = false;
    static inline bool quickResetObjects = false;
    static inline bool preservePlayers = false;  // the next set-up leaves the players where they stand
    static inline double transLevelOffsetX = 0;  // the hero's offset from a paired exit, carried to the next level
    static inline double transLevelOffsetY = 0;

    // Story memory that outlives levels but is never saved.
    struct LevelStates {
        bool bowlingBalled;
        bool secondBox;
    };
    static inline LevelStates levelStates{};
    static inline std::string crossLevelStatus = "nothing";

    // Modes

    static inline std::string LevelStatus = "nothing";  // "Normal", "Race", "Smash", "Sport" or "Golf"
    static inline std::string StatusName = "nothing";   // "Time" in races
    static inline std::string gameMode = "level";       // "showAll"; "vase" in a box; "outVase" leaving one
    static inline std::string pauseStatus = "nothing";  // "nothing" while playing
    static inline bool showDoorIcon = false;            // asked for anew in every tick
    static inline int b = 0;                            // steps left in a box's fade or after a challenge result

    // Clock (clock.cpp)

    int TickOrTock();  // gives the number of steps in this frame
    void TickOrTockSlow();
    // Forgets the time spent outside play, so that it is not measured as one long frame.
    void restartClock();
    // Sets the step factor together with the copies that the moving things keep.
    static void setFramin(double stepFactor);
    void onMinimize();
    void onResume();
    static inline bool appBackgrounded = false;  // between the app's deactivation and its return

    static inline double framin = 1;  // length of the current step in ticks
    static inline bool pauseAfterFade = false;
    bool tick = true;  // this step is a full tick, not a half step
    int ticksPlayed = 0;
    FrameClock clock;

    // Frame handlers and the play loop (play_loop.cpp, frame_handlers.cpp)

    // At most one handler runs; installing one replaces it, and removing one that does not run does nothing.
    void installFrameHandler(Step handler);
    void removeFrameHandler(Step handler);
    bool isFrameHandler(Step handler) const { return frameHandler_ == handler; }
    Step frameHandler() const { return frameHandler_; }
    void MainEnterFrame60();
    void waitToCacheEnterFrame();
    void mapEnterFrame();
    void TurtleWarpEnterFrame();
    void nullEnterFrame();
    void clearAllAutoOns();
    void advanceMusicFade();
    static void render();

    Step levelTimer = nullptr;       // runs once in every step
    void (*scrollEngine)() = [] {};  // the camera, likewise; switchScroll() chooses it
    bool fadingMusic = false;
    static inline int waitToCacheN = 0;

    // Screen metrics (screen.cpp)

    static void changeRes(double width, double height);
    void onFullscreen();
    static void goFullscreen(bool withSound = false);
    // Lengthens the per-rail lists so that they hold an entry for this rail.
    static void reserveRail(int rail);
    static bool isOnStage(int x, int y, int rail);

    static inline int realStageX = 0;  // the screen centre in pixels
    static inline int realStageY = 0;
    static inline int originalStageX = 0;  // half the screen in pixels
    static inline int originalStageY = 0;
    static inline int relativeStageX = 0;  // half the view in view units
    static inline int relativeStageY = 0;
    static inline double stageX = 0;  // half the view in front-plane world units
    static inline double stageY = 0;
    static inline double overRatio = 1;  // pixels per view unit
    static inline double bitRes = 1;
    static inline std::vector<double> stageXs = std::vector<double>(10);  // per rail: half the view in its units
    static inline std::vector<double> stageYs = std::vector<double>(10);
    static inline std::vector<double> stageRatios;  // per rail: scale at rest
    static inline std::vector<double> rootRatios;   // per rail: scale now
    static inline int vOffset = 0;

    // Input routing (input_routing.cpp)

    static void startControls();
    static void killControls();
    static void pauseTouchscreen();
    static void unpauseTouchscreen();
    static void setArcadeControls();
    static void removeArcadeControls();

    static inline bool controlsStarted = false;

    // Touch (touch.cpp)

    void justArrowsVisible(bool shown);
    static void switchTouchscreen(bool shown);
    static int getSuperOffset() { return stageRoot->superOffset; }

    bool onlyMove = false;  // the tap-only mode of the opening scene
    int superOffset = 0;    // lifts the view clear of the thumbs
    int masterSplit = 0;    // screen x between the move pad and the buttons

    // Keys, mouse and quitting (keys.cpp, mouse.cpp)

    // The mouse pauses the game and works the pause menu, on devices without touch controls.
    static void listenForMouseDown(bool on);
    void clickMap();
    void loadAfterMap();
    void closeHandler();
    static void launchURL(std::string_view address);

    bool SpaceIsDown = false;  // a pause key is still held

    // Controllers (gamepads.cpp)

    void addGamepad(std::string_view id, std::string_view name, int number, std::vector<std::string> controlIds);
    void removeGamepad(int number);
    void checkGamepads();

    std::vector<std::string> workerGamepadID;  // parallel lists, by controller number
    std::vector<std::string> workerGamepadName;
    std::vector<bool> workerGamepadBinded;

    // Pause and tutorial (pause.cpp, pause_clicks.cpp)

    static void PauseGame(bool keysResume, int player);
    static void unPauseGame();
    static void TutorialGame(bool fromLevel, int page = 1);
    void unTutorialGame();
    void PauseEnterFrame();
    void TutorialEnterFrame();
    static void clickPauseMenu(const PointerEvent& press);

    static inline Ref<tutorialPopup> myTutorialPopup;

    // Fades, level change and teardown (level_change.cpp, teardown.cpp)

    static void FadeItOut(std::string_view level, int door = 0);
    static void FadeItOutWhite(std::string_view level, int door = 0);
    static void FadeItBlack(std::string_view level, int door);
    // The kind of fade-in that suits LoadIt and DoorIt, and a new one of that kind.
    static std::string_view fadeInClass();
    static staticInteractObjects* makeFadeIn();
    // Makes the fade the FadeClip and puts it on top of the display.
    static void showFade(staticInteractObjects* fade);
    // Stops and removes the FadeClip, if there is one.
    static void dropFade();
    void ChangeLevel(std::string target);
    void EndLevel(bool full, bool placeAfresh);
    void doTurtleWarp();
    static void clearAllOnRail(int rail);

    static inline Ref<staticInteractObjects> FadeClip;  // the fade started last; blocks pausing
    static inline Ref<loadHUD> myLoadHUD;
    static inline Ref<MapScreen> MapClip;
    int keepShellX = kNoPoint;  // where the golf ball lay when its level was refreshed
    int keepShellY = kNoPoint;

    // Starting a level over (resets.cpp)

    void levelQuickReset(bool objectsOnly = false);
    void refreshLevel();

    // Box interiors (boxes.cpp)

    static void enterVase(Char* player, Portal* box);
    static void exitVase(Char* player);
    static void getOutOfBox();
    // Before players are sent through a level door, which takes them out of one room only.
    static void closeInnerRooms();
    // Fits the open rooms, and the players in them, to the screen.
    static void placeRooms();

    static inline std::vector<Ref<Portal>> boxception;  // the boxes entered, innermost last

    // Challenge timers and finishes (challenges.cpp)

    // Shows "0.00" and starts the countdown, or without a race wall waits for a player to move.
    void startRaceClock();
    void preCountdownTimer();
    void waitTimer();
    void raceTimer();
    void waitAfterRaceTimer();
    void finishRace();
    void finishSmash();
    void finishSport();
    // To hundredths, as in "12.50".
    static std::string formatSeconds(double seconds);

    double frameCounter = kNaN;  // the race clock in ticks

    // Utilities (utilities.cpp)

    // A burst midway between two things that have a position and a rail.
    template <class A, class B>
    static void popBetween(const A* first, const B* second, double scale = 1) {
        popAt((first->x + second->x) / 2, (first->y + second->y) / 2, first->onRail, scale);
    }
    static void popAt(double x, double y, int rail, double scale = 1);
    static double limitVar(double value, double limit);
    static int randNum(int n);
    static void cutieRunEnd();
    static void setUseNodes(bool on);
    static void restoreContext();  // after the GPU has lost its textures
    static void sendSessions();

    // Hooks for whoever publishes the game; nothing depends on them.
    static void gotCatDown() {}
    static void murvStats(std::string_view /*stat*/, unsigned /*value*/) {}
    static void achievement(std::string_view /*name*/) {}

    static inline unsigned baddiesSession = 0;  // counts since the last sendSessions
    static inline unsigned squigglesSession = 0;
    static inline unsigned rockonsSession = 0;
    bool useNodes = false;

    // The profile (profile/saving.cpp, profile/web_portal.cpp)

    static void loadGameBlockA();
    static void loadGameBlockB();
    static void loadGameBlock4();
    static void LoadSaveFile();
    static void fillUndefined(bool reset = false);
    static void flushSaveData();
    static void saveSettings();
    static void saveProgress(std::string_view key, bool value);
    static void saveProgress(std::string_view key, int level);
    static void resetWorld();
    static void deleteSaveSlot(int slot);
    static void setupSaveSlot(Clip& slotClip, int slot);
    static std::string describeSaveSlot(const std::optional<Record>& settings);
    static void forceLocal();
    static void killLoadMenu();
    static void localToNetwork(std::string_view userName);
    static void finishLocalToNetwork();

    static inline Store* shared = nullptr;
    static inline Settings localSettings;
    static inline Progress world4Progress;
    static inline Scores localScores;
    static inline int saveSlot = 0;
    static inline std::string member;  // whose profile this is
    static inline std::string memberDisplay;
    static inline std::string worldPrefix;
    static inline bool isOnline = false;
    static inline bool loadedFromURL = false;
    static inline Record pageParameters;  // given by an embedding web page; empty everywhere else
    static inline std::string pageAddress;
    static inline Ref<Clip> myLoadMenu;

    // Rewards and scores (profile/rewards.cpp, profile/scores.cpp)

    static std::string getRewardType(std::string_view level);  // "Hat", "Pants", "Pattern" or "nothing"
    static int getRewardNumber(std::string_view level);
    static bool hasReward(std::string_view level);
    // The challenge levels of a world, named by the first six characters of one of its levels.
    static std::vector<std::string_view> challengesOf(std::string_view level);
    static void challengeAchievements();
    static void updateTime(double seconds, const Callback& done = {});
    static void updateScore(std::string_view key, double value, const Callback& done = {});
    static void updateCombo(unsigned combo);
    static void displayCombo(unsigned combo);
    // Likewise hooks for whoever publishes the game.
    static void sendAnalytics(std::string_view /*event*/) {}
    static void trackStat(std::string_view /*stat*/, double /*value*/) {}
    static void extrasDownload() {}

    // The loaded level

    static inline Ref<Clip> AllEverything;   // the level root, with its named layers
    static inline Ref<Clip> levelContainer;  // the outermost clip of its package
    static inline Ref<Clip> fauxContainer;   // stands in for a collision layer that a rail lacks
    static inline int backgroundsN = 0;      // rails from this one up are box interiors
    static inline std::vector<double> backgroundZs;
    static inline Ref<staticInteractObjects> Overlord;  // the level's scripted overseer
    static inline Ref<Clip> UberForeground;
    static inline bool hasUberForeground = false;
    static inline unsigned levelTileCount = 0;
    static inline unsigned levelTileTotal = 0;
    static inline unsigned bitmapTotal = 0;
    static inline double backRes = kNaN;
    static inline double foreRes = kNaN;

    // Camera state

    static inline double cameraX = 0;
    static inline double cameraY = 0;
    static inline double cameraZ = 0;  // negative: zoomed out
    static constexpr int cameraFocalLength = 100;
    static inline int zOffset = 0;
    static inline double levelScale = 1;
    static inline double rootX = 0;  // screen position of the front rail's origin
    static inline double rootY = 0;
    static inline double tempCameraX = 0;  // the level's camera while a box is open
    static inline double tempCameraY = 0;
    static inline double tempCameraZ = 0;

    static inline double MinX = 0;  // the bounds now, possibly shifted
    static inline double MaxX = 0;
    static inline double MinY = 0;
    static inline double MaxY = 0;
    static inline double MaxZ = 0;  // the farthest zoom-out
    static inline int originalMinX = 0;
    static inline int originalMaxX = 0;
    static inline int originalMinY = 0;
    static inline int originalMaxY = 0;
    static inline int boundsShiftX = 0;  // direction in which the bounds move
    static inline int boundsShiftY = 0;
    static inline int boundsShiftZ = 0;
    static inline int boundsShiftDistX = 0;
    static inline int boundsShiftDistY = 0;

    static inline bool cameraShift = false;
    static inline int cameraShiftX = kNoShift;
    static inline int cameraShiftY = kNoShift;
    static inline double cameraShiftZ = kNaN;
    static inline double cameraShiftRatio = 1;  // 1: all player, 0: all anchor
    static inline double toCameraShiftRatio = 1;
    static inline double charScrollX = kNaN;  // the target before the lock is blended in
    static inline double charScrollY = kNaN;
    static inline double charScrollZ = kNaN;

    static inline bool lockShift = false;
    static inline int lockShiftX = kNoPoint;
    static inline int lockShiftY = kNoPoint;
    static inline double lockShiftZ = kNaN;
    static inline double lockShiftRatio = 0;
    static inline double lockShiftMinX = 0;
    static inline double lockShiftMaxX = 0;
    static inline double lockShiftMinY = 0;
    static inline double lockShiftMaxY = 0;

    // Parallel lists: extra bodies kept in view, their ticks left and their blend.
    static inline std::vector<Handle<collision>> tempFollow;
    static inline std::vector<double> tempFollowB;
    static inline std::vector<double> tempFollowR;

    double shakeRL = 0;  // strength of the screen shake
    double shakeUD = 0;
    double shakeX = 0;  // its offset now
    double shakeY = 0;
    bool cameraRumble = false;
    bool rumbleSound = false;
    double rumbleFade = 0;

    // Loading a level (levels/loading.cpp, levels/layer_cache.cpp)

    static void startLoad(std::string_view level, std::string_view folder);
    static void unloadLevelPackage();
    // A new instance of a class of the loaded level's package; null when it has none of that name.
    static Clip* createFromLevel(std::string_view className);
    // The frame handler that turns the level's art into tiles, one a frame, and then sets the level up.
    void CacheLevelEnterFrame();
    // Caches the running level's art again, into emptied layers, and then goes back to what ran before.
    void refreshBackgrounds();
    void setupJustBitmaps();
    static inline bool justBitmaps = false;  // the caching under way is such a refresh
    static void cacheEffects();
    static double getBlurOffset(int rail);

    static inline std::vector<std::string> extraLevelFolders;  // searched, in order, before the shipped Levels folder
    static inline std::string loadFailure;                     // why the game had to stop: not even the hub would load
    static inline std::string levelRefusal;                    // the file and the cause of the last level refused

    // Objects and players (levels/population.cpp, levels/level_setup.cpp)

    // Creates the level's objects from its records. A quick reset is not full: platforms and ink boards survived it.
    static void populateLevel(bool full);
    static void populateBox(int rail);
    static void spawnObject(Placement& record);
    static void setupChars();
    static void addChar(int door = 0, bool remote = false);
    static void setupCharIcons();
    static bool shouldHideHUD(std::string_view level);
    static void hideAllHUD(bool shown);
    static void checkPauseAfterLoad();
    static void netConfig(int player);
    static void addPuppet(int peer, const ValueList& state);
    static void removePuppet(int peer);

    static inline std::vector<Ref<Placement>> AllLevelObjects;
    static inline std::vector<Ref<Placement>> AllBoxObjects;
    static inline int netPlayer = 0;

    // Progress and ways out (levels/progress.cpp)

    static void saveLevelProgress(std::string_view level, int door, std::string_view folder);
    static std::string getReturnLevel();
    static void quickEditSaveString(std::string_view kind, int index);
    // Grants the abilities that a player who has reached this level would have.
    static void debugGivePen(std::string_view level, std::string_view folder);
    static void GameOver();
    static void leaveArcade();
    static void killWithDelay();

    // Steering the camera (levels/camera.cpp, levels/camera_scripted.cpp)

    static void setupCamera();
    static void setMaxZ();    // after any change of the bounds
    static void setScroll();  // jumps to the players and installs the level's own engine
    static void switchScroll(std::string_view engine);
    // Aims "simpleScroll" and "quickScroll", which then glide there from the current view.
    static void justSetShifts(double x, double y, double z);
    static void setNullScroll();
    static void setTempCameras();
    static void setScrollOther(collision* body, double depth = 0);
    static void setScrollAfterRace(collision* body, double depth = 0);
    static void setScrollAfterGolf(collision* ball, double depth = 0);

    Handle<ScrollingObject> houseFront;  // what the opening pan fades
    Handle<ScrollingObject> houseFrontDoor;

    // Locks, moving bounds, shakes and parallax (levels/camera_shifts.cpp, levels/parallax.cpp)

    static void refreshCamera();  // shifts and locks last only while a trigger box keeps setting them
    static void lockShiftBack();  // glides to players who have jumped elsewhere
    static void startShiftBounds(int dirX, int dirY, int distX, int distY);
    static void shakeScreen(double strength, double angle = 0, bool rumble = false, bool sound = false);
    static void cameraShake();
    // Whether a body at this height has fallen out of the level. The hero passes her scale as `ratio`.
    static bool checkPitY(double y, int rail, double ratio = 0);
    static void scrollEverything();

    SoundChannel rumbleChannel;

    // Clothing colours, by palette index; -1 is no colour (levels/palette.cpp)

    static ColorTransform getColorTransform(int index);
    static std::uint32_t pantsToHex(int index);  // 0xRRGGBB
    static ColorTransform getTint(double red, double green, double blue);

private:
    // play_loop.cpp, frame_handlers.cpp
    enum class AfterRequests { GoOn, EndFrame };
    void run(Step step);
    void fullTick();
    void halfStep();
    void placeLayers();
    AfterRequests carryOutRequests();
    void movePlayersToDoor();
    static void renderBeforeSteps();
    static void renderAfterSteps();

    // challenges.cpp
    void finishChallenge(std::string_view result, int waitSteps);

    Step frameHandler_ = nullptr;
    bool startAllTheThings_ = false;
};

}  // namespace inkstride
