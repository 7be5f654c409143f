#pragma once

#include <functional>

#include "objects/static_interact_objects.h"

namespace inkstride {

// A run of pages that spring open and shut by themselves.
class bigSpeechBubble : public staticInteractObjects {
public:
    bigSpeechBubble(int firstPage, int lastPage, std::function<void()> whenDone = {});

    bool isOpen() const { return step == Step::Open; }  // springing open or standing, not waiting nor closing

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override { InteractEnterFrame(); }

private:
    enum class Step { Delay, Open, Closing };

    void place(int firstPage);
    void showRaceResult();
    void springToward(double size);
    void enter(Step next);
    void finishPage();

    Step step = Step::Delay;
    double b = 0;  // what is left of the delay, or of the page's life
    double lifeTime = 0;
    double spring = 0;
    int lastFrame;
    std::function<void()> callBack;
    bool inPause = true;  // it keeps its place; otherwise it follows the camera's height
};

}  // namespace inkstride
