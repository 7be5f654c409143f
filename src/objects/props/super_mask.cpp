#include <cmath>

#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kSwitchBackBand = 30;

// A region in which the GPU draws the hero, so that scenery can pass in front of her.
class superMask : public staticInteractObjects {
public:
    explicit superMask(Placement& placement)
        : staticInteractObjects(
              movedToRail(placedWithBox(placement, "superMask", {}, toInt(placement.scaleX() * 50 + 50),
                                        toInt(placement.scaleY() * 50 + 60)),
                          0)) {}

    void hitChar(const Contact& at, Char& hero) override {
        hero.toggleForceBitmap(std::abs(at.x - x) <= isWide - kSwitchBackBand &&
                               std::abs(at.y - y) <= isTall - kSwitchBackBand);
    }
};

}  // namespace

staticInteractObjects* makeSuperMask(Placement& placement) {
    return make<superMask>(placement);
}

}  // namespace inkstride
