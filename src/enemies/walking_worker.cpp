/*
 * Moves an invisible body back and forth around its starting point and draws it through a
 * temporary sprite. The sprite is known by its index, so each turn and each step has to be passed
 * on to it.
 */
#include "enemies/walking_worker.h"

#include "gpu/gpu_temporary.h"
#include "levels/placement.h"

namespace inkstride {

WalkingWorker::WalkingWorker(Placement& record) : InteractObjects(record.onRail()) {
    constexpr int kBlurredRail = 4;
    ItIs = "WalkingWorker";
    becomeInstanceOf(ItIs);  // only to be measured
    moveTo(record.x(), record.y());
    originX = x;
    scaleX = record.scaleX();
    isTall = 20;
    isWide = toInt(width() / 2);
    makeBouncy(8, 5);
    rotPerc = 0;
    Status = "Walk";
    // Takes its sign from scaleX, so pace and facing agree and must be flipped together.
    fakeRL = 2 * scaleX;
    tempN = GpuTemporary::Spawn(onRail == kBlurredRail ? "BlurWalkingWorker" : "WalkingWorker", x, y, 0, scaleX, onRail,
                                true);
}

void WalkingWorker::InteractEnterFrame() {
    constexpr double kBeat = 200;
    // Tests the coming position, not the present one: 199 from the start with moveRL 2 gives 201,
    // and he turns.
    if (std::abs(x + moveRL - originX) > kBeat) {
        fakeRL = -fakeRL;
        scaleX = -scaleX;
        GpuTemporary::setScales(tempN, scaleX, scaleY);
    }
    if (!onGround) y += 1;
    GpuTemporary::placeTemp(tempN, x, y, rotation.radians());
}

}  // namespace inkstride
