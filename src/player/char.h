#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/attackable.h"
#include "physics/collision.h"
#include "runtime/core/numbers.h"

namespace inkstride {

class Bitmap;
class cachedEffects;
class DoorGpu;
class GpuInteract;
class GpuSmoke;
class Portal;
class inkBoard;
class Network;

// The hero: one object per player.
//
// She is always in one named state. The name (`Status`), the per-tick step (`CharEnterFrame`) and the body clip
// (`charClip`) usually change together, in coreSwitchAnim(), but scenes and some moves set them one by one.
// Speeds are per tick, angles are degrees clockwise, and y points down. Each topic below has its own source file.
class Char : public collision, public Attackable {
public:
    using Step = void (Char::*)();

    static constexpr int kStandingHalfHeight = 25;
    static constexpr int kCrouchedHalfHeight = 12;

    explicit Char(int rail = 0, bool isPuppet = false);
    ~Char() override;

    // Roster (roster.cpp)

    static inline std::vector<Ref<Char>> CharArray;          // every player; the index is the ID
    static inline std::vector<Ref<Char>> ActiveCharArray;    // simulated this tick
    static inline std::vector<Ref<Char>> InactiveCharArray;  // knocked out while a partner plays on
    static inline std::vector<Ref<Char>> DisabledArray;      // removed, stacked for reuse
    static inline int CharN = 0;
    static inline int Squiggles = 0;
    static inline bool isTouchScreen = false;
    static inline bool pushingScreen = false;  // being left off screen is fatal
    static inline bool useNodes = false;       // a race with progress nodes
    static inline bool dontSquiggle = false;   // squiggles heal but are not counted

    int ID = 0;
    bool puppet = false;    // driven by a peer's records
    bool isRemote = false;  // mirrored to peers
    int thrust = 16;        // the bounce she gives a player who stomps on her
    int lives = 3;
    int smashLives = 3;
    int smashDamage = 0;
    double inkReserve = 100;
    int inkMax = 100;

    static void removeChar();
    static void setAllSuperStill(bool frozen);
    static void suppressAll();
    static void forceStopLoops();
    static void pauseCurrentLoop();
    static void shufflePlayers();
    // The signed horizontal offset to the nearest player on the rail who is not far below the point, or 1000.
    static int checkClosest(int pointX, int pointY, int rail);
    // The horizontally nearest player on the rail, else the first active one; null when nobody is active.
    static Char* findClosest(int pointX, int pointY, int rail);

    // Some levels adjust the way she arrives. Both look at the level being loaded.
    static bool hasSpawnHook();
    void runSpawnHook();

    // What level objects leave on her when she touches them

    Handle<DoorGpu> warpDoor;
    std::string LoadIt;  // where that door leads
    int DoorIt = 0;
    Handle<inkBoard> onInkBoard;
    Handle<GpuInteract> onSlidePole;
    int squiggleBuffer = 0;    // touched during this tick
    bool superStill = false;   // frozen by a scene
    bool superTumble = false;  // leaves the next box tumbling
    double myTransLevelOffsetX = 0;
    double myTransLevelOffsetY = 0;
    double myTransLevelOffsetDelay = 0;

    // The tick, in the order the play loop calls it (tick.cpp)

    int offScreenCounter = 30;

    static void CharsCheckMoving();
    static void CharEnterFrames();
    static void HalfMoves();
    static void EveryCollisions();
    static void saveWallRots();
    static void CharsFinishUp();
    static void HalfCharSwitchAnims();

    // Keys and touch (controls.cpp)

    enum class KeyScheme { None, TwoHanded, OneHanded };
    // Key codes for right, left, up, down, jump, attack, special and special 2; 0 binds nothing.
    using KeySet = std::array<int, 8>;

