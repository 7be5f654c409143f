#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/attackable.h"
#include "physics/collision.h"

namespace inkstride {

class GpuSmoke;
class Placement;

namespace gpu {
class FrameClip;
}

// The base of every enemy, and of the things that share their physics: the jump pad, the balls and the bowling ball.
//
// An enemy is always in one named state (`Status`). The name picks its per-tick step from the kind's table of states,
// and also how it moves (see EveryCollision). Enemies think once per full tick and move in every step. In "Wait" an
// enemy still thinks, but it is not shown, moved, touched or aimed at.
class Baddies : public collision, public Attackable {
public:
    static constexpr int kGates = 5;
    static constexpr int kFreeRange = 10000;

    ~Baddies() override;

    // ---- Registries and drivers (registry.cpp) ----
    static inline std::vector<Ref<Baddies>> BaddieArray;         // in creation order
    static inline std::vector<Ref<Baddies>> activeBaddieArray;   // those that are not waiting; walk a copy
    static inline std::vector<Ref<Baddies>> AggressorArray;      // those that knock other enemies over
    static inline std::vector<Handle<Baddies>> killBaddies;      // removed at the end of the physics pass
    static inline std::array<unsigned, kGates> overGateCount{};  // enemies holding each ink gate shut
    static inline int CharX = 0, CharY = 0, CharRail = 0;        // player 0 at the start of this tick

    static void BaddiesCheckMoving();
    static void BaddieEnterFrames();
    static void saveWallRots();
    static void EveryCollisions();
    static void clearOverGateCount();
    static void clearAllBaddies();  // like the next, runs no kill hooks
    static void clearAllBaddiesOnRail(int rail);
    static void killAllSpiders();
    static Baddies* findByItIs(std::string_view kind);  // null when there is none

    // ---- What the hero asks (queries.cpp) ----
    struct ZipTarget {
        static constexpr int kNone = -1000;
        int dy = kNone;  // how far she must shift to pass through it
        int x = 0;
        bool found() const { return dy > kNone; }
    };

    static ZipTarget findClosest(double fromX, double fromY, double direction, int rail, double halfHeight, int reach);
    static double findClosestCast(double fromX, double fromY, double aim, int rail);  // 0 is down, -pi/2 is right
    static bool checkGonnaStomps(double atX, double atY, double halfWidth, int rail, int ticksToLanding, Char* hero);

    // ---- What a stomping hero reads ----
    int thrust = 16;                       // her launch speed
    int floating = 0;                      // her ticks of float
    int hopRail = -1;                      // the rail she is thrown to
    int springRot = 0;                     // the angle a jump pad launches her at
    bool forceStill = false;               // she loses her sideways speed
    std::vector<Handle<Char>> stompingOn;  // the players on a jump pad; each takes herself off

    // ---- Temperament; a placed record may preset any of these ----
    bool canBall = true;     // aggressors can knock it over
    bool canGetShot = true;  // ink shots affect it
    bool backEffect = true;  // picks the hero's impact effect
    bool forceJump = false;  // a zip through it always ends in a jump
    bool resetOnFall = false;
    bool grounded = false;    // heavy: a strong blow makes the hero recoil
    bool insomnia = false;    // never goes back to waiting
    bool autopilot = false;   // walks without waiting for the hero
    bool temporary = false;   // goes for good when its life span ends
    bool freeze = false;      // stands still until something hits it
    int tether = kFreeRange;  // how far it strays from originX
    int attentionRange = 0;
    int retreatThresh = 0;  // it retreats below this health
    double knockback = 1;   // how far each kind's own blows throw
    int hatN = 0;           // 0 is none

    // ---- Running state ----
    int CharDistX = 0;  // CharX - x
    int attackN = 0;    // each kind counts its attacks in its own way
    int faceN = 0;
    int ledgeTimer = 0;             // ticks since it last turned
    int tilRangeCheck = 0;          // ticks until it next checks whether it is in view
    bool inPlay = true;             // a ball that has been struck and may score
    bool explode = false;           // bursts when its hit pause ends
    Handle<collision> lastStomped;  // who last stomped or hit it

    // ---- States and the body (baddies.cpp) ----
    bool hasSmoke = false;  // drawn by a GPU sprite

    virtual void ChangeFrame(std::string_view state);
    virtual void resetBad() {}
    Clip& baddie() const { return part("baddie"); }  // the animated body of a kind drawn as vectors
    void placeSmoke();
    void remove();  // queues it on killBaddies

    // ---- Movement (movement.cpp) ----
    bool checkAfterMove() override;

