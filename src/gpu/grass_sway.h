#pragma once

#include <cmath>

#include "physics/collision.h"
#include "runtime/core/numbers.h"

namespace inkstride {

// The frames of grass that sways, bends away from whoever passes through it, holds the bend while touched, and
// springs back.
class GrassSway {
public:
    int frame() const { return toInt(realCurrent_); }

    // On by `step` frames; the sway and each spring back go on at the first frame.
    void step(double by) {
        realCurrent_ += by;
        if (frame() == kPastSway || frame() % kLeftward == kPastSpringBack) realCurrent_ = 1;
    }

    // A body passes through; a fast one pushes the bend on by `fastStep` frames.
    void bend(const collision& body, double fastStep) {
        const int stage = frame() % kLeftward;
        if (frame() < kBend || (stage >= kSpringBack && stage < kSettling)) {
            const bool landing = body.moveUD > kFast && std::abs(body.fakeRL) < kFast;
            realCurrent_ = landing ? kPressedDown : kBend + (body.fakeRL < 0 ? kLeftward : 0);
        } else if (stage == kHeld + 1) {
            realCurrent_ = frame() - 1;
        } else if (std::abs(body.fakeRL) > kFast && stage != kHeld) {
            step(fastStep);
        }
    }

private:
    // The frames of a bend to the right. Those of a bend to the left lie 100 further on.
    static constexpr int kPastSway = 20;
    static constexpr int kBend = 22;
    static constexpr int kPressedDown = 25;
    static constexpr int kHeld = 30;
    static constexpr int kSpringBack = 32;
    static constexpr int kSettling = 59;
    static constexpr int kPastSpringBack = 66;
    static constexpr int kLeftward = 100;
    static constexpr double kFast = 10;

    double realCurrent_ = 1;
};

}  // namespace inkstride