    bool fakeRightIsDown = false;
    bool fakeLeftIsDown = false;
    bool fakeUpIsDown = false;
    bool fakeDownIsDown = false;
    bool fakeJumpIsDown = false;
    bool fakeAttackIsDown = false;
    bool fakeSpecialIsDown = false;
    bool fakeSpecial2IsDown = false;
    KeyScheme keyScheme = KeyScheme::None;
    KeySet boundKeys{};
    double springWantRL = 0;  // steering, eased out
    int controlSwap = 0;      // -1 while left and right are swapped on a ceiling
    int attackUD = 0;         // vertical aim; negative is up
    double attackRL = 0;      // sideways swipe of the zip button
    bool SisDown = false;     // this jump press has been used
    bool AisDown = false;     // this attack press has been used
    bool SpIsDown = false;    // this special press has been used

    bool RightIsDown() const;
    bool LeftIsDown() const;
    bool UpIsDown() const;
    bool DownIsDown() const;
    bool JumpIsDown() const;
    bool AttackIsDown() const;
    bool SpecialIsDown() const;
    bool Special2IsDown() const;
    // What moves a chat along: up, or down with the one-handed keys, which have no up.
    bool TalkIsDown() const;

    static void shuffleControls();
    void getKeyboardKeys(int set);
    void CheckKeysDown(int keyCode);
    void CheckKeysUp(int keyCode);
    void twohandedCheckKeysDown(int keyCode);
    void twohandedCheckKeysUp(int keyCode);
    void onehandedCheckKeysDown(int keyCode);
    void onehandedCheckKeysUp(int keyCode);
    void changeControls(std::string_view scheme);  // "onehanded" or "twohanded"
    void enableControls();
    void disableControls();
    void resetAllControls();
    void controlStuff();  // input -> wantRL, wantUD
    void pauseStuff();    // the same, for menus

    // Controllers (gamepad.cpp)

    // The control number that serves each button.
    struct PadLayout {
        int padX = 0, padY = 0;
        int padUp = 0, padDown = 0, padLeft = 0, padRight = 0;
        int padAttack = 0, padJump = 0, padSpecial = 0, padSpecial2 = 0;
        int padStart = 0, padRefresh = 0;  // 0 is none
        int controlSwapY = 1;              // -1 for an inverted stick
    };

    bool hasGamepad = false;
    bool usingGamepad = false;
    std::string gamepadID;
    std::string gamepadName;
    int gamepadNum = -1;                  // index in the shell's list of pads
    std::vector<double> gamepadControls;  // current values by control number
    PadLayout gamepadButtons;
    double padRange = 1;  // full deflection of the stick
    double padDeadzone = 0;
    double dPadDeadzone = 0;
    bool hasAnalog = false;
    bool hasDpad = false;
    bool hasAnalogDpad = false;
    double gamepadRL = 0;
    double gamepadUD = 0;
    bool gamepadJump = false;
    bool gamepadAttack = false;
    bool gamepadSpecial = false;
    bool gamepadSpecial2 = false;
    bool followStick = false;  // on steep ground, "up" means "keep running"
    double gamepadRot = 0;     // the stick's angle, clockwise from straight up
    double oGamepadRot = 0;    // and at the last poll
    bool padStartIsDown = false;

    static bool addGamepads(std::string_view id, std::string_view deviceName, int padIndex);
    static void removeGamepads(int padIndex);
    static void sendGamepadVectors(const std::vector<std::vector<double>>& valuesByPad);
    static void setupAllGamepads(int padIndex);
    bool addGamepad(std::string_view id, std::string_view deviceName, int padIndex);
    bool setupMyGamepad(std::string_view deviceName);
    void CheckGamepads();
    void forceGamepads();
    void clearGamepadReadings();

    // States and their clips (states.cpp)

    std::string subStatus = "nothing";  // the move being made in "Pencil" and "PencilAir"
    Step CharEnterFrame = &Char::doNothing;
    Ref<Clip> charClip;
    std::map<std::string, Ref<Clip>, std::less<>> charClips;
    int b = 0;  // a counter that each state uses in its own way
    Handle<GpuSmoke> myDoorIcon;
    bool showDoorIcon = false;  // a door reported her during this tick

    // A state's entry step and per-tick step. For an unknown name both do nothing.
    static Step entryStepOf(std::string_view state);
    static Step tickStepOf(std::string_view state);

