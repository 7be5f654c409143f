#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// Greets the hero after the big blob, and later teaches her the ink shot.
class Mayor : public staticInteractObjects {
public:
    explicit Mayor(Placement& placement);

    void mayorArrive();

    void hitChar(const Contact& contact, Char& hero) override;
    bool hitInk(GpuInteract& shot) override;
    bool InteractEnterFrame() override;

private:
    // Levels give the number of the state that he starts in: 0 or 10.
    enum State {
        Overhead = 0,
        Dropping,
        Greeting,
        AskingForThePen,
        AdmiringThePen,
        OpeningTheGate,
        Gone,
        OfferingALesson = 10,
        AwaitingTheButton,
        AwaitingTheShot,
        Splashed,
        SayingGoodbye,
    };

    void waitAtTheGate();
    void waitAtTheLesson();
    void appear();
    void setReach(int halfWidth);
    void meetAtTheGate(const Contact& contact, Char& hero);
    void teach(const Contact& contact, Char& hero);
    void awaitTheButton(bool listening, Char& hero);
    void awaitTheShot(Char& hero);

    int Status;
    bool disabled = false;
    bool shotHud = false;  // the touch button for the shot is shown for the lesson
};

}  // namespace inkstride
