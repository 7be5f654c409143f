// A hero on a far rail has to stand between the GPU's layers, so she hands over pictures of herself and her pencil.

#include "gpu/gpu_backgrounds.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

using Images = std::vector<Ref<gpu::Image>>;

// Around the point that each image turns about.
constexpr Rect kBodyArea = {-66.5, -70, 133, 140};
// Reaches 60 above the turning point and 20 below it, 5 to the left and 15 to the right.
constexpr Rect kPencilArea = {-5, -60, 20, 80};
constexpr double kPencilScale = 1.5;
constexpr double kHeroScale = 1.5;  // what the hero asks for when she is made

// Grows the list as needed: player 1 in an empty list makes two entries, the first null until
// player 0 is set up. A repeated call replaces the player's earlier image.
void setUpImage(Images& images, int player, const Rect& area, double scale) {
    if (player >= countOf(images)) images.resize(player + 1);
    if (images[player]) images[player]->dispose();
    auto* image = make<gpu::Image>(gpu::Texture::empty(area.width, area.height, scale));
    // The pivot is the area's corner negated, so a corner at -5, -60 gives a pivot of 5, 60 and
    // the area's origin lands on the image's x and y.
    image->pivotX = -area.x;
    image->pivotY = -area.y;
    images[player] = image;
    GpuBackgrounds::stage().addChild(image);
}

void pose(gpu::Image& image, Point at, double rotation, double scaleX, double scaleY) {
    image.x = at.x;
    image.y = at.y;
    image.rotation = rotation;
    image.scaleX = scaleX;
    image.scaleY = scaleY;
}

// Puts the node on top first, so that moving it to its final place cannot shift the index of the
// one below. With children A, B and the node, stacking above A finds index 0 and gives A, node, B.
// If the index is negative, the node stays on top.
void stackAbove(const gpu::Node* below, gpu::Node* node) {
    gpu::Stage& stage = GpuBackgrounds::stage();
    stage.addChild(node);
    if (const int index = stage.getChildIndex(below); index >= 0) stage.addChildAt(node, index + 1);
}

}  // namespace

void GpuBackgrounds::setupCharGpu(double scale, int player) {
    setUpImage(charImage, player, kBodyArea, scale);
    setUpImage(pencilImage, player, kPencilArea, kPencilScale);
}

// Both new images start empty, so the pictures have to be pressed again.
void GpuBackgrounds::rebaseCharGpu(int player) {
    setupCharGpu(kHeroScale, player);
}

void GpuBackgrounds::addCharGpu(int player) {
    stage().addChild(charImage[player]);
    stage().addChild(pencilImage[player]);
}

// The press, place and arrange calls index the list directly, so setupCharGpu() must have run for
// this player.
void GpuBackgrounds::pressCharBitmap(const Bitmap& bitmap, int player) {
    charImage[player]->texture.replacePixels(bitmap);
}

// Returns 0 when the player has no image or its texture holds no pixels.
std::uint64_t GpuBackgrounds::charBitmapVersion(int player) {
    const Bitmap* pixels = hasIndex(charImage, player) ? charImage[player]->texture.bitmap() : nullptr;
    return pixels ? pixels->version() : 0;
}

void GpuBackgrounds::pressPencilBitmap(const Bitmap& bitmap, int player) {
    pencilImage[player]->texture.replacePixels(bitmap);
}

void GpuBackgrounds::placeCharBitmap(double x, double y, double rotation, double scale, int player) {
    pose(*charImage[player], {x, y}, rotation, scale, scale);
}

void GpuBackgrounds::placePencilBitmap(double x, double y, double rotation, double scaleX, double scaleY, int player) {
    pose(*pencilImage[player], {x, y}, rotation, scaleX, scaleY);
}

void GpuBackgrounds::charVisible(bool visible, int player) {
    if (hasIndex(charImage, player)) charImage[player]->visible = visible;
}

void GpuBackgrounds::pencilVisible(bool visible, int player) {
    if (hasIndex(pencilImage, player)) pencilImage[player]->visible = visible;
}

// The body has to be stacked first, because the pencil takes its place from the body's. A rail
// with no layer leaves both on top of the stage.
void GpuBackgrounds::ArrangeBackgrounds(int rail, int player) {
    stackAbove(hasIndex(BackgroundObjArray, rail) ? BackgroundObjArray[rail].get() : nullptr, charImage[player]);
    stackAbove(charImage[player], pencilImage[player]);
    charImage[player]->tint = pencilImage[player]->tint = charColor;
}

void GpuBackgrounds::placeSlash(gpu::Node* slash) {
    stackAbove(pencilImage.empty() ? nullptr : pencilImage.front().get(), slash);
}

}  // namespace inkstride
