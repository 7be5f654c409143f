#pragma once

#include <functional>
#include <vector>

#include "runtime/render/page_cache.h"
#include "runtime/render/painter.h"

namespace inkstride::render {

// Gathers the patches for one target from front to back, and leaves out what lies behind opaque art.
class PatchList {
public:
    // A picture that is stored in pages.
    struct Picture {
        PixelRect extent;
        Matrix pixelsToTarget;
        std::function<const Page&(const PixelRect& area)> findPage;
        bool smooth = true;
    };

    explicit PatchList(const Target& target);

    bool hides(const Rect& area) const;

    void add(const Patch& patch) { patches_.push_back(patch); }
    void add(const Picture& picture, const ColorTransform& color);

    std::vector<Patch> takeBackToFront();

private:
    void addUpright(const Page& page, Patch patch, std::vector<PixelRect>& opaqueAreas);

    Rect target_;
    Occlusion occlusion_;
    std::vector<Patch> patches_;
};

}  // namespace inkstride::render
