#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/numbers.h"
#include "runtime/core/object.h"
#include "runtime/sound/sound.h"
#include "runtime/sprites/sprite.h"

namespace inkstride {

class Airship;
class CatRescue;
class Char;
class Clip;
class collision;
class Placement;

// A moving platform: a line segment of any angle, centred on (x, y). `Status` chooses how it moves and `Property` what
// it does to the bodies that touch it. It is not part of any collision layer: bodies test it by geometry, in its own
// frame, where a negative across-offset is the top side.
class aPlat : public gpu::Sprite {
public:
    enum class Contact { nothing, groundLand, otherLand, cornerLand, wallLand, normalLand };

    // A quick reset has rebuilt the level's other objects; a respawn has left them as they were.
    enum class Reset { Respawn, QuickReset };

    // What the level placed, kept for resets.
    struct Placed {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        int fakeDist = 0;
        int pairID = -1;
        int ahead = 0;  // steps run at once, to start out of phase
        bool wait = false, hide = false;
    };

    explicit aPlat(Placement& record);
    ~aPlat() override;

    static inline double framin = 1;
    static inline std::vector<Ref<aPlat>> PlatArray;         // a platform's index is its ID
    static inline std::vector<Handle<aPlat>> RelevantArray;  // those near the camera
    static inline Ref<Clip> pressBlock;                      // the art to bake from, while a level is populated

    // ---- What it is ----
    int ID = 0;
    int onRail = 0;
    std::string Status;
    std::string Property;
    Placed pMaster;
    double isWide = 0;    // half length
    int isTall = 0;       // half thickness
    double rotAngle = 0;  // radians; exactly a quarter turn when upright
    bool doubleSided = false;
    bool forceStill = false;
    bool canWallJump = false;
    bool onlyChar = false, onlySnailShell = false;
    int bumper = 0;          // launch speed given to a landing body
    double dampen = 1;       // multiplies a body's restitution
    int predictOffsetY = 0;  // extra depth for the camera's landing prediction
    double springY = 10;     // the hero's jumps change it

    // ---- Motion ----
    double wallX = 0, wallY = 0;        // home
    double fakeX = 0, fakeRL = 0;       // position and speed along the path
    double maxRL = 0;                   // cruise speed
    int fakeDist = 0;                   // path length, radius or hold, by status
    int spring = 300;                   // softness of turns and speed changes
    double moveRot = 0;                 // direction of the path in radians; "Circle": the angle on the circle
    double RLxCache = 0, RLyCache = 0;  // unit direction of the path
    double rotAccel = 0;                // angular speed of "Circle" and "Spin"
    double squishX = 1, squishY = 1;    // stretch of the "Circle" path
    double moveRL = 0, moveUD = 0;      // world velocity
    bool Wait = false;                  // placed waiting, to be started by a rider
    unsigned state = 0;                 // stage of a "Fall"
    double downTime = 0;                // ticks during which nothing touches it

    // The ends of a "Mushy" platform sag from their rest points on springs of their own.
    double pointR = 0, pointL = 0;      // sag of each end
    double pointRud = 0, pointLud = 0;  // and its speed
    double pointRoriginX = 0, pointRoriginY = 0, pointLoriginX = 0, pointLoriginY = 0;

    std::vector<Handle<collision>> CharsOn;  // riders of this step
    SoundChannel currentSound;

    // ---- The registry (a_plat.cpp) ----
    static void PlatEnterFrames();
    static bool CheckPlats(collision* body);
    static void clearAllOns();
    static void aPlatOnClear(collision* body);
    static void checkRelevant(int cameraX, int cameraY, int halfWidth, int halfHeight);
    static void fillRelevant();
    static bool quickCheckPlats(double px, double py, double stepUD, double halfWidth, int rail, Char* hero);
    static void forceAllWaits(int offsetX = 0);
    static bool hasRaceWall();
    static void removeRaceWall();
    static void replaceRaceWall();
    static void resetAllPlats(Reset cause);
    static void clearAllPlats();
    void PlatStuff();  // one step, carrying the riders
    void resetPlatform(bool remove = true);
    void removeMyOns();
    bool isUpright() const;

