#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objects/attackable.h"
#include "runtime/core/object.h"

namespace inkstride {

class Char;
class Clip;
class collision;
class FamilySprite;
class Placement;

// A block: a solid, axis-aligned box centred on (x, y). `Status` is "Push", "Rock", "Mushy", "Breakable" or "Gate".
class aWall : public Object, public Attackable {
public:
    enum class Contact { nothing, ground, wall, ledgeHang };

    explicit aWall(Placement& record);
    ~aWall() override;

    static inline std::vector<Ref<aWall>> WallArray;
    static inline std::vector<Handle<aWall>> breakableArray;
    static inline std::vector<Handle<aWall>> outlineArray;   // outline blocks not revealed yet
    static inline std::vector<Handle<aWall>> RelevantArray;  // those near the camera
    static inline bool messageOutline = true;                // no outline block has been revealed yet

    // ---- What it is ----
    std::string Status;
    int ID = 0;  // look and material
    int onRail = 0;
    double x = 0, y = 0;
    int wallX = 0, wallY = 0;       // home
    double isWide = 0, isTall = 0;  // half sizes
    double scalex = 1, scaley = 1;
    double maxScaleX = 1, maxScaleY = 1;  // scales at rest
    bool hurt = false;
    bool Outline = false;
    int removeID = -1;  // group for clearByID
    int pair = 0;       // gate number
    int pairID = -1;    // push blocks of one group move together
    std::vector<Handle<aWall>> blockBuddies;
    std::vector<Handle<collision>> CharsOn;  // riders of this step

    // ---- Motion ----
    double moveRL = 0, moveUD = 0;    // world velocity
    double fakeX = 0, fakeRL = 0;     // position and speed along the travel line
    double moveRot = 0;               // direction of the travel line, in degrees
    int dir = 0;                      // the way a "Rock" block is headed
    int Pause = 0, maxPause = 0;      // steps of rest at each end of its swing
    int Cruise = 0;                   // half length of its stretch at constant speed
    double maxDist = 0;               // how far a "Push" block may travel
    double springyY = 300;            // softness of a "Rock" block's turn, stiffness of a "Mushy" one
    double springTall = 0;            // half height at rest
    double springX = 0, springY = 0;  // velocity of the pieces; springY is also the squash speed

    // ---- Being struck ----
    double shakeRL = 0;   // not 0 once the block is about to break
    double downTime = 0;  // the block is not solid while this is above 0
    int health = -20;
    bool backEffect = true;
    bool inky = false;
    Handle<Char> fromChar;

    // ---- The registry (a_wall.cpp) ----
    static void pairBlocks();
    static void clearAllWalls();
    static void clearAllOns();
    static void aWallOnClear(collision* body);
    static void CheckWalls(collision* body);
    static void WallEnterFrames();
    static void fillRelevant();
    static void checkRelevant(int cameraX, int cameraY, int halfWidth, int halfHeight);
    static bool quickCheckWalls(double px, double py, int halfWidth, int rail);
    static void clearByID(int group);
    static aWall* findByType(std::string_view status);
    static void findInkBreak(int gate);
    void removeWall();
    const std::string& getStatus() const { return Status; }
    int stampFrame() const { return stampFrame_; }

    // ---- Contact (a_wall_contact.cpp) ----
    static bool WallCollision(double px, double py, double rl, double ud, collision* body, bool grounded);

    // ---- Outlines, attacks and breaking (a_wall_breaking.cpp) ----
    static double findClosestCast(double px, double py, double radians, int rail);
    static bool checkOutlines(double px, double py, double halfWidth, double halfHeight, int rail);
    static bool checkBreakables(Char* hero);
    static bool checkAttackFromBad(double px, double py, double reach, double halfHeight, double facing, double knock);
    AttackTarget target() const override;
    bool currentGetAttacked(const Attack& attack) override;
    void inkGateBreak();

private:
    static constexpr double kHalfStamp = 50;  // a block of scale 1 is 100 by 100
    static constexpr int kInkID = 2;          // the material whose pieces may come to life

    // Frames of "aWallStamp". Breakable blocks use those from 1, by ID.
    enum StampFrame {
        kOutlineFrame = 9,
        kTouchedOutlineFrame = 10,
        kGateFrame = 11,
        kFirstPlainFrame = 12,
        kRevealedFrame = 14,
        kMushyFrame = 15,
        kBonusMushyFrame = 17,
        kHiddenFrame = 18,
        kFirstLabelledFrame = 19,
    };

    bool isRemoved() const { return !pressBlock; }
    bool overlaps(double px, double py, double halfWidth, double halfHeight) const;
    void lendVelocity(collision* body) const;
    void readMotion(const Placement& record);
    void makeStamp(bool behind);
    void placeStamp();
    void showFrame(int frame);
    void releaseStamp();
    void pairBlock();
    int chooseFrame() const;
    void step();
    void move();
    void takeRider(collision* body);
    void moveCharsOnPre(collision* body) const;
    void moveCharsOnPost(collision* body) const;

    // `floor` is the block that the body already stands on in this pass, if any.
    Contact wallCheckCollision(collision* body, bool grounded, const aWall* floor);
    Contact meetBox(collision* body, bool grounded, const aWall* floor);
    bool meetTop(collision* body, bool grounded);
    void meetUnderside(collision* body);
    bool meetSide(collision* body, const aWall* floor);
    void showHeadBump(collision* body) const;
    bool offerLedge(collision* body, double px, double py);
    bool standOn(collision* body, double ud, bool grounded);
    void leanOn(collision* body, double py);

    void chooseMotion();
    void PushEnterFrame();
    bool reboundFromWall(int side);
    void pushedBy(collision* body);
    void RockEnterFrame();
    void MushyEnterFrame();
    void squash(double ticks);
    void BreakableEnterFrame();

    void checkOutline();
    void splat(double size) const;
    void checkBallBreak(double rl, double ud, collision* body);
    void shatter();
    void spawnAllShrapnel(double rl, double ud, int material);
    void spawnShrapnel(int column, int row, double rl, double ud, int material);
    void spawnInkling(double px, double py, double rl, double ud);

    void (aWall::*MoveEnterFrame)() = nullptr;
    Handle<Clip> walls_;
    Ref<FamilySprite> pressBlock;  // null once the block is removed
    int stampFrame_ = 1;
    std::string smokeLabel;
    bool hide = false;
    bool fromTemp = false;
};

}  // namespace inkstride
