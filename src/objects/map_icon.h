#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// Hops for attention once the world map is unlocked, and leads there when touched.
class MapIcon : public staticInteractObjects {
public:
    explicit MapIcon(Placement& placement);

    bool getDisabled() const { return disabled; }  // not switched on yet, or used
    void patch();                                  // switches it on

    void hitChar(const Contact& contact, Char& hero) override;
    bool InteractEnterFrame() override;

private:
    void hop();
    void springAway();

    bool disabled = true;
    double spring = 0;
    int b = 120;      // counts down through the hop's cycle
    int select = -1;  // the map node to open on
};

}  // namespace inkstride