    // ---- Meeting the hero (contact.cpp) ----
    // Expects this enemy's offset in her `ax` and `ay`. Answers "Hit", "Stomped", "Attack", "Wait", "Boss",
    // "nothing" or no word at all.
    std::string_view baddieHitChar(Char* hero);

    // ---- Being hurt (damage.cpp) ----
    bool currentGetAttacked(const Attack& attack) override { return standardGetAttacked(attack); }
    bool standardGetAttacked(const Attack& attack);
    AttackTarget target() const override;
    using collision::smashKnockback;
    virtual bool hurtBaddie(double damage, double hatRL = 0, double hatUD = 0);  // true when this killed it
    virtual bool Projectile(double shotX, double shotY, double shotRL);          // true when the ink shot hit
    void dropDead();  // takes all its health, without counting as a kill
    virtual bool wearHat(int /*hat*/) { return false; }
    virtual void loseHat(double /*hatRL*/, double /*hatUD*/) {}
    void addToFollow(unsigned ticks, double fromX = -10000, double fromY = -10000) override;
    void removeFromFollow();
    // The frame of its body sprite on which each state of its kind's table begins, for the states that pick one. The
    // art labels each of these frames with the state's name.
    std::vector<std::pair<std::string_view, int>> firstSpriteFrames() const;

protected:
    using Step = void (Baddies::*)();

    static constexpr int kRangeCheckTicks = 100;
    static constexpr int kSmugFace = 2;             // the faceN of an enemy that has got the better of the hero
    static constexpr double kEnemyGravity = 1;      // what most kinds add to their falling speed each tick
    static constexpr double kKnockedGravity = 1.5;  // an enemy knocked flying, stunned, comes down sooner

    // One row of a kind's table of states.
    struct State {
        static constexpr int kSameFrames = -2;

        template <class Kind>
        State(std::string_view stateName, void (Kind::*stateStep)(), int offset = kSameFrames)
            : name(stateName), step(static_cast<Step>(stateStep)), frameOffset(offset) {}

        std::string_view name;
        Step step;
        int frameOffset;  // the sprite frame before the state's first
    };

    // What a touch by the hero means: a member of the enemy's own class, or nullptr for a touch without effect.
    class ContactRule {
    public:
        template <class Kind>
        ContactRule& operator=(std::string_view (Kind::*rule)(Char&)) {
            rule_ = static_cast<std::string_view (Baddies::*)(Char&)>(rule);
            return *this;
        }
        ContactRule& operator=(std::nullptr_t) {
            rule_ = nullptr;
            return *this;
        }
        std::string_view operator()(Baddies& enemy, Char& hero) const { return rule_ ? (enemy.*rule_)(hero) : ""; }

    private:
        std::string_view (Baddies::*rule_)(Char&) = nullptr;
    };

    // What happens when it is removed in play; only the first that is set takes effect, even a spawner that has
    // gone by then.
    struct KillHooks {
        Handle<Object> spawner;
        int gateID = -1;
        std::string onKilled;
        bool hasSpawner = false;  // armed from the spawner given
    };

    Baddies(int halfWidth, int halfHeight, int rail);

    // ---- Setting up (baddies.cpp, presets.cpp) ----
    void armKillHooks(KillHooks hooks);
    void presetFields(const Placement& record);  // a property named like a field sets that field
    void takePose(const Placement& record);      // position, home point and angle
    void drawAsSprite(std::string_view family);
    void drawAsLevelSprite(std::string_view family);  // from the level's own atlas; kept while it waits

    // ---- States (baddies.cpp) ----
    BodyStep BaddieEnterFrame{this};

    virtual std::span<const State> states() const { return {}; }
    virtual void chooseCharInteract(std::string_view /*state*/) {}  // on entry, while `Status` is still the old state
    virtual void doEnterFrames();
    virtual void cleanUp();
    static bool groundStatus(std::string_view state);
    bool activate();  // false when it was active already
    void resetOrRemove();
    void wakeFrozen();
    void doNothing() {}
    void sleepWhenOutOfView(int ticksBetweenChecks = kRangeCheckTicks);
    void sound(std::string_view group, double volume = 1) const;

    // ---- The body sprite (baddies.cpp) ----
    int smokeFrameOffset = -1;  // -1 while the kind picks frames itself
    int baddieFrame = 1;        // counts through the state's own frames

