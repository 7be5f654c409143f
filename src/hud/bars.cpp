// Building each player's bars and counters, and fitting them to the view.

#include "hud/elements.h"
#include "hud/hud_pieces.h"
#include "hud/root_hud.h"
#include "hud/touch_controls.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kBarPixelsWide = 600, kBarPixelsHigh = 28;
constexpr int kIconPixelsWide = 50, kIconPixelsHigh = 45;
// Bitmaps hold two pixels to the unit: the 600 x 28 bar covers 300 x 14 units.
constexpr double kBitmapScale = 0.5;

// Grows the list with empty slots up to the player asked for. Growing may move the elements, so a
// reference from an earlier call on the same list must not be used after a later one.
template <class T>
T& slotFor(std::vector<T>& list, int player) {
    if (!hasIndex(list, player)) list.resize(player + 1);
    return list[player];
}

Clip* displayOf(Bitmap* bitmap) {
    Clip* display = make<Clip>();
    display->setBitmap(bitmap);
    display->setScale(kBitmapScale);
    return display;
}

// Takes null, so that callers can pass on the result of hudPiece() unchecked.
void place(Clip* piece, Point home) {
    if (piece) elements::placeAtHome(*piece, home);
}

// Where the art put a piece, however often it has been moved since.
Point drawnPosition(Clip& piece) {
    // The first call records the position, so it has to come before the piece is first moved.
    // Later calls read the record, which keeps repeated resizes from stretching a place that was
    // stretched already.
    if (!piece.props.has("drawnX")) {
        piece.props.set("drawnX", piece.x);
        piece.props.set("drawnY", piece.y);
    }
    return {piece.props.number("drawnX"), piece.props.number("drawnY")};
}

// From the 800 wide view that the art is drawn for to the real one, inside its borders.
double stretchedX(double drawnX) {
    const int border = rootHUD::HUD->screenBorder;
    // The drawn middle, 400, always lands on `relativeStageX`. With that at 500 and a border of
    // 20, a drawn 200 becomes 200 * 480 / 400 + 20 = 260.
    return drawnX * (Main::relativeStageX - border) / (Main::kViewWidth / 2.0) + border;
}

void arrangeSmash(int player) {
    for (const std::string_view kind : {"counterLives", "smashBack", "counterSmash"}) {
        Clip* piece = hudPiece(kind, player);
        if (!piece) continue;
        const Point drawn = drawnPosition(*piece);
        place(piece, {stretchedX(drawn.x), drawn.y * Main::relativeStageY / (Main::kViewHeight / 2.0)});
    }
}

void arrangeSport() {
    place(hudPiece("score", 0), {stretchedX(250), 50});
    place(hudPiece("score", 1), {stretchedX(550), 50});
}

// Each player has a corner of the view.
void arrangeCorner(int player, int healthMax) {
    const double border = rootHUD::HUD->screenBorder;
    const double rightEdge = (Main::relativeStageX - border) * 2;
    const double bottom = Main::relativeStageY * 2;
    // Players 0 and 1 take the top left and top right, players 2 and 3 the bottom left and bottom
    // right.
    const bool left = player % 2 == 0;
    const bool top = player < 2;

    // On the right the bar starts its whole length before the edge, so a larger `healthMax` moves
    // its start to the left: 150 puts it at `rightEdge` - 158.
    const Point bar{left ? 6 + border : rightEdge - 8 - healthMax, top ? 12 : bottom - 16};
    place(hudPiece("HealthBar", player), bar);
    Clip* ink = hudPiece("InkBar", player);
    const double drawnInkY = ink ? drawnPosition(*ink).y : 0;
    Clip* lives = hudPiece("counterLives", player);
    Clip* squiggles = rootHUD::HUD->child("counterSquiggles");
    // A lone player has the whole top of the view: the ink bar goes to the right at its drawn
    // height, and the lives stand just past the end of the health bar, moving along as `healthMax`
    // grows.
    if (Char::CharN == 1) {
        place(ink, {rightEdge - 12, drawnInkY});
        place(squiggles, {38.25 + border, 33.65});
        place(lives, {bar.x + 24 + healthMax, 12});
    } else {
        place(ink, {left ? 12 + border : rightEdge - 12, top ? 88 : bottom - 98});
        place(squiggles, {static_cast<double>(Main::relativeStageX), 17.65});
        place(lives, {left ? 17 + border : rightEdge - 60, top ? 33 : bottom - 40});
    }
}

// A scale of 1 stands for 100 points, so 50 health out of 150 gives a frame of 1.5 and a fill of
// 0.5. A negative health leaves the fill as it is.
void sizeHealthBar(Clip& healthBar, int health, int healthMax) {
    healthBar.part("back").scaleX = healthBar.part("outline").scaleX = healthMax / 100.0;
    if (health >= 0) healthBar.part("bar").scaleX = health / 100.0;
}

}  // namespace

