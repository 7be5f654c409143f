#pragma once

#include <string_view>

#include "enemies/baddies.h"

namespace inkstride {

// The last boss. It waits, shuffles in as a blob, morphs, and then picks a tactic at random after each move. Beaten,
// it tumbles, collapses, gets up, chases the hero down and throws her out of the arena, which lies round x = 0.
//
// Its clip has a frame for each state, and each of those frames holds a child `baddie` that plays the state.
class FinalBossW4 : public Baddies {
public:
    static constexpr int totalHealth = 1000;

    explicit FinalBossW4(Placement& record);

    void ChangeFrame(std::string_view state) override;
    bool currentGetAttacked(const Attack& attack) override { return FinalBossW4GetAttacked(attack); }
    bool FinalBossW4GetAttacked(const Attack& attack);
    bool Projectile(double shotX, double shotY, double shotRL) override;

    std::string_view intStatus = "creep";  // the tactic: "creep", then "approach", "jumping" or "avoid"
    bool active = false;                   // takes blows and shots: from the end of the morph to its defeat

private:
    static constexpr int kHalfWidth = 15;

    // Arrival, movement and tactics (final_boss.cpp)
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void EnterEnterFrame();
    void MorphEnterFrame();
    void IdleEnterFrame();
    void WalkEnterFrame();
    void DashEnterFrame();
    void SlideEnterFrame();
    void KnockbackEnterFrame();
    void CrouchEnterFrame();
    void JumpEnterFrame();
    void LandEnterFrame();
    void FreezeEnterFrame() {}
    void StunnedEnterFrame();

    void startEntering();
    void startLanding();
    void startMorphing();
    void endMorph();
    void chooseIntStatus();
    bool animate();  // true at the animation's last frame
    void animateLooping();
    void stop();
    void glide();
    void runUp();
    void walkTowardHero();
    void stopAtLedge();
    void faceForDash();
    void leap();
    void dropBackInWhenFallen();

    // Attacks, damage and defeat (final_boss_combat.cpp)
    void CheckBadOnBad() override;
    void PunchEnterFrame();
    void ThrowEnterFrame();
    void stunJumpEnterFrame() override;
    void DieEnterFrame();
    void ChaseEnterFrame();
    void GrabEnterFrame();

    std::string_view FinalBossW4HitChar(Char& hero);
    void punch(Char& hero);
    bool takeDamage(double damage, int blinks);  // true when that was the last of its health
    void defeat();
    void startTumble();
    void grab(Char& hero);
    void throwAway(Char& hero);

    int b = 0;                  // ticks to the tumble's next sound
    unsigned stateChanges = 0;  // tells whether an entry action moved it on to another state
    Handle<Char> held;          // the player it has grabbed
};

}  // namespace inkstride
