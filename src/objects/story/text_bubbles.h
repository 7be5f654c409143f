#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// A run of dialogue pages. Characters and trigger boxes open it; all bubbles share one texture.
class textBubbles : public staticInteractObjects {
public:
    explicit textBubbles(Placement& placement);

    static inline int outID = -1;  // the bubble that is open
    bool out = false;

    // Called on every contact with a talk zone. True when this press turned a page.
    bool popupText(bool advancePressed);
    void setupLanguage();

    static bool setupTextBubble();  // false when the texture cannot be made yet
    static void addTextBubble();
    static void removeTextBubble();
    static void spawnTextStamp();
    static void setConstrained(bool constrained);
    static void rebaseTextBubble();
};

}  // namespace inkstride