// Can be called again for the same player, as after a resize: the pieces are refilled and
// rearranged, and the life icon is rebuilt with its old picture. Without a hero of that number it
// does nothing.
void rootHUD::setupBars(int player) {
    if (!hasIndex(Char::CharArray, player)) return;
    const Char& hero = *Char::CharArray[player];
    part("centerText").x = Main::relativeStageX;
    // Smash and sport levels choose no touch layout, and may be the first to be played.
    if (isTouchScreen && !touch_->isBuilt() && currentFrameLabel() != "pitchSelect") touch_->setUp();

    if (Main::LevelStatus == "Smash") {
        showCount(hudPiece("counterSmash", player), hero.smashDamage, "%");
        showCount(hudPiece("counterLives", player), hero.smashLives);
    } else if (Main::LevelStatus != "Sport") {
        fillBars(player);
    }
    arrangeHUD(player, toInt(hero.health), toInt(hero.healthMax));
    if (Main::LevelStatus == "Sport") return;

    // The old picture is carried over, since a resize is not followed by a redraw.
    Bitmap* icon = make<Bitmap>(kIconPixelsWide, kIconPixelsHigh);
    Ref<Bitmap>& shown = slotFor(iconBitmapDatas, player);
    // Has to happen before the slot takes the new bitmap, which replaces the old one there.
    if (shown) icon->copyPixels(*shown, icon->rect(), 0, 0);
    shown = icon;
    Ref<Clip>& display = slotFor(iconBitmaps, player);
    // The old display must leave the counter before its slot is reused, or it would stay there
    // beside the new one.
    if (display) display->removeFromParent();
    display = displayOf(icon);
    display->moveTo(-10, -10);
    if (Clip* lives = hudPiece("counterLives", player)) lives->addChild(display);
}

// The health bar is a strip of her trousers' cloth, seen through the fill.
void rootHUD::fillBars(int player) {
    Char& hero = *Char::CharArray[player];
    Ref<Bitmap>& cloth = slotFor(barBitmapDatas, player);
    Ref<Clip>& display = slotFor(barBitmaps, player);
    // Made once and kept until clearBars(), so later calls reuse the cloth and do not read the
    // trousers' colour again here.
    if (!cloth) {
        cloth = make<Bitmap>(kBarPixelsWide, kBarPixelsHigh, 0xff000000 | Main::pantsToHex(hero.pantsN));
        display = displayOf(cloth);
    }
    if (Clip* healthBar = hudPiece("HealthBar", player)) {
        Clip& fill = healthBar->part("bar");
        healthBar->addChild(display)->moveTo(fill.x, fill.y);
        // Adding the outline again lifts it above the cloth that has just been put on top.
        healthBar->addChild(&healthBar->part("outline"));
        // With the fill as its mask the cloth shows only where the fill is, so scaling the fill
        // for health shortens the cloth with it.
        display->setMask(&fill);
    }
    // A count of -1 or less leaves the counter untouched.
    if (hero.lives > -1) showCount(hudPiece("counterLives", player), hero.lives);
    if (hero.patternN > 0) hero.textureOnBar();
    showCount(child("counterSquiggles"), Char::Squiggles);

    if (Clip* ink = hudPiece("InkBar", player)) {
        ink->visible = Char::hasShoot;
        ink->part("bar").scaleX = hero.inkReserve / hero.inkMax;
    }
    touch_->offerInkButton(Char::hasShoot);
}

// Only places and sizes the pieces, by the kind of level. The counts and the ink level are filled
// in by setupBars() and fillBars().
void rootHUD::arrangeHUD(int player, int health, int healthMax) {
    if (Main::LevelStatus == "Smash") {
        arrangeSmash(player);
    } else if (Main::LevelStatus == "Sport") {
        arrangeSport();
    } else {
        if (Clip* healthBar = hudPiece("HealthBar", player)) sizeHealthBar(*healthBar, health, healthMax);
        arrangeCorner(player, healthMax);
    }
}

void rootHUD::showBars() {
    // Players are counted by the cloth list, which fillBars() extends.
    for (int player = 0; player < countOf(barBitmapDatas); ++player) {
        if (Clip* ink = hudPiece("InkBar", player)) ink->visible = true;
    }
}

void rootHUD::clearBars() {
    for (Clip* display : barBitmaps) {
        // A slot can be empty where slotFor() grew the list past a player whose bars were not
        // filled.
        if (display) display->removeFromParent();
    }
    barBitmaps.clear();
    barBitmapDatas.clear();
    touch_->takeDown();
}

}  // namespace inkstride
