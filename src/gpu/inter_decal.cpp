/*
 * Places a menu decoration and shows the look its record names; the start-or-continue part stays
 * on frame 1 while W1RContProg is 0, and the soundtrack button starts hidden.
 */
#include "gpu/inter_decal.h"

#include "gpu/backgrounds.h"
#include "levels/placement.h"
#include "shell/main.h"

namespace inkstride {

InterDecal::InterDecal(const Placement& record) : Clip("InterDecal") {
    moveTo(record.x(), record.y());
    Backgrounds::addTo(0, this);
    theThing = this;

    const std::string look = record.text("reallyIs");
    gotoLabel(look);
    if (look == "startContinue") part("startorcontinue").gotoFrame(Main::localSettings.W1RContProg == 0 ? 1 : 2);
    if (look == "soundtrackbutton") {
        name = "soundtrack";
        visible = false;
    }
}

}  // namespace inkstride
