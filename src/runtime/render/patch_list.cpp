#include "runtime/render/patch_list.h"

#include <algorithm>

namespace inkstride::render {
namespace {

// Only art sheared almost flat shows more pages than this at once.
constexpr double kMostPagesInView = 4096;

// The pixels whose centres lie in `rect`. Rectangles that share an edge share no pixel and leave none out.
PixelRect pixelsIn(const Rect& rect) {
    // Off the half, so that an edge which lies on pixel centres rounds the same way from both sides.
    const auto snap = [](double edge) { return toInt(std::floor(edge + 0.49931)); };
    const int left = snap(rect.x);
    const int top = snap(rect.y);
    return {left, top, snap(rect.right()) - left, snap(rect.bottom()) - top};
}

std::vector<PixelRect> pagesUnder(const Rect& shown, const PixelRect& extent) {
    constexpr int kSide = PageCache::kPageSide;
    std::vector<PixelRect> pages;
    if (shown.empty() || (shown.width / kSide + 1) * (shown.height / kSide + 1) > kMostPagesInView) return pages;
    for (int y = toInt(shown.y / kSide) * kSide; y < shown.bottom(); y += kSide) {
        for (int x = toInt(shown.x / kSide) * kSide; x < shown.right(); x += kSide) {
            const PixelRect page = PixelRect{x, y, kSide, kSide}.intersection(extent);
            if (!page.empty()) pages.push_back(page);
        }
    }
    return pages;
}

}  // namespace

PatchList::PatchList(const Target& target)
    : target_(toRect({0, 0, target.width, target.height})), occlusion_(target.width, target.height) {}

bool PatchList::hides(const Rect& area) const {
    return occlusion_.hides(pixelsIn(area.grown(1).intersection(target_)));
}

void PatchList::add(const Picture& picture, const ColorTransform& color) {
    const Matrix& toTarget = picture.pixelsToTarget;
    const Rect shown = toTarget.inverted().apply(target_).intersection(toRect(picture.extent));

    std::vector<PixelRect> opaqueAreas;
    for (const PixelRect& area : pagesUnder(shown, picture.extent)) {
        if (hides(toTarget.apply(toRect(area)))) continue;
        const Page& page = picture.findPage(area);
        if (!page.texture) continue;
        const Patch whole{page.texture.get(),
                          page.texelsToPixels.inverted().apply(toRect(area)),
                          page.texelsToPixels.then(toTarget),
                          color,
                          Blend::Over,
                          picture.smooth};
        // Turned blocks could leave cracks between them, so a turned page is drawn in one piece.
        if (whole.isUpright()) {
            addUpright(page, whole, opaqueAreas);
        } else {
            add(whole);
        }
    }
    occlusion_.cover(opaqueAreas);
}

void PatchList::addUpright(const Page& page, Patch patch, std::vector<PixelRect>& opaqueAreas) {
    const Matrix targetToTexels = patch.texelsToTarget.inverted();
    const bool fullyShown = opacityOf(patch.color) == 1;
    for (const Block& block : page.blocks) {
        const PixelRect pixels = pixelsIn(patch.texelsToTarget.apply(toRect(block.area)).intersection(target_));
        const bool opaque = block.opaque && fullyShown;
        if (opaque) opaqueAreas.push_back(pixels);
        patch.blend = opaque ? Blend::Replace : Blend::Over;
        for (const PixelRect& part : occlusion_.unhiddenParts(pixels)) {
            patch.texels = targetToTexels.apply(toRect(part));
            add(patch);
        }
    }
}

std::vector<Patch> PatchList::takeBackToFront() {
    std::reverse(patches_.begin(), patches_.end());
    return std::move(patches_);
}

}  // namespace inkstride::render
