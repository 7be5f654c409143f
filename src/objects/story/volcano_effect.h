#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class WarpBox;

// The eruption. When it ends, the box that set it off starts dropping blobs.
class volcanoEffect : public staticInteractObjects {
public:
    volcanoEffect(double startX, double startY, double startScaleX, double startScaleY, WarpBox* source);

    bool InteractEnterFrame() override;

private:
    void startTheRun();

    Handle<WarpBox> from;
};

}  // namespace inkstride
