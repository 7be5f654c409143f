#pragma once

#include <string_view>

namespace inkstride {

class Char;

// One swing of the hero's pencil, as offered to a target.
struct Attack {
    double x = 0;  // where the attacker is
    double y = 0;
    double angle = 0;  // of the knock-back: radians clockwise from straight up
    Char* attacker = nullptr;
    std::string_view move;
    double charge = 0;  // the strength of the move
    double power = 1;   // the attacker's multiplier from upgrades
};

// What the hero needs to know to test her weapon against a target and to show the hit.
struct AttackTarget {
    double x = 0;
    double y = 0;
    double isWide = 0;
    double isTall = 0;
    int health = 0;
    bool backEffect = false;
    bool inky = false;
};

class Attackable {
public:
    virtual AttackTarget target() const = 0;
    // True when the hit counts.
    virtual bool currentGetAttacked(const Attack& /*attack*/) { return false; }
    virtual double smashKnockback(double charge) const { return charge; }

protected:
    ~Attackable() = default;
};

}  // namespace inkstride
