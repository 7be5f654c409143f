#pragma once

#include "enemies/baddies.h"

namespace inkstride {

class boss1Hand;

// The cave giant: a head behind the play rail that fights with two hands. The head itself neither hurts nor can be
// hurt; the fight ends when a pillar falls on it (ChangeFrame("Smashed")). The arena is laid out round the origin.
class Boss1 : public Baddies {
public:
    explicit Boss1(Placement& record);

    int bodyCacheN = 0;  // the index of its body sprite
    Handle<boss1Hand> handR, handL;

    bool hasHands() const { return handL && handR; }  // false until it has emerged
    void resetHands();                                // the pillar has been broken
    std::array<boss1Hand*, 2> hands() const { return {handL, handR}; }

    bool currentGetAttacked(const Attack&) override { return false; }

private:
    struct Eye {
        int x = 0, y = 0;
    };

    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void EmergeEnterFrame();
    void IdleEnterFrame();
    void SwipeEnterFrame();
    void PoundEnterFrame();
    void HurtEnterFrame();
    void SmashedEnterFrame();

    void finishEmerging();
    void startSmashed();
    void shrink();
    void openArena();
    std::string_view boss1HitChar(Char& hero);
    void moveEyes(double towardX, double towardY);
    void placeEyes();
    void keepSquash();

    int bossTimer = 0;  // ticks of fighting
    int handB = 0;      // ticks to the next splash while it shrinks
    int handRCacheN = 0, handLCacheN = 0;
    int targetX = 0, targetY = 0;  // where the hero was last seen close by
    Eye eyeL, eyeR;
};

}  // namespace inkstride