    bool coreSwitchAnim();  // takes the state pending in gotoBuffer, if any
    // Put back on the floor out of view after a fall, she waits unseen for the camera, then pops up.
    bool waitsUnseenForCamera() const { return Status == "Hurt" && rampN > 0; }
    void changeFrame(std::string_view clipName);
    void changeSubFrame(std::string_view state, std::string_view sub);
    void continueAs(std::string_view state);  // swaps Status and the clip, keeping the frame and the step
    Clip& pose() const;                       // the inner clip of "Jump" and "Hang", whose own frames are poses
    void placeHead(Clip& clip);
    void startDoorIcon(double doorX, double doorY, int rail);
    void removeDoorIcon();
    void charFinishUp();
    void doNothing() {}

    // Steering, gravity and the ground step (movement.cpp)

    bool FloatLock = false;   // the float runs on without jump held
    bool FloatStill = false;  // no air steering until she drops below fromFloatY
    double fromFloatY = 0;
    bool TempStill = false;   // Still, until her rise slows
    bool TempStillX = false;  // no steering until she has slid away from tempStilleX
    int tempStilleX = 0;
    bool canQuickDrop = false;  // letting go of jump pulls her down faster
    double jumpHeld = 0;        // ticks for which a press made in the air stays fresh
    int terminalVelocity = 0;   // ticks spent falling at full speed
    double moveSound = kNaN;    // level of the looped sound; none can start until a state sets it
    std::string RLStatus = "nothing";

    void slopeStuff(bool grounded);
    double controlGround(int braking = 1);
    double RLing(double steering) const;
    void controlAir();
    void zonkyGravity();
    std::string_view RLFunc();  // "Fall" when she ran out of ground, else "nothing"
    void getRunningFloatUp();
    void fadeInMoveSound(std::string_view loop, double step, double volume = 1);
    void fadeInSlideSound();
    void stopMoveSound();
    bool SuperAction() const;
    bool ActionStuff();
    void face(double side);  // body and head; side is +1 or -1
    void turnAround();

    // Standing, walking and running (standing.cpp, walking.cpp)

    bool runtoslide = false;  // the coming skid follows a walk or run
    bool fromSlide = false;   // the coming walk follows an early skid
    bool stepUp = false;      // the coming walk skips its first steps
    bool justLanded = false;  // the coming walk starts with the landing torso...
    bool alreadyLanded = false;
    int landFrame = 0;    // ...at this frame, when the landing had begun already
    bool impact = false;  // the landing torso is still playing

    void SitIntroSetupFrame();
    void SitIntroEnterFrame();
    void IdleSetupFrame();
    void IdleEnterFrame();
    void WalkSetupFrame();
    void WalkEnterFrame();
    void RunSetupFrame();
    void RunEnterFrame();
    void SlowSetupFrame();
    void SlowEnterFrame();
    void BackpeddleSetupFrame();
    void BackpeddleEnterFrame();
    void SlideSetupFrame();
    void SlideEnterFrame();
    void skid();          // asks for "Slide" from its first frame
    void walkOrTurn();    // asks for "Walk" when steering the way she faces, else for "Backpeddle"
    void stepOnGround();  // a footfall
    void skidDust();

    // Landing prediction (prediction.cpp)

    int hitGround = 0;       // ticks until she lands
    double landUD = 0;       // her vertical speed then
    int willBeOnWall = 0;    // side of a wall she will reach first
    int predictOffsetY = 0;  // extra camera offset asked for by what she will land on

    bool predictGround();  // true when she will cling to a wall
    void predictJumpToY(int startSpeed, int floatTicks, int targetFootY);
    bool predictGroundCheck(double atX, double footY, double speedY);  // is there somewhere to land at that point
    bool predictAllGrounds(double atX, double footY, double speedY, double halfWidth) const;
    bool predictAllHead(double atX, double headY, double speedY) const;
    bool predictAllGroundsRail(double atX, double footY, double speedY, double halfWidth, int rail) const;

    // Camera target (camera_target.cpp)