    gpu::FrameClip* bodySprite() const;  // null while it has none
    void showBody();                     // takes a body sprite of its family unless it holds one
    void smokeSetFrame();
    void showSpriteFrame(int frame);
    void loopFrames(int first, int last);  // these two move on by a frame and show it
    void playFramesUpTo(int last);
    void setSpritePivot(double pivotY);  // 0 centres the sprite on the body; any other stands it on its feet
    void showAsVector();
    void showAnimation(std::string_view state);  // of a vector body, whose clip has a frame for each state

    // ---- Movement (movement.cpp, aggressors.cpp) ----
    virtual void changeDirection(double direction);
    virtual void CheckBadOnBad();
    void faceToward(double direction);
    void mirrorToFacing();
    bool setFacing(int direction);  // true when it hopped instead, having only just turned
    void simpleJump(double speed);
    void slopeStuff();
    bool slopeJustSteepened() const;
    void rightItselfInAir();
    void setAggressor(bool aggressor);
    int sweptWide() const { return toInt(isWide + std::abs(moveRL)); }  // half sizes, grown by a tick's travel
    int sweptTall() const { return toInt(isTall + std::abs(moveUD)); }

    // ---- Squash and stretch (movement.cpp) ----
    void squashAsIn(std::string_view state);
    void squashOnFeet();
    void resetScale(double size = 1);  // keeps the side it faces
    bool springsBack() const { return spring > 0 && springTall + spring > originalSpringTall; }

    // ---- Meeting the hero (contact.cpp) ----
    ContactRule currentHitChar;

    std::string_view standardHitChar(Char& hero);
    std::string_view inkyHitChar(Char& hero);
    std::string_view ballHitChar(Char& hero);
    virtual void gonnaStomp(Char& /*hero*/) {}  // she will land on it within a few ticks
    bool touches(const Char& hero, double extraHeight = 0) const;

    // ---- Being hurt (damage.cpp, hurt_states.cpp) ----
    int idleRedFrame = 1, jumpRedFrame = 1, hitRedFrame = 1, sinkRedFrame = 1;
    int stunFrameTotal = 2, deadFrameTotal = 2;  // those flights loop the frames below these
    bool rollsWhenStunned = false;

    void StompedEnterFrame();
    void HitEnterFrame();
    virtual void stunJumpEnterFrame();
    virtual void deadJumpEnterFrame();
    void recoilAttacker(const Attack& attack) const;
    void flinchFromShot();
    void smokeTrail();
    void skidDust();
    void puffFromFeet(double radians);
    void splat(double size, double rl, double ud, double maxTurn = 3.14) const;
    double splatSize() const { return (scale - 0.5) * 0.4 + 0.6; }
    void hideHealthBar();

private:
    void unregister();
    void runKillHooks();
    void burst();

    void EveryCollision();
    void moveByState();
    void moveFreely(double spin);
    void movePastTerrain();
    void moveRolling();
    void moveThroughAir();
    void landOrBounce();
    void moveAlongGround();
    void turnAtObstacles();
    void JumpLand();
    void checkFallOut();
    void bowledOverBy(Baddies& aggressor);
    void hitByAggressor(Baddies& aggressor);

    void knockAway(Char& hero);
    void seeHeroVelocity(const Char& hero);  // into aRL and aUD, turned into this enemy's frame
    void launch(double speed, double degrees);
    void struckByZip(Char& hero);
    void inkStruckByZip(Char& hero);
    void struckByKick(Char& hero);
    void struckBySlide(Char& hero);
    void shovedAlong(const Char& hero);
    void struckBySkateboard(Char& hero);
    bool isStompedBy(const Char& hero) const;
    void stompedBy(Char& hero);
    void bounceOffHat(Char& hero);
    void hurtByTouch(Char& hero);

    void countHit();
    void startSmokeTrail();
    void leaveRides();
    bool keepsStateWhenHit() const;
    void restartAnimation();
    void redHurtFrame();
    void reactToShot(double push);
    void showHealth();
    void placeHealthBar();
    void becomeStunned();
    void animateStars();
    void fallWithDrag(double gravity, double drag);
    void removeWhenOffScreen();

    KillHooks killHooks_;
    unsigned stateChanges_ = 0;         // tells a state change whether another began inside it
    std::string smokeName = "nothing";  // the body's sprite family; "nothing" for a vector body
    bool hasSmokeTemp = false;          // that family is in the level's atlas
    int currentSmokeTemp = -1;
    Handle<GpuSmoke> currentSmoke;
    Handle<GpuSmoke> comaStars;
    Handle<GpuSmoke> healthBarSmoke, healthBarOutlineSmoke;
};

}  // namespace inkstride
