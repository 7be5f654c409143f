#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kLongestPause = 60;

// While the front door is shut, trying it brings her call from the window: bubble 2, in front of the door.
constexpr Spot kAtTheShutDoor{-150, -300, 1, 1};
constexpr int kCallAtTheDoor = 2;
constexpr int kLeavesWithHer = 1;  // the group of what goes when she leaves the window

ScrollingObject* addOverlay(std::string_view className) {
    return GpuBackgrounds::addScrollObject(*make<Clip>(className), 0);
}

// The girl at the window of the house. She also brings the house's front and the cave's mouth.
class cutieBob : public staticInteractObjects {
public:
    explicit cutieBob(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "cutieBob", {}, 150, 0)),
          disabled(Main::world4Progress.cutieLeftWindow) {
        if (disabled) {
            if (Clip* door = Main::AllEverything->child("walls0/doorWall")) door->removeFromParent();
        } else {
            tempN = GpuTemporary::Spawn("cutieBob", x, y, 0, 1, onRail, true, kLongestPause);
            joinTicks();
            Main::stageRoot->houseFrontDoor = addOverlay("houseFrontDoor");
            buildTrigger("triggerText", kAtTheShutDoor, {{"propX", kCallAtTheDoor}, {"removeID", kLeavesWithHer}});
        }
        if (!Main::world4Progress.cutieIsGone) buildTrigger("cueCutieRun", {91.6, -349.65, 1.673065, 2.177261});
        addOverlay("houseUber");
        addOverlay("caveUber");
        Main::stageRoot->houseFront = addOverlay("houseFront");
        Main::stageRoot->houseFront->alpha = 0;
    }

    void hitChar(const Contact& contact, Char& hero) override {
        if (!disabled && contact.x < x + 50) popupText(0, hero.TalkIsDown());
    }

private:
    bool disabled;   // she has left the window
    int tempN = -1;  // her sprite at the window
};

}  // namespace

staticInteractObjects* makeCutieBob(Placement& placement) {
    return make<cutieBob>(placement);
}

void cutieBobLeaves() {
    staticInteractObjects::clearByName("cutieBob");
    staticInteractObjects::clearByID(kLeavesWithHer);
}

}  // namespace inkstride