    double cameraX = 0;
    double cameraY = 0;
    double cameraZ = 0;         // her own depth
    double groundY = 0;         // the height the camera takes for the floor
    double groundYUD = 0;       // and its speed
    double smoothScroll = 150;  // look-ahead along the ground
    double smoothScrollX = 150;
    double smoothScrollY = 0;
    double smoothScrollUD = 0;    // lead while a platform lifts or lowers her
    double cameraThresh = 0;      // how uneven the ground has been
    double strictFade = -1.5708;  // blend from settling on the floor to following her feet
    double lastInkboardRot = 0;
    int zOffset = 0;  // her zoom request
    bool canAutoLook = true;

    bool cameraEnterFrame();                // true in the states that stand on a surface
    static double fadeCurve(double angle);  // 0 to 1 as the angle goes from -1.5708 to 1.5708
    double speedToSettleOnFloor() const;
    void cameraStuff();
    void finishCamera();
    void resetCamera();
    void reCalCamera(double camX, double camY);

    // Jumping (take_off.cpp, jumping.cpp, flips.cpp, wall_jump.cpp)

    double canLateJump = 0;  // ticks left in which a press still counts after leaving the ground
    double canLateWallJump = 0;
    int wasOnWall = 0;
    int onWallN = 0;          // ticks of grip left on a wall
    bool wallJumped = false;  // she may grip a wall without pushing into it
    bool toPencil = false;    // attack was pressed in the same tick as jump
    int legFrame = 0;         // frame of the walk she left the ground in
    double lastBouncedY = -10000;
    double fliprot = 0;      // spin chosen at take-off; in a down-slide, the frame of its sliding loop
    double backFlipRot = 0;  // rotation the flip has reached
    double trueRot = 0;      // rotation the back flip has done
    int flipDir = 0;
    int frames = 0;  // ticks spent in the back flip
    bool isDoubling = false;

    bool JumpListener(bool late = false);
    void JumpSetupFrame();
    void JumpEnterFrame();
    void showJumpPose(std::string_view label, int innerFrame = 1);
    // Goes into "Jump" at once, in that pose and with her speed as it is: no take-off.
    void fallAsJump(std::string_view label, int innerFrame = 1);
    void justJump();
    void resetJumpStuff();
    double carriedRL() const;  // sideways speed of whatever she rides
    void forgetCarriedSpeeds();
    void startBackFlip(double takeOffAngle);
    void stepBackFlip();
    void startSpinFlip();
    void stepSpinFlip();
    bool canWallHang() override;
    bool checkLateWallJump() const;  // does the wall she touches arm a late wall jump
    void startWallHang();
    void stepWallHang();
    void checkWallJump();

    // How each state moves and meets the level (guides.cpp)

    int toOnRail = -1;   // the rail she is hopping to
    int wasOnRail = -1;  // and the one she left
    double spinRot = 0;  // progress of the spin round a slide pole

    void myCollisions();

    // Landing (landing.cpp)

    bool landQuick = false;  // how she recovers from the next tumble
    bool landSlow = false;

    void JumpLand();
    void JumpLandFrame();
    void mountGrindRail(double direction);
    bool canMoveAgain(std::string_view attack, int frame) const;
    void walkOnFromLanding(int torsoFrame);
    void LandSetupFrame();
    void LandEnterFrame();
    void LandQuickSetupFrame();
    void LandQuickEnterFrame();
    void LandSlowSetupFrame();
    void LandSlowEnterFrame();

    // Ledges, stomps and grabs (ledges.cpp, stomping.cpp)

    void checkLedgeHang();
    void ledgeHangIt();
    void LedgeHangSetupFrame();
    void LedgeHangEnterFrame();
    void StompSetupFrame();
    void StompEnterFrame();
    void clearStompedOn();
    void GrabbedSetupFrame();
    void GrabbedEnterFrame();

    // Crouch, down-slide, roll and kick (crouching.cpp, rolling.cpp)

    int rockOutCounter = 0;  // crouches pumped in a row
    int rockingOut = 0;      // ticks the dance still plays