    // ---- Contact (a_plat_contact.cpp, a_plat_landing.cpp) ----
    static bool PlatCollision(double px, double py, double rl, double ud, collision* body, bool grounded);
    static void resetplatSides(double px, double py, collision* body);
    Contact checkThePlat(collision* body) const;

    // ---- Motions (a_plat_motions.cpp) ----
    void fromRemote(double distance, double speed);
    void MushyEnterFrame();
    void stopMoving() { PlatEnterFrame = nullptr; }

    // ---- Airships ----
    bool fromJustAttack(double power, int pod);  // true when the hit destroyed the pod
    void startLoop();
    Airship* airship() const { return airship_.get(); }  // the ship that this deck carries, if any

    // ---- Art (a_plat_art.cpp) ----
    static void makePressBlock();
    static void forgetPressBlock();

private:
    using Motion = void (aPlat::*)();

    // Which side a body is on: the one it was last seen on, or failing that the one it is on now.
    static int sideOf(double memory, double offset) { return (memory != 0 ? memory : offset) > 0 ? 1 : -1; }

    void readRecord(Placement& record);
    void chooseStep();
    void prepareMotion();
    void takePlacedAngle();
    void takeStartSpeed();
    void reset(Reset cause);
    void linkToRemote();
    void runAhead();
    void step();
    void takeRider(collision* body);

    Contact collideThePlat(double px, double py, double rl, double ud, collision* body, bool grounded);
    Contact collideAsWall(collision* body, bool grounded);
    Contact collideAsFloor(double px, double rl, double ud, collision* body, bool grounded);
    Contact enterBand(double rl, double ud, collision* body, bool grounded);
    Contact checkCorner(collision* body, double rl, double ud);
    bool rotLand(collision* body) const;
    bool react(Contact contact, collision* body, bool grounded);
    void spike(collision* body) const;
    bool sinkGolfBall(collision* ball, bool grounded);
    bool landOnPlat(collision* body, bool grounded);
    void takeSurfaceVelocity(collision* body, bool grounded);
    bool offerRide(collision* body);
    void stickOrBounce(collision* body, bool grounded);
    bool handOverVelocity(collision* body);
    bool wallOnPlat(collision* body, bool grounded);
    void pressAgainstFace(collision* body);
    void showWallImpact(collision* body) const;
    bool isShortBar(const collision* body) const;
    static void playThud(const collision* body);

    void startMotion();  // installs the motion that Status names
    void followPath();
    void RemoteEnterFrame();
    void RockEnterFrame();
    void StraightEnterFrame();
    void JumpEnterFrame();
    void OnRideEnterFrame();
    void CircleEnterFrame();
    void SpinEnterFrame();
    void FallEnterFrame();
    void catFallEnterFrame();
    void ShipEnterFrame();   // the voyage
    void Ship2EnterFrame();  // the parked ship
    void sagEnd(double& sag, double& speed, int side);
    double shareOfEnd(const collision& rider, int side) const;

    void setupVisibles(const Placement& record);
    void chooseArtFrame(std::string_view smokeLabel);
    void chooseLevelArt(Clip& art);
    void sizeSpikes();

    Motion PlatEnterFrame = nullptr;
    Ref<Airship> airship_;
    Ref<CatRescue> catRescue_;
    bool runningAhead_ = false;

    // The body tested last, in this platform's frame.
    double ax = 0, ay = 0, aRL = 0, aUD = 0;
    int wasSide = 0;                // the side it came from: -1 top, +1 underside
    double platRL = 0, platUD = 0;  // the surface's own velocity at the last contact
};

}  // namespace inkstride
