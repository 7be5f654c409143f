#pragma once

#include <string_view>

#include "runtime/display/clip.h"

namespace inkstride {

// The airship's art, driven by its platform. The pods "ink0" to "ink3" keep `RedHurt` and `disabled` in their props.
class shipInteract : public Clip {
public:
    shipInteract();

    void captSteer();
    // Shows the tentacles' attack at this tick of the flight. Answers "d" as they seize the ship, "e" once the pods
    // have settled on it, and otherwise "".
    std::string_view tentacleAttack(double tick);

private:
    void growPods();
};

}  // namespace inkstride