    void DuckSetupFrame();
    void DuckEnterFrame();
    void DownSlideSetupFrame();
    void DownSlideEnterFrame();
    void RollSetupFrame();
    void RollEnterFrame();
    void KickSetupFrame();
    void KickEnterFrame();

    // Drawing (drawing.cpp, hair.cpp, hats.cpp)

    static constexpr int cameraFocalLength = 100;
    static constexpr double charRes = 1.5;   // resolution of her picture when the GPU draws her
    static inline bool forceBitmap = false;  // this level has the GPU draw her unless the camera is close
    static inline int realStageX = 0;
    static inline int realStageY = 0;
    static inline double overRatio = 1;

    Handle<Clip> container;  // her parent: holds the body and every part below, in level units
    Ref<Clip> head;
    Ref<Clip> Pencil;
    Ref<Clip> inkboardPointer;
    Ref<Clip> boxMask;
    Ref<Bitmap> charBitmap;
    std::vector<std::uint64_t> pictureLooks;  // of her, as she was when charBitmap was drawn
    std::uint64_t pictureVersion = 0;         // of her GPU image's pixels, once charBitmap was handed to it
    bool charVector = true;                   // drawn as clips; otherwise as GPU images
    bool forcingBitmap = false;
    double ratio = 1;  // perspective scale
    double headx = 0;  // the head, relative to the body
    double heady = 0;
    double headrot = 0;
    double headX = 0;  // the head, in the level
    double headY = 0;
    double pencilX = 0;
    double pencilY = 0;
    int pencilRot = 0;
    int hairGel = 1;   // the head clip's frame
    int hairGoTo = 1;  // and the frame it is heading for
    double hairRL = 0;
    double hairUD = 0;

    static void scrollChars(double camX, double camY, double camZ, double offsetX, double offsetY);
    static void forceAllBitmaps(bool on);
    void Vanity(bool full = true);
    void scrollChar(double camX, double camY, double camZ, double offsetX, double offsetY);
    double perspectiveFrom(double camZ) const;
    void setupVisibles(int rail);
    void toggleForceBitmap(bool on);
    void hideAll() override;
    void hairGuide();
    void setHair(int frame);  // shows that head frame and lets the hair carry on from it
    void setHair(std::string_view label);
    void trailHairOnSlope();
    void setupHat(int hat);
    void hatEffect();
    void tiltChar();
    void rightChar();
    void charSpringBounce();
    void charMoveSpringBounce();
    void setIsTall(int halfHeight);  // keeps her feet where they are
    void placePencil(Clip& clip);
    void setupPencil();

    // Clothes (clothes.cpp)

    int hatN = 0;             // 0 is none
    int pantsN = -1;          // palette index; -1 is none
    int patternN = 0;         // 0 is none
    int colorN = 0;           // the pattern's tint; equal to pantsN means its own colours
    Ref<Clip> maskContainer;  // the pattern layer: pantsTextures seen through charmap
    Ref<Clip> pantsTextures;
    Ref<Clip> charmap;
    Ref<Bitmap> charbit;
    Ref<Bitmap> bodyPicture;                  // on a far rail: her body alone
    Ref<Bitmap> patternPicture;               // and, with a pattern, her pattern alone
    std::vector<std::uint64_t> charbitLooks;  // of her, as she was when charbit was cut from her
    std::uint64_t charbitVersion = 0;

    // These put an item on and record it in the settings; the doChange forms only put it on.
    void changeHat(int n);
    void changePants(int n);
    void changePattern(int n);
    void changePatternColor(int n);
    void doChangeHat(int n, bool effect = true);
    void doChangePants(int n, bool effect = true);
    void doChangePattern(int n, bool effect = true);
    void doChangePatternColor(int n);
    void saveCustom();
    void setupVanity();
    void colorHealthBar() const;
    void textureOnBar();
    void drawPantsIcon(int pattern = -1);  // -1 is the pattern she wears
    void shadowVanity();
    void resetAllVanity();
    // `kind` is "Hats", "Pants" or "Patterns".
    static void editSaveString(std::string_view kind, int index);
    static int countUnlockables(std::string_view kind, std::string_view flags);

