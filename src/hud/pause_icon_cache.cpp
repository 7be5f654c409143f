/*
 * Paints each wardrobe icon into a bitmap of its own, using one stamp and one outline clip shared
 * by all icons. createStamp must have run before the first drawing. Since the stamp is shared,
 * dressStamp sets it up afresh for each icon just before it is copied.
 */
#include "hud/pause_icon_cache.h"

#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kSide = 80;
constexpr double kHalfSide = kSide / 2.0;
constexpr double kEntryX = 900;
constexpr int kLaterRowDelay = 4;

constexpr int kPantsFrame = 1, kLockedFrame = 10, kBareHeadFrame = 11;

}  // namespace

void PauseIconCache::createStamp() {
    if (stamp) return;
    stamp = make<Clip>("customizeIcon");
    outline = make<Clip>("buttonOutline");
}

PauseIconCache::PauseIconCache(Garment garment, int item, double rowY)
    : type(garment), ID(item), picture_(make<Bitmap>(kSide, kSide)) {
    name = "customize";
    y = Main::localSettings.canColor ? rowY - 20 : rowY;
    Clip* display = addChild(make<Clip>());
    display->setBitmap(picture_);
    display->moveTo(-kHalfSide, -kHalfSide);
}

void PauseIconCache::PauseIconReset(int position, int entryBase, double rowOffset) {
    // Neighbours lie kSpacing apart: position 0 rests at 72, position 1 at 136.
    anchorX = kHalfSide + (kHalfSide + position * kSide) * kIconRatio;
    setScale(ratio());
    x = anchorX + rowOffset;
    downtime = 0;
    // Icons out of view are put in place at once and leave grabDt raised for the first one in
    // view.
    if (x < -kHalfSide || x > Main::kViewWidth + kHalfSide) return;

    if (std::exchange(grabDt, false)) firstDt = entryBase;
    x = kEntryX;
    // Delays count from the row's first visible icon: if that had entryBase 6, one with 8 waits 2
    // ticks, or 6 outside the hat row.
    downtime = entryBase + (type == Garment::Hat ? 0 : kLaterRowDelay) - firstDt;
}

void PauseIconCache::dressStamp(const Cloth& cloth) const {
    if (!unlocked && type != Garment::Color) {
        stamp->gotoFrame(kLockedFrame);
    } else if (type == Garment::Hat) {
        stamp->gotoFrame(kBareHeadFrame + ID);
    } else {
        stamp->gotoFrame(kPantsFrame);
        stamp->part("pants").colorTransform = Main::getColorTransform(type == Garment::Pants ? ID : -1);
        Clip& pattern = stamp->part("pattern");
        pattern.visible = cloth.pattern > 0;
        pattern.gotoFrame(cloth.pattern);
        pattern.colorTransform = cloth.tint;
    }
}

void PauseIconCache::drawCurrentStamp(const Cloth& cloth) {
    dressStamp(cloth);
    picture_->clear();
    picture_->draw(*stamp, Matrix::translation(kHalfSide, kHalfSide));
    drawOutline(selected ? Ring::Worn : Ring::Plain);
}

// Each ring covers the others.
void PauseIconCache::drawOutline(Ring ring) {
    // The values of Ring are the outline's frame numbers.
    outline->gotoFrame(static_cast<int>(ring));
    picture_->draw(*outline, Matrix::translation(kHalfSide, kHalfSide));
}

void PauseIconCache::setWorn(bool worn) {
    // An icon that was not worn and stays so keeps the ring it has.
    if (std::exchange(selected, worn) || worn) drawOutline(worn ? Ring::Worn : Ring::Plain);
}

}  // namespace inkstride
