#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;
namespace gpu {
class Image;
}

// A sheet of ink that the hero can surf with the pen. It keeps her splats through a quick reset.
class inkBoard : public staticInteractObjects {
public:
    explicit inkBoard(Placement& placement);

    Ref<gpu::Image> inkBitmap;  // backed by a render texture; one pixel a unit

    void rebaseInkboard();  // draws the image afresh

    void hitChar(const Contact& contact, Char& hero) override;
    void cleanUp() override;
};

}  // namespace inkstride