    // Abilities and upgrades (abilities.cpp)

    static inline bool hasPencil = false;
    static inline bool hasPencilAdv = false;
    static inline bool hasPen = false;
    static inline bool hasShoot = false;
    static inline bool hasZip = false;
    bool canBuzzSaw = false;
    bool canPokeDown = false;
    bool canRising = false;

    static void givePens();
    static void takePens();
    static void giveShoot();
    static void giveZip();
    void loadUpgrades();
    void updateMaxHealth();
    void updatePower();
    void unlockBuzzSaw();
    void unlockPokeDown();
    void unlockRising();

    // The weapon (weapon.cpp) and its slash (slash.cpp)

    // The trail of a move. It is a display-list effect or a GPU sprite, to suit the way she is drawn; never both.
    struct SlashTrail {
        Handle<cachedEffects> effect;
        Handle<GpuSmoke> sprite;
    };

    int pencilOut = 0;                            // ticks until the weapon is put away; 0 when it is
    int pencilTipX = 0;                           // horizontal offset of its tip while she attacks
    std::vector<Handle<collision>> justHitArray;  // hit already in this hit window
    SlashTrail Slash;

    void showPencil(int ticks = 15);
    void drawWeaponOnTop();
    // Every player carries the pencil (or the pen, which only looks different).
    void resetPencil(bool force = false) { realResetPencil(force); }
    void realResetPencil(bool force = false);  // puts the weapon away
    void stopAttacking();
    Clip* extraBlade(int index) const;  // the move's further, invisible blades; null past the last
    void hideExtraBlades();
    void placeHeadAndPencil(Clip& clip);
    void spawnSlash(std::string_view kind);
    void stepSlash();
    void holdSlash();
    void followWithSlash();
    void placeSlashOnScreen(double screenX, double screenY, double screenScale);
    void removeSlash();

    // Pencil and pen moves (attacks.cpp)

    int attackN = 0;               // place in the chain: 1 to 4 are the swipes, 5 and 6 the mediums
    int chargeN = 0;               // ticks the attack button has been held
    int chargePower = 0;           // of the move being made
    bool quickAttack = false;      // a press waits for the chain window
    bool justAttackHit = false;    // this move hit a player, or left an enemy with 20 health or less
    bool justAttackQuick = false;  // it hit a sturdier enemy or a block

    bool AttackStuff() { return PencilAttackStuff(); }
    bool PencilAttackStuff();  // starts an attack if one is asked for
    bool canAttackAgain(std::string_view move, int frame) const;
    void PencilSetupFrame();
    void PencilEnterFrame();
    void pencilGroundToAir();
    void pencilAirToGround();

    // Landing blows and taking them (hits.cpp)

    bool CheckAttack(Attackable& victim);  // true when the weapon touches it and it takes the hit
    bool CheckPencilOnBad(const AttackTarget& victim);
    double getAttackAngle(double targetX, double targetY, std::string_view move, double healthLeft) const;
    void AttackEffects(double targetX, double targetY, double knock, bool behind, bool splashesInk);
    AttackTarget target() const override;
    bool currentGetAttacked(const Attack& attack) override;

    // Ink (shooting.cpp, zipping.cpp)

    double inkAim = 0;      // radians above (negative) or below straight ahead
    double shootAngle = 0;  // radians: 0 is down, -pi/2 is right
    int shootSwitch = 0;    // place in the spread pattern
    bool canZip = false;
    int zipToX = 0;    // x of the enemy the zip homes on
    int pencilRL = 0;  // her horizontal speed when the zip began

    bool SpecialStuff();  // starts a shot or a zip if one is asked for
    void updateInk(double delta);
    void readyPen();  // what a shot and a zip both begin with
    void shootInk();
    void ShootSetupFrame();
    void ShootEnterFrame();
    void ZipSetupFrame();
    void ZipEnterFrame();
    void jumpFromZip(bool offEnemy);

    // Rides (ink_board.cpp, hanging.cpp, grinding.cpp, slide_pole.cpp, skateboard.cpp)

