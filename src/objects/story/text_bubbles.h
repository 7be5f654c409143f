#pragma once

#include <string>

#include "objects/static_interact_objects.h"

namespace inkstride {
namespace gpu {
class Node;
}

class Placement;

// A run of dialogue pages. Characters and trigger boxes open it; all bubbles share one texture, so only one is open
// at a time. Its own clip holds just the prompt that asks for the next page.
class textBubbles : public staticInteractObjects {
public:
    explicit textBubbles(Placement& placement);

    static inline int outID = -1;  // the bubble that is open
    bool out = false;
    int thisFrame = 1;  // the page

    // What a reader sees. The open bubble, or null; whether its page has all but grown and is not turning away (a chat
    // that turns its own pages goes on after she has walked off, and is read only while she is in earshot); the page
    // as drawn into the texture, and the image that shows it at the bubble's place in its GPU layer; and the bubble's
    // size once grown.
    static const textBubbles* openBubble();
    bool pageStands() const { return out && b >= 0 && scale >= 0.9 && (charCollision || !automatic); }
    static const Clip* textPage();
    static const gpu::Node* textImage();
    double fullSize() const { return superScale; }

    // Called on every contact with a talk zone. True when this press turned a page.
    bool popupText(bool advancePressed);
    void setupLanguage();

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override;
    void cleanUp() override;

    // Told at the GPU's start whether it is a small one; the texture's set-up then records whether it had to be a
    // power of two a side, which it never has to be here.
    static inline bool constrained = false;
    static void setConstrained(bool small) { constrained = small; }
    static bool setupTextBubble();  // false when the texture cannot be made yet
    static void addTextBubble();
    static void removeTextBubble();
    static void spawnTextStamp();
    static void rebaseTextBubble();

private:
    bool onLastPage() const { return thisFrame == end; }
    void open();
    bool advanceText(bool pressed);
    void startTurning();
    void grow();
    void shrink();
    void waitForPress();
    void pointThePrompt();
    void fadeAway();
    void finishClosing();
    void putAway();
    void nextBitmapFrame();
    void pressBitmapFrame();
    void makeDecal(int frame);
    void doAfter();

    int start = 1;  // the first page
    int end = 1;    // and the last
    int rootb = 0;  // ticks that a page grows before it waits
    std::string after;
    bool automatic = false;  // pages turn by themselves
    bool persist = false;    // the last page stays while the player does
    bool reset = false;      // the same, and then it starts over
    Point backAndForth;      // to the other speaker
    double superScale = 1;
    Point pageScale{1, 1};  // the page's size against the texture's

    double scale = 0;
    double spring = 0;
    int b = 0;  // ticks left to grow; -1 while a page turns away
    bool advIsDown = false;
    bool charCollision = false;
    bool disable = false;
    bool doneAfter = false;
    Ref<Clip> myDecal;
};

}  // namespace inkstride
