// The fields of an enemy that a placed record can preset by name. Each kind then sets its own values over them.
#include "enemies/baddies.h"
#include "levels/placement.h"

namespace inkstride {

namespace {

template <class Field>
struct Preset {
    std::string_view key;
    // A pointer to member lets one loop both read the field's present value as the fallback and
    // write the result back to the same place.
    Field Baddies::*field;
};

constexpr Preset<double> kReals[] = {
    {"scaleX", &Baddies::scaleX},
    {"scaleY", &Baddies::scaleY},
    {"alpha", &Baddies::alpha},
    {"scale", &Baddies::scale},
    {"moveRL", &Baddies::moveRL},
    {"moveUD", &Baddies::moveUD},
    {"fakeRL", &Baddies::fakeRL},
    {"fakeUD", &Baddies::fakeUD},
    {"rotter", &Baddies::rotter},
    {"maxRL", &Baddies::maxRL},
    {"wallRot", &Baddies::wallRot},
    {"fakeX", &Baddies::fakeX},
    {"power", &Baddies::power},
    {"bounce", &Baddies::bounce},
    {"spring", &Baddies::spring},
    {"springDecay", &Baddies::springDecay},
    {"shakeRL", &Baddies::shakeRL},
    {"rotPerc", &Baddies::rotPerc},
    {"springThresh", &Baddies::springThresh},
    {"knockback", &Baddies::knockback},
};

// A key is the name used in the record and need not match the member: "float" is a C++ keyword, so
// that key fills floating.
constexpr Preset<int> kWholeNumbers[] = {
    {"thrust", &Baddies::thrust},
    {"float", &Baddies::floating},
    {"hopRail", &Baddies::hopRail},
    {"springRot", &Baddies::springRot},
    {"tether", &Baddies::tether},
    {"hatN", &Baddies::hatN},
    {"health", &Baddies::health},
    {"healthMax", &Baddies::healthMax},
    {"mass", &Baddies::mass},
    {"stunMax", &Baddies::stunMax},
    {"camDistL", &Baddies::camDistL},
    {"camDistR", &Baddies::camDistR},
    {"camDistU", &Baddies::camDistU},
    {"camDistD", &Baddies::camDistD},
    {"attentionRange", &Baddies::attentionRange},
    {"retreatThresh", &Baddies::retreatThresh},
    {"attackN", &Baddies::attackN},
    {"faceN", &Baddies::faceN},
    {"tilRangeCheck", &Baddies::tilRangeCheck},
    {"springy", &Baddies::springy},
    {"bounceThresh", &Baddies::bounceThresh},
};

// These fields are unsigned, so they have a table of their own and presetFields can clamp them
// before storing.
constexpr Preset<unsigned> kCounters[] = {
    {"downTime", &Baddies::downTime},
    {"hitPause", &Baddies::hitPause},
    {"stunN", &Baddies::stunN},
    {"launchThresh", &Baddies::launchThresh},
};

constexpr Preset<bool> kFlags[] = {
    {"forceStill", &Baddies::forceStill},   {"canBall", &Baddies::canBall},     {"canGetShot", &Baddies::canGetShot},
    {"backEffect", &Baddies::backEffect},   {"forceJump", &Baddies::forceJump}, {"resetOnFall", &Baddies::resetOnFall},
    {"grounded", &Baddies::grounded},       {"insomnia", &Baddies::insomnia},   {"autopilot", &Baddies::autopilot},
    {"temporary", &Baddies::temporary},     {"freeze", &Baddies::freeze},       {"inPlay", &Baddies::inPlay},
    {"canBowlOver", &Baddies::canBowlOver}, {"visible", &Baddies::visible},     {"explode", &Baddies::explode},
};

}  // namespace

// Each lookup passes the field's current value as the fallback, so a key absent from the record
// leaves the field as it was. Constructors call this before their own assignments, and the later
// write wins: a Ninja starts with 60 health even if its record says 200, while a Spider's hatN
// comes through because its constructor reads it afterwards. No key appears in two tables, so the
// order of the loops does not matter.
void Baddies::presetFields(const Placement& record) {
    ItIs = record.ItIs();
    for (const auto& [key, field] : kReals) this->*field = record.number(key, this->*field);
    for (const auto& [key, field] : kWholeNumbers) this->*field = record.integer(key, this->*field);
    // The lookup works in signed integers, so a negative entry is still visible here. A record's
    // -5 becomes 0, where a direct conversion to unsigned would wrap to a huge count.
    for (const auto& [key, field] : kCounters) this->*field = std::max(0, record.integer(key, this->*field));
    for (const auto& [key, field] : kFlags) this->*field = record.flag(key, this->*field);
}

}  // namespace inkstride