    int holdInkRot = 0;        // counts left of a sharp turn on the ink board
    double lastInkPointX = 0;  // the last ink stamp, from the zone's centre
    double lastInkPointY = 0;
    double temp = 0;         // position in the cycle of moving along a bar
    bool fromLedge = false;  // the skateboard's next launch off a ramp floats

    void InkBoardSetupFrame();
    void InkBoardEnterFrame();
    void leaveInkBoard();
    void HangSetupFrame();
    void HangEnterFrame();
    void GrindSlideSetupFrame();
    void GrindSlideEnterFrame();
    void SlidePoleSetupFrame();
    void SlidePoleEnterFrame();
    void SkateboardSetupFrame();
    void SkateboardEnterFrame();

    // Touching objects, enemies (contact.cpp) and other players (player_contact.cpp)

    bool checkAfterMove() override;
    void CheckInteracts();
    void charCheckChars();
    void charStompChar(Char* other);
    // Keeps an attack from carrying her through the target, whose offset must be in distRL/distUD and ax/ay.
    void pushBack(const collision* target);
    void footStep(double stepX, double stepY, double groundAngle, double speed);

    // Peers on the local network (network.cpp). A puppet is a peer's player, posed only by the records its owner
    // sends; a local player that peers see (isRemote) sends her own.

    static inline Handle<Network> myNetwork;
    unsigned netCount = 0;  // movement steps until the next record goes out; 0 sends now
    // The last record received for this puppet: at first, standing at the origin.
    ValueList networkControls{0, 0, 0,      0,         0, 0,           1,     0, 0, 0, 0, 0,
                              1, 1, "Idle", "nothing", 1, ValueList{}, false, 0, 0, 0, 1};
    bool charFresh = true;  // a record arrived since the last drawing step
    unsigned lagOut = 0;    // drawing steps of coasting left
    ValueList deepArray;    // the frames of the clips nested in her body clip

    static void fromNetwork(int peer, const ValueList& record);
    static void networkHurt(unsigned peer, const ValueList& record);
    static bool getPuppet(int index);
    // A state that a peer may name for its puppet, and the move in it for the two attack states.
    static bool knowsPose(std::string_view state, std::string_view move);
    void sendForSpawn(std::string_view peer);
    void removeDoppleganger();
    void sendStateToPeers();  // at the end of each movement step
    void resetPuppetRecord();
    void puppetDrawingStep();
    void Puppetry();
    void goDeeper(const Clip& clip);

    // Getting hurt (damage.cpp, tumbling.cpp)

    // The arguments of hurtChar(), as they travel to a peer.
    struct HurtRecord {
        double damage, shake;
        unsigned pause;
        double knockRL, knockUp;
        bool faceAway, fatal, withSound;
    };

    static constexpr double kHurtOpacity = 0.5;
    static constexpr int kTumbleLoopFrame = 16;
    static constexpr double kKeepSpeed = -100;  // as a knock: leave that speed as it is
    bool superHurt = false;                     // tumbling from a fatal hazard

    // True when the hurt was taken. A fatal one sends her back to a safe place.
    bool hurtChar(double damage, double shake = 0, unsigned pause = 0, double knockRL = kKeepSpeed,
                  double knockUp = kKeepSpeed, bool faceAway = false, bool fatal = false, bool withSound = true);
    void damageChar(double amount);  // smash levels only
    double smashKnockback(double knockback) const override;
    double smashKnockback(double knockback, double /*extra*/) override { return smashKnockback(knockback); }
    void squish() override;
    // An enemy strikes the first player in front of it.
    static bool checkAttackFromBad(double strikeX, double strikeY, double reach, double height, double direction,
                                   double knock);
    void flashRed(int ticks);
    void setOpacity(double opacity);               // body and head
    void sendHurtToOwner(const HurtRecord& hurt);  // of a puppet
    void becomeBouncy();                           // until she lands
    void stepTumbleClip();
    void HurtSetupFrame();
    void HurtEnterFrame();
    void SuperFallEnterFrame();
    void GetUpSetupFrame();
    void GetUpEnterFrame();
    void LongGetUpSetupFrame();
    void LongGetUpEnterFrame();

