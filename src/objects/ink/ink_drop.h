#pragma once

#include "objects/gpu_interact.h"

namespace inkstride {

// A drop that falls onto a fixed line, hurts a hero on its way, splashes and tells its maker.
class inkDropGpu : public GpuInteract {
public:
    explicit inkDropGpu(std::string_view kind);

    // A drop at the maker's x, which will land at `landY`.
    static inkDropGpu& release(GpuInteract& maker, double startY, int landY, double scale);

    void reset() override;
    bool interactsEnterFrame() override;
    bool halfEnterFrame() override;
    bool hitChar(const Contact& contact, Char& hero) override;

private:
    void land();
    void fall();

    int groundY = 0;
    Handle<GpuInteract> spawner;
};

// Hurts a hero who is not blinking, and knocks her away from the drip at `fromX`.
void dripOn(Char& hero, double damage, double fromX);

// Drips are so regular that they are heard only near the camera.
void playDripSound(const GpuInteract& source, std::string_view sound, double volume);

}  // namespace inkstride
