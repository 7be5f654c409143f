#pragma once

#include <string>
#include <utility>

#include "runtime/core/object.h"
#include "runtime/core/value.h"

namespace inkstride {

class Clip;

// A placed object's record: the pose of its placer and every property set on it. The level keeps its records for
// quick resets; code that spawns an object makes one: make<Placement>(Record{{"x", x}, {"y", y}, {"onRail", 0}}).
class Placement : public Object, public Record {
public:
    Placement() = default;
    explicit Placement(Record properties) : Record(std::move(properties)) {}

    std::string ItIs() const { return text("ItIs"); }
    double x() const { return number("x", 0); }
    double y() const { return number("y", 0); }
    double rotation() const { return number("rotation", 0); }
    double scaleX() const { return number("scaleX", 1); }
    double scaleY() const { return number("scaleY", 1); }
    int onRail() const { return integer("onRail"); }

    Ref<Clip> placerArt;     // the placer itself, when it asks for `usePlacerArt`
    Handle<Object> spawner;  // the Spawner that a creature reports to when it is removed
};

}  // namespace inkstride
