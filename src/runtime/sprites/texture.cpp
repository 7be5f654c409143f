/*
 * Keeps a texture as a rectangle of a shared bitmap, with an origin and a scale. fromBitmap() and
 * empty() go through adopt(), while region(), trimmed() and inRow() return altered copies over the
 * same pixels. replacePixels() and draw() write to the bitmap itself, and regionToUnits() ties a
 * region's pixels to an image's units.
 */
#include "runtime/sprites/texture.h"

#include "runtime/core/signal.h"
#include "runtime/sprites/image.h"

namespace inkstride::gpu {

Texture Texture::fromBitmap(const Bitmap& bitmap, double scale, TextureFormat format,
                            std::function<void()> onUploaded) {
    return adopt(bitmap.cropped(bitmap.rect()), scale, format, std::move(onUploaded));
}

Texture Texture::adopt(Bitmap* bitmap, double scale, TextureFormat format, std::function<void()> onUploaded) {
    Texture texture;
    texture.bitmap_ = bitmap;
    texture.pixels_ = bitmap->rect();
    texture.scale_ = scale;
    texture.format_ = format;
    if (onUploaded) postCall(std::move(onUploaded));
    return texture;
}

Texture Texture::empty(double width, double height, double scale) {
    return adopt(make<Bitmap>(toInt(std::ceil(width * scale)), toInt(std::ceil(height * scale))), scale);
}

Texture Texture::region(const PixelRect& pixels, Point origin) const {
    Texture part = *this;
    // `pixels` counts from this region's corner, not the bitmap's: with pixels_.x at 100 and a
    // width of 50, asking for x 40 and width 20 gives 140 to 160, cut to 150 below.
    part.pixels_ = PixelRect{pixels_.x + pixels.x, pixels_.y + pixels.y, pixels.width, pixels.height};
    part.pixels_ = part.pixels_.intersection(pixels_);
    part.origin_ = origin;
    part.inAtlas_ = bitmap_ && part.pixels_ != bitmap_->rect();
    return part;
}

Texture Texture::trimmed(const PixelRect& pixels) const {
    // The negated corner as origin keeps the part in place: for a corner at x 10, bounds() begins
    // at 10 / scale.
    Texture part = region(pixels, {static_cast<double>(-pixels.x), static_cast<double>(-pixels.y)});
    part.inAtlas_ = false;
    return part;
}

Texture Texture::inRow(const PixelRect& row) const {
    Texture part = *this;
    if (inAtlas_) part.row_ = row.united(pixels_).intersection(bitmap_->rect());
    return part;
}

void Texture::replacePixels(const Bitmap& bitmap) {
    if (!bitmap_) return;
    // Cleared only beside and below where the new pixels reach: a fresh page is written once, not twice.
    const PixelRect fitting = bitmap.rect().intersection({0, 0, pixels_.width, pixels_.height});
    // For a region of 100 by 80 and new pixels of 60 by 50, this strip is 40 by 80 and the one
    // below is 60 by 30, without overlap.
    const PixelRect beside{pixels_.x + fitting.width, pixels_.y, pixels_.width - fitting.width, pixels_.height};
    const PixelRect below{pixels_.x, pixels_.y + fitting.height, fitting.width, pixels_.height - fitting.height};
    if (!beside.empty()) bitmap_->fillRect(beside, 0);
    if (!below.empty()) bitmap_->fillRect(below, 0);
    bitmap_->copyPixels(bitmap, fitting, pixels_.x, pixels_.y);
}

// Drawn in main memory like every other change to a texture, so it outlasts the graphics context.
void Texture::draw(const Image& image, const Matrix& transform) {
    const Texture& stamp = image.texture;
    if (!bitmap_ || !stamp) return;
    // The order matters: the stamp's pixels become its units, pass the pivot and `transform`, then
    // turn into pixels of this region and last of the whole bitmap.
    const Matrix stampToPixels = stamp.regionToUnits()
                                     .then(Matrix::translation(-image.pivotX, -image.pivotY))
                                     .then(transform)
                                     .then(regionToUnits().inverted())
                                     .then(Matrix::translation(pixels_.x, pixels_.y));
    bitmap_->draw(*stamp.bitmap_->cropped(stamp.pixels_), stampToPixels, image.colorWithAlpha(image.alpha));
}

void Texture::draw(const Image& image) {
    // Adding the pivot first cancels its removal in the other draw(), so image.transform() alone
    // places the image.
    draw(image, Matrix::translation(image.pivotX, image.pivotY).then(image.transform()));
}

Matrix Texture::regionToUnits() const {
    return {1 / scale_, 0, 0, 1 / scale_, -origin_.x / scale_, -origin_.y / scale_};
}

Rect Texture::bounds() const {
    return {-origin_.x / scale_, -origin_.y / scale_, width(), height()};
}

}  // namespace inkstride::gpu
