#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/numbers.h"
#include "runtime/core/object.h"
#include "runtime/display/clip.h"
#include "runtime/sound/sound.h"

namespace inkstride {

class aPlat;
class aWall;
class Char;
class collision;
class GpuInteract;
class Portal;

inline constexpr double quickRadian = 0.017453292519943295;  // radians per degree

// A swappable step of one body. Assign it a member of the body's own class, or nullptr for a step that does nothing:
//     springBounce = &collision::standardSpringBounce;
//     springBounce();
class BodyStep {
public:
    explicit BodyStep(collision* body) : body_(body) {}
    BodyStep(const BodyStep&) = delete;

    template <class Body>
    BodyStep& operator=(void (Body::*step)()) {
        step_ = static_cast<void (collision::*)()>(step);
        return *this;
    }
    BodyStep& operator=(std::nullptr_t) {
        step_ = nullptr;
        return *this;
    }
    void operator()() const;

private:
    collision* body_;
    void (collision::*step_)() = nullptr;
};

// The base of everything that moves under the game's physics: the hero, enemies, movable objects and, as a bare
// instance, the body of a loose squiggle.
//
// Lengths are level units of the body's rail with y growing downward, speeds are per tick. A direction angle points
// along (sin, -cos), so 0 is up. A surface angle is 0 for a flat floor and grows clockwise. In the field names "RL"
// is the horizontal (or along-surface) part and "UD" the vertical (or into-surface) part. Sides are +1 for the right,
// -1 for the left and 0 for none.
class collision : public Clip {
public:
    static constexpr int kNoRail = -20;

    explicit collision(int rail = kNoRail);
    ~collision() override;

    // ---- Shared by all bodies ----
    static inline double framin = 1;                                 // length of this step, in ticks
    static inline std::vector<Ref<collision>> InteractObjectsArray;  // loose bodies, in no particular order
    static inline double cameraX = kNaN, cameraY = kNaN;             // as of the end of the last step
    static inline const std::vector<double>* stageXs = nullptr;      // the shell's half view sizes, by rail
    static inline const std::vector<double>* stageYs = nullptr;
    static inline int MaxY = 0;  // the level's lower bound
    static inline int relativeStageY = 0;

    // ---- Pose and motion ----
    double moveRL = 0, moveUD = 0;  // world velocity
    double fakeRL = 0, fakeUD = 0;  // velocity along and into the surface
    double wantRL = 0, wantUD = 0;  // steering, -1..1
    double rotter = 0;              // spin, degrees per tick
    double rotPerc = kNaN;          // spin per unit of rolling speed
    double theX = 0, theY = 0;      // a position kept apart from the drawn one
    double lastX = 0, lastY = 0;    // position after the last sub-step
    double tickX = 0, tickY = 0;    // position once all players had moved
    double originX = kNaN, originY = kNaN;
    double fakeX = 0;  // target of a scripted move
    double tempX = kNaN, tempY = kNaN;
    double tempRL = 0, tempUD = 0;  // launch speeds; CheckWalls leaves its push-out count in tempRL
    double distRL = 0, distUD = 0;  // offset to another body
    int facing = 1;
    double scale = 1;
    bool Still = false;
    bool platformHeld = false;  // Still because a platform that holds its riders still has it

    // ---- Size and material ----
    int isTall = 0;     // half height, and the radius when bodies meet as balls
    int isWide = 0;     // half width
    int wasTall = 0;    // isTall at the last test against moving geometry
    int BallRes = 0;    // samples on the probe circle; 0 ignores the terrain
    int overReach = 0;  // probe radius beyond isTall
    int mass = 20;
    double bounce = kNaN;    // restitution
    int bounceThresh = 0;    // slower rebounds stick
    double friction = 1;     // |cos| of the slope
    double rotAccel = kNaN;  // sin of the slope
    double maxRL = kNaN;     // top run speed
    bool isABall = false;
    bool canBowlOver = false;  // knocks the hero over when it rolls into him
    bool slippery = false, sliding = false;
    bool suppressJump = false;
    double inTheRough = 0;

