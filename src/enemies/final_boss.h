#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// The last boss. It shuffles in as a blob, morphs, and then picks a tactic at random after each move. Beaten, it
// collapses, gets up, chases the hero down and throws her out of the arena, which lies round x = 0.
class FinalBossW4 : public Baddies {
public:
    explicit FinalBossW4(Placement& record);

    void resetBad() override;
    bool currentGetAttacked(const Attack& attack) override;
    bool Projectile(double shotX, double shotY, double shotRL) override;

private:
    static constexpr int totalHealth = 1000;
    static constexpr int kBeaten = -1;  // its health from its defeat on
    static constexpr int kHalfWidth = 15;

    enum class Tactic { Approach, Jumping, Avoid, Creep };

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
    void StunnedEnterFrame();

    void startEntering();
    void startLanding();
    void chooseIntStatus();
    bool animate();  // true at the animation's last frame
    void animateLooping();
    void stop();
    void glide();
    void runUp();
    void turnAndRunUp();
    void stopAtLedge();
    void faceForDash();
    void checkLeftArena();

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

    Tactic intStatus = Tactic::Creep;
    bool active = false;  // takes blows and shots: from the end of the morph to its defeat
    int b = 0;            // ticks to the tumble's next sound
    Handle<Char> held;
};

}  // namespace inkstride
