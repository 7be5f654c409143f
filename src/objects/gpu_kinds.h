// The kinds of GPU object. Most are known only to their own source file, which provides the function that makes one.
#pragma once

#include <span>
#include <string_view>

namespace inkstride {

class GpuInteract;
class Placement;

struct GpuKind {
    std::string_view name;
    GpuInteract* (*create)(std::string_view kind);
    void (*populate)(Placement& placement);  // null for a kind that levels do not place
};

std::span<const GpuKind> gpuKinds();

GpuInteract* makeSquiggleGpu(std::string_view kind);
GpuInteract* makeShadowSquiggleGpu(std::string_view kind);
GpuInteract* makeSquigglePopGpu(std::string_view kind);
GpuInteract* makeGrassPopGpu(std::string_view kind);
GpuInteract* makeLooseSquiggleGpu(std::string_view kind);
GpuInteract* makePaySquiggleGpu(std::string_view kind);
GpuInteract* makePortalBoxGpu(std::string_view kind);
GpuInteract* makePortalTearGpu(std::string_view kind);
GpuInteract* makeSlidePoleGpu(std::string_view kind);
GpuInteract* makePirateTokenGpu(std::string_view kind);
GpuInteract* makeFadeInHelpGpu(std::string_view kind);
GpuInteract* makeScratchGpu(std::string_view kind);
GpuInteract* makeAScratchGpu(std::string_view kind);
GpuInteract* makeInkShotGpu(std::string_view kind);
GpuInteract* makeInkShotBadGpu(std::string_view kind);
GpuInteract* makeInkDropGpu(std::string_view kind);
GpuInteract* makeInkDripperGpu(std::string_view kind);
GpuInteract* makeInkThrowerGpu(std::string_view kind);
GpuInteract* makeInkPipeGpu(std::string_view kind);
GpuInteract* makeInkSpoutGpu(std::string_view kind);
GpuInteract* makeBaddiePuddleGpu(std::string_view kind);

}  // namespace inkstride