    // ---- Contact state: describes the last move only ----
    static constexpr int kNoGroundYet = -200;
    bool onGround = false;
    bool almostGround = false, almostPlat = false;  // ground, or a moving platform, is within reach
    bool alreadyOnGround = false;                   // set by every landing
    bool dontLand = false;                          // glance off surfaces while moving up
    std::string lastGround = "nothing";             // or "ground", "walls", "platforms", "aPlat", "aWall"
    int onWall = 0;                                 // side of the static wall touched
    int onWallPlat = 0;                             // side of the block or upright platform touched
    int onLedge = 0;                                // side on which the surface ends
    bool wallHanging = false;
    double wallX = 0, wallY = 0;        // contact point
    double wallRot = 0, wallAngle = 0;  // surface angle in degrees and in radians
    double oldWallRot = 0;              // wallRot at the last full tick
    int groundCompY = kNoGroundYet;     // ay of the surface taken in this sub-step; lower surfaces are refused
    double landSpeed = 0;               // speed of the last impact
    double cheatSpeed = 0;              // moveRL at the last landing
    double ax = 0, ay = 0;              // position in the contact's frame; ay < 0 above the surface
    double aRL = 0, aUD = 0;            // velocity in the contact's frame; aUD > 0 toward the surface
    double ex = 0, ey = 0;
    double angle = kNaN, tempAngle = kNaN;
    double angle1 = 0, angle2 = 0;  // where the probe circle last left the ground, either side
    double tempWallX = 0, tempWallY = 0, tempWallRot = 0, tempWallAngle = 0;  // a contact not accepted yet
    double tempXTotal = 0, tempYTotal = 0, rotItems = 0;                      // sums and count of solid samples
    bool groundFootR = false, groundFootL = false;
    double platCacheX1 = kNaN, platCacheY1 = kNaN;  // left foot on the platforms layer
    double platCacheX2 = kNaN, platCacheY2 = kNaN;  // right foot
    double oldFakeUD = 0;                           // vertical speed handed over by the block just left
    double oldFakeRL = 0, wantRot = 0, tempRot = 0;

    // ---- Ridden geometry ----
    Handle<aPlat> aPlatOn;
    Handle<aWall> aWallOn;
    std::vector<double> aPlatSides;  // by platform ID: signed distance from its line, negative on top; see platSide()
    double platRL = 0, platUD = 0;   // speeds carried by a platform, a block and a ground piece
    double wallRL = 0, wallUD = 0;
    double groundRL = 0, groundUD = 0;
    bool platGround = false, platWall = false;  // standing on, or pressed against, a platform
    bool wallGround = false, wallWall = false;  // the same for a block
    std::string canStatus = "nothing";          // the ride on offer: "Hang", "Grind", "slidePole", "inkBoard"
    int onRail = -1;
    Handle<Clip> ground, platforms, walls;  // collision layers; a null layer holds nothing
    Handle<Portal> inVase;

    // ---- State, combat and effects ----
    std::string Status = "Wait";
    std::string gotoBuffer = "nothing";  // state requested for the end of this step
    std::string crossStatus = "nothing";
    std::string ItIs;
    int health = 0, healthMax = 0;
    bool showHealthBar = false;
    double power = 1, powerLevel = 0;
    unsigned launchThresh = 0;  // weaker attacks only push
    double hurtPower = 0;       // damage of the last "Hit"
    unsigned downTime = 0;      // ticks during which contacts are ignored
    unsigned hitPause = 0;      // ticks of hit-stop
    unsigned combo = 0;
    unsigned stunN = 0;
    int stunMax = 0;
    int RedHurt = 0;
    double Jumper = 0;     // upward thrust of the current jump
    unsigned FloatUp = 0;  // ticks of reduced gravity left
    unsigned initialFloat = 0;
    bool isAttacking = false;
    bool canAggressor = false;
    bool inky = false;
    bool isSmash = false;
    Handle<collision> StompedOn;
    double stompedOnX = kNaN, stompedOnY = kNaN;
    std::array<bool, 8> justHitChars{};  // by player: struck by him, and still touching
    int rampN = 0;
    int hatVar0 = 10;
    double smokeN = 0;  // distance to the next dust or trail puff
    int smokeB = 0;     // ticks of dust trail left
    SoundChannel currentSound;
    int camDistR = 10, camDistL = 10, camDistU = 100, camDistD = 10;
    int vOffset = 0, toVOffset = 0;
    double shakeRL = 0, shakeX = 0, shakeY = 0;
    Handle<GpuInteract> myVisible;  // the sprite that mirrors a loose body

    // ---- Squash and stretch ----
    double spring = 0;      // growth of springTall per tick
    double springTall = 0;  // drawn height
    int originalSpringTall = 0;
    int springy = 0;  // stiffness divisor
    double springDecay = 0.8, springThresh = 0.5;
    BodyStep springBounce{this};      // force step, once per full tick
    BodyStep moveSpringBounce{this};  // growth and display step, every step

    // The rule that keeps a running body on the ground layer.
    bool (collision::*CheckGroundGround)() = &collision::CheckGroundGroundSimple;

    // ---- Hooks ----
    virtual bool firstCircleCheck(double px, double py, double speed);
    virtual bool secondCircleCheck(double px, double py, double speed);
    virtual bool checkAfterMove() { return false; }  // after each sub-step; true ends an air, paused or zip move
    virtual void resetCombo();
    virtual void hideAll() {}
    virtual void squish() {}  // crushed between two solids
    virtual double smashKnockback(double knockback, double /*extra*/ = 0) { return knockback; }
    virtual void addToFollow(unsigned /*ticks*/, double /*fromX*/ = -10000, double /*fromY*/ = -10000) {}
    virtual bool canWallHang() { return false; }

