/*
 * Bakes the board's own clip into a background image that is shown in its place, and lets a hero
 * with the pen start surfing by pressing jump inside its box.
 */
#include "objects/ink_board.h"

#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "objects/placed.h"
#include "player/char.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {

inkBoard::inkBoard(Placement& placement) : staticInteractObjects(placedAs(placement, "inkBoard", "inkBoard")) {
    visible = false;
    rebaseInkboard();
}

void inkBoard::rebaseInkboard() {
    cleanUp();
    Bitmap sheet(toInt(scaleX * 100), toInt(scaleY * 100));
    // The clip is drawn around its centre, so it is shifted by half its size to fit a bitmap that
    // starts at 0, 0.
    sheet.draw(*this, Matrix::scaling(scaleX, scaleY).then(Matrix::translation(isWide, isTall)));
    inkBitmap = GpuBackgrounds::addBitmapRender(sheet, onRail, x - scaleX * 50, y - scaleY * 50, 1);
}

void inkBoard::hitChar(const Contact& contact, Char& hero) {
    if (hero.Status == "Hurt" || hero.Status == "Disabled") return;
    if (std::abs(contact.x - x) >= isWide || std::abs(contact.y - y) >= isTall) return;
    const bool isSurfing = hero.Status == "InkBoard" || hero.gotoBuffer == "InkBoard";
    if (hero.JumpIsDown() && hero.FloatUp == 0 && Char::hasPen && !isSurfing) {
        hero.onInkBoard = this;
        hero.gotoBuffer = "InkBoard";
    }
    // Set even when she doesn't press jump.
    hero.canStatus = "inkBoard";
}

void inkBoard::cleanUp() {
    if (inkBitmap) inkBitmap->dispose();
    inkBitmap = nullptr;
}

}  // namespace inkstride