    // Fatal hazards and coming back from them (respawn.cpp)

    static inline bool inBonus = false;  // in a bonus room or a race, where every hurt is fatal
    int myNode = 0;                      // the race progress node she has reached
    bool cameraMaster = false;           // the race camera follows her

    void superHurtChar(double damage, bool bounceUp = false, double shake = 20);
    void superHurtReset(int partner = -1);  // partners are indexes into ActiveCharArray
    void respawnChar(int partner = 1);
    void waitToRespawn();
    double popUpSpeed() const;
    bool checkPit();
    void fallInPit();
    static int findWinner();  // the race leader's index in ActiveCharArray, or -1

    // Lives, death and squiggles (lives.cpp)

    static void checkHealths();
    static void checkInactives();
    static void GameOver();
    void reEnableChar();
    bool hasPartnerWithHealthAbove(int least) const;
    int findGroundedPartner() const;  // a living one; -1 for none
    void sitOut();                    // goes inactive, unless she is the only active player
    void rejoin();
    void DieSetupFrame();
    void DieEnterFrame();
    void lieStill();
    void DeadSetupFrame();
    void DeadEnterFrame();
    void squiggleGet(int count = 1);
    void squiggleGetFake(int count = 1);  // heals only
    static bool spendSquiggles(int count);

    // Boxes and tears (boxes.cpp)

    Handle<Portal> inBox;
    Handle<Portal> outBox;

    void enterBox(Portal* entrance, Portal* exit);
    void exitBox(Portal* box, bool alreadyOnItsRail);
    void AllInBox(Char* other);
    void setMask(double maskX, double maskY, double degrees, double maskScaleX = 1, double maskScaleY = 1);
    void updateMask(double maskX, double maskY);
    void removeMask();
    // A pool cuts her off at its surface while she wades, and lets go of her only as she rises out of it; one she
    // leaves by its side, walking out up a bank, lets go of her once no pool touches her.
    bool maskedByPool = false;
    bool touchingPool = false;
    void enterBoxEnterFrame();
    void exitBoxEnterFrame();
    void waitForBoxDelay();
    void waitForBoxOnScreen();
    void waitForTurnInBox();

    // Rails, resets and held states (resetting.cpp)

    void changeRails(int rail, bool setDepth = true, bool setVisibles = true);
    void resetChar();
    void halt();
    void disableChar();
    void settleAtNewPlace();  // forgets the ground and platform sides of the place she was moved from
    void DropSetupFrame();
    void DropEnterFrame();
    void DisabledSetupFrame();
    void DisabledEnterFrame();
    void DelaySetupFrame();
    void DelayEnterFrame();

    // Doors (doors.cpp) and arriving in a level (arrival.cpp)

    void DoorInSetupFrame();
    void DoorInEnterFrame();
    void DoorOutSetupFrame();
    void DoorOutEnterFrame();
    void charOutDoor(int door);
    // After a seamless level change: (boxX, boxY) is the transition box on this side.
    static void transOffsets(double boxX, double boxY, int rail, int delay, double offsetX, double offsetY);
    void transOffset(double boxX, double boxY, int rail, int delay, double offsetX, double offsetY);
    void WaitAfterTransLevel();

    // Story scenes (story.cpp)

    void FallCatSetupFrame();
    void FallCatEnterFrame();
    void HoldCatSetupFrame();
    void HoldCatEnterFrame();
    void PencilGetSetupFrame();
    void PencilGetEnterFrame();
    void PenGetSetupFrame();
    void PenGetEnterFrame();
    void PenUpgradeStabSetupFrame();
    void PenUpgradeStabEnterFrame();
    void PenShowOffSetupFrame();
    void PenShowOffEnterFrame();
    void CelebrateSetupFrame();
    void CelebrateEnterFrame();
    void PeerAtInkSetupFrame();
    void PeerAtInkEnterFrame();
    void InkWarpEnterFrame();
    void TurtleWarpSetupFrame();
    void TurtleWarpEnterFrame();
};

}  // namespace inkstride