    // ---- Basics (collision.cpp) ----
    static double getSpeed(double rl, double ud);
    double nowSpeed() const;
    static double rotCompare(double a, double b);    // a - b the short way round, in degrees
    static double angleCompare(double a, double b);  // the same in radians
    static int makeOne(double value) { return sign(value); }
    static double rotX(double length, double degrees);
    static double rotY(double length, double degrees);
    static double rotXRand(double length, double radians);
    static double rotYRand(double length, double radians);
    double RLx(double length) const;  // along the surface
    double RLy(double length) const;
    double UDx(double length) const;  // into the surface
    double UDy(double length) const;
    double footX() const;
    double footY() const;
    static void sendVars(double camX, double camY, const std::vector<double>& halfWidths,
                         const std::vector<double>& halfHeights);
    bool inRange() const;
    bool fallOffscreen() const;
    double& platSide(int platformID);  // this body's entry in aPlatSides, made 0 when it has none
    void resetOnPlatSides();

    // ---- Layers and point tests (layers.cpp) ----
    static Clip* findLayer(std::string_view kind, int rail);  // "ground", "platforms" or "walls"; null when absent
    void setGroundRail();
    bool groundHitTest(double px, double py) const;
    bool platformsHitTest(double px, double py) const;
    bool wallsHitTest(double px, double py) const;
    static bool staticGroundHitTest(double px, double py, int rail);  // the walls layer only
    static bool hitTestAllRaw(double px, double py, int rail);
    bool testOnlyGround(double px, double py) const { return groundHitTest(px, py); }
    bool testAllGrounds(double px, double py) const;  // walls count only above or below the body
    bool testAll(double px, double py) const;
    bool testAllSimple(double px, double py) const { return testAll(px, py); }
    bool checkForWalls(double px, double py, double lookBack, double halfSpan) const;

    // ---- Friction and dust (friction.cpp) ----
    void RotToAccel(double degrees);
    void normalSlow();
    void slideSlow(double factor);
    void footSlide(double px, double py, double radians, double speed);
    void landPuffs(double strength, double radians, double size, int side = 0);

    // ---- Movement (movement.cpp); each answers whether the body ended on the ground ----
    bool CheckAllGrounds();
    // `coasts`: the body rides what it lands on without leaving the air (the skateboard). While it rests on a
    // platform it rides, it stays that platform's rider rather than leaving it and landing on it again each tick.
    bool CheckAllAir(bool coasts = false);
    bool CheckAllPaused();
    bool CheckAllZip();
    bool JustMove(double dx, double dy);
    void CheckMovingStuff();
    bool CheckAllAutos(bool grounded);
    void addAutoRL(double rl);

    // ---- Walls and ceilings (walls.cpp) ----
    bool CheckWalls(double rl, double dy);
    bool CheckBallWalls();
    bool CheckGroundWalls(bool grounded);
    bool CheckHeadWalls();
    bool CheckHead() const;

    // ---- Ground (ground.cpp) and the one-way layer (one_way.cpp) ----
    bool CheckThoseGrounds();
    bool CheckGroundGroundSimple();
    bool CheckGroundGroundChar();
    bool CheckGroundAir();
    bool CheckGroundPlatforms(bool grounded);
    bool engageGroundPlatforms() const;
    bool groundPlatsAll(double px, double py, double footOffset) const;
    std::optional<double> findPlatPoint(double px, double py) const;  // how far below the point the surface is

    // ---- Measuring a surface (surface_finder.cpp) and landing on it (landing.cpp) ----
    bool getGroundRot(bool staysOnGround, bool applyMovingGround);
    bool landAngleStuff();
    bool cheapLandAngleStuff(bool grounded = false);
    void measureAgainstTempWall();  // ax, ay, aRL and aUD against the candidate contact
    void acceptTempWall();          // the candidate becomes the contact

    // ---- Spring variants (spring.cpp) ----
    void standardSpringBounce();
    void standardIdleBounce();
    void bossHeadSpringBounce();
    void standardIdleMoveBounce();
    void standardMoveSpringBounce();
    void stompedMoveSpringBounce();
    void wholeMoveSpringBounce();

    // ---- Bodies as balls (balls.cpp) ----
    static bool ballCollision(const collision* a, const collision* b);
    static bool solveBalls(collision* a, collision* b);
    static bool solveUneven(collision* thrown, collision* reached);
    static void InteractCollisions();
    void InteractCollision();
    static void interactRemoveFromArray(const collision* body);

    // ---- Being struck (struck.cpp) ----
    // A player at (px, py) with velocity (rl, ud) touches this ball: "Hit", "Wait" (already struck) or "nothing".
    std::string_view standardBeABall(double px, double py, double rl, double ud, Char* striker);
    // Knockback from an attack launched toward `radians`; gives the launch speed.
    double getAttackedShared(double attackerX, double attackerY, double radians, collision* attacker,
                             std::string_view attackName, double attackPower);
};

inline void BodyStep::operator()() const {
    if (step_) (body_->*step_)();
}

}  // namespace inkstride
