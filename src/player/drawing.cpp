// Putting her parts together: as vector clips on the front rail, or as a picture for the GPU behind it.
#include <algorithm>
#include <bit>
#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "runtime/raster/pixels.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kVectorCloseUp = 1.5;  // nearer than this, her GPU picture would look coarse
constexpr double kMaskScale = 1.6666;
constexpr std::uint32_t kOpaqueBlack = 0xff000000;

// In her picture, in level units.
constexpr Point kBodyOrigin{66, 70};
constexpr Point kHeadOrigin{66.66, 70};

// The head sinks with a squash and rises with a stretch.
Point headOffset(const Char& hero) {
    return {hero.headx * hero.scaleX, hero.heady + 2 * hero.isTall - hero.springTall};
}

Point inLevel(const Char& hero, Point offset) {
    const Point turned = Frame(hero.rotation.radians()).toWorld(offset.x, offset.y);
    return {hero.x + turned.x, hero.y + turned.y};
}

// A hat makes her tip her head back as she shoots upward.
void tiltHeadUnderHat(Char& hero) {
    const std::string& pose = hero.charClip->currentFrameLabel();
    const bool stretchedOut = hero.Status == "Jump" && (pose == "longJump" || pose == "wallJump");
    if (hero.hairUD < 0 && !stretchedOut) hero.headrot += hero.hairUD * 2.5;
    hero.headrot = limited(hero.headrot, 60);
}

// These poses are drawn by an inner clip `char`, whose guide stands in when the pose has none of its own.
constexpr std::string_view kInnerBodyStates[] = {"Jump", "Hang", "enterBox", "exitBox", "Fly"};

Clip* findPatternGuide(const Char& hero) {
    if (Clip* guide = hero.charClip->child("patternGuide")) return guide;
    return contains(kInnerBodyStates, hero.Status) ? hero.charClip->child("char/patternGuide") : nullptr;
}

// Her body is pure black, so whatever is left once black is keyed out is trousers. On a far rail her picture cuts the
// pattern itself, so the mask is cut only for her vector parts.
void cutPatternToTrousers(Char& hero, const Clip* guide) {
    Clip& pattern = *hero.pantsTextures;
    pattern.moveTo(guide ? guide->x : 0, guide ? guide->y : hero.isTall - Char::kStandingHalfHeight);
    pattern.rotation = guide ? guide->rotation.degrees() : 0;
    if (!hero.charVector) return;

    // Cut again only when she looks different: standing, or on a held pose, she does not.
    Bitmap& mask = *hero.charbit;
    std::vector<std::uint64_t> looks = Bitmap::looksOf(hero);
    if (!looks.empty() && looks == hero.charbitLooks && mask.version() == hero.charbitVersion) return;
    mask.fillRect(mask.rect(), kOpaqueBlack);
    const Matrix centred = Matrix::translation(mask.width() / 2.0, mask.height() / 2.0);
    mask.draw(hero, Matrix::scaling(kMaskScale, kMaskScale).then(centred));
    mask.keyOut(kOpaqueBlack);
    hero.charbitLooks = std::move(looks);
    hero.charbitVersion = mask.version();
}

void placeVectorParts(Char& hero) {
    hero.head->moveTo(hero.headX, hero.headY);
    hero.head->rotation = hero.rotation + hero.headrot * hero.scaleX;
    if (hero.Pencil->visible) {
        const Point grip = inLevel(hero, {hero.pencilX, hero.pencilY});
        hero.Pencil->moveTo(grip.x, grip.y);
        hero.Pencil->rotation = hero.rotation + hero.pencilRot;
    }
    hero.followWithSlash();
    if (Clip* layer = hero.maskContainer) {
        layer->moveTo(hero.x, hero.y);
        layer->scaleX = hero.scaleX;
        layer->rotation = hero.rotation;
        layer->alpha = hero.alpha;
    }
}

Matrix intoPicture(double scaleX, double scaleY, Point origin) {
    return Matrix::scaling(scaleX, scaleY)
        .then(Matrix::translation(origin.x, origin.y))
        .then(Matrix::scaling(Char::charRes, Char::charRes));
}

// Keeps of her pattern only what lies on her trousers: whatever of her body, drawn untinted, is not black. Beyond
// where the pattern was drawn there is nothing to cut, and so nothing more to lay on her picture after.
void cutToTrousers(Bitmap& pattern, const Bitmap& body) {
    const PixelRect drawn = pattern.drawnArea();
    const PixelView to = pattern.editPixels(drawn);
    const std::uint32_t* under = body.pixels();
    for (int y = 0; y < to.height; ++y) {
        const std::uint32_t* from = under + static_cast<std::ptrdiff_t>(drawn.y + y) * body.width() + drawn.x;
        std::uint32_t* row = to.row(y);
        for (int x = 0; x < to.width; ++x) {
            if ((from[x] & ~kOpaqueBlack) == 0) row[x] = 0;
        }
    }
}

// Recolours her body where it lies, since its untinted pixels are no longer needed.
void drawTinted(Bitmap& picture, Bitmap& body, const ColorTransform& color) {
    if (color == ColorTransform{.alphaMultiplier = color.alphaMultiplier}) {
        picture.draw(body, {}, color);
        return;
    }
    body.applyColorMatrix(body.rect(), asColorMatrix(color));
    picture.draw(body);
}

// Her body, drawn untinted, cuts the pattern to her trousers and then, tinted, is laid over her head; the pattern
// goes over both.
void drawPatternedBody(Char& hero) {
    Bitmap& picture = *hero.charBitmap;
    Bitmap& alone = *hero.bodyPicture;
    Bitmap& pattern = *hero.patternPicture;
    cutToTrousers(pattern, alone);
    drawTinted(picture, alone, hero.combinedColor());
    picture.draw(pattern);
}

// All that her picture is drawn from, as numbers; empty when some part of it cannot be followed.
std::vector<std::uint64_t> pictureLooks(const Char& hero, const Matrix& head, const Matrix& body) {
    std::vector<std::uint64_t> looks;
    const auto add = [&looks](const Clip& clip, const Matrix& m, const ColorTransform& c) {
        const std::vector<std::uint64_t> parts = Bitmap::looksOf(clip);
        if (parts.empty()) return false;
        for (const double value : {m.a, m.b, m.c, m.d, m.tx, m.ty, c.redMultiplier, c.greenMultiplier, c.blueMultiplier,
                                   c.alphaMultiplier, c.redOffset, c.greenOffset, c.blueOffset, c.alphaOffset}) {
            looks.push_back(std::bit_cast<std::uint64_t>(value));
        }
        looks.insert(looks.end(), parts.begin(), parts.end());
        return true;
    };
    if (!add(*hero.head, head, hero.head->combinedColor()) || !add(hero, body, hero.combinedColor()) ||
        (hero.maskContainer && !add(*hero.maskContainer, body, {.alphaMultiplier = hero.alpha}))) {
        looks.clear();
    }
    return looks;
}

// Her rotation is left out: the GPU image turns instead. Drawn and handed over again only when she looks different,
// or when her GPU image no longer holds what she last handed it. Her head and her body are drawn at once, each alone,
// and her body is then laid over her head.
void capturePicture(Char& hero) {
    Bitmap& picture = *hero.charBitmap;
    const Matrix head = Matrix::turning(hero.headrot * kRadiansPerDegree)
                            .then(intoPicture(hero.head->scaleX, 1, kHeadOrigin + headOffset(hero)));
    const Matrix body = intoPicture(hero.scaleX, hero.scaleY, kBodyOrigin);
    std::vector<std::uint64_t> looks = pictureLooks(hero, head, body);
    if (!looks.empty() && looks == hero.pictureLooks &&
        GpuBackgrounds::charBitmapVersion(hero.ID) == hero.pictureVersion) {
        return;
    }
    if (!hero.bodyPicture) hero.bodyPicture = make<Bitmap>(picture.width(), picture.height());
    // With a pattern her body is drawn untinted, to cut the pattern to her trousers afterwards: the pattern is drawn
    // at the same time, its mask lifted meanwhile.
    Clip* pattern = hero.maskContainer && hero.pantsTextures->visible ? hero.pantsTextures : nullptr;
    if (pattern && !hero.patternPicture) hero.patternPicture = make<Bitmap>(picture.width(), picture.height());
    const ColorTransform bodyColor = hero.maskContainer ? ColorTransform{} : hero.combinedColor();
    // The caller takes the first, and her body takes longer.
    std::vector<Bitmap::Apart> parts{{hero.bodyPicture.get(), &hero, body, bodyColor},
                                     {&picture, hero.head, head, hero.head->combinedColor()}};
    if (pattern) {
        // Only where her body is can the pattern show.
        parts.push_back({hero.patternPicture.get(), pattern, pattern->matrix().then(body),
                         pattern->combinedColor().then({.alphaMultiplier = hero.alpha}),
                         pixelsTouching(Bitmap::shownBounds(hero, body, {}).grown(1))});
    }
    Clip* mask = pattern ? pattern->mask() : nullptr;
    if (pattern) pattern->setMask(nullptr);
    Bitmap::drawApart(parts);
    if (pattern) {
        pattern->setMask(mask);
        drawPatternedBody(hero);
    } else if (hero.maskContainer) {
        drawTinted(picture, *hero.bodyPicture, hero.combinedColor());
    } else {
        picture.draw(*hero.bodyPicture);
    }
    GpuBackgrounds::pressCharBitmap(picture, hero.ID);
    hero.pictureLooks = std::move(looks);
    hero.pictureVersion = GpuBackgrounds::charBitmapVersion(hero.ID);
}

// `origin` is where the level's origin lies on the screen.
void placeGpuImages(Char& hero, Point origin, double scale) {
    const Point body = origin + Point{hero.x, hero.y} * scale;
    const Point grip = origin + inLevel(hero, {hero.pencilX, hero.pencilY}) * scale;
    const double radians = hero.rotation.radians();
    GpuBackgrounds::placeCharBitmap(body.x, body.y, radians, scale, hero.ID);
    hero.placeSlashOnScreen(body.x, body.y, scale);
    GpuBackgrounds::placePencilBitmap(grip.x, grip.y, radians + hero.pencilRot * kRadiansPerDegree, scale,
                                      hero.Pencil->scaleY * scale, hero.ID);
}

}  // namespace

void Char::Vanity(bool full) {
    moveSpringBounce();
    if (puppet) {
        puppetDrawingStep();
    } else if (hasGamepad) {
        clearGamepadReadings();
    }
    if (full && hatN > 0) {
        tiltHeadUnderHat(*this);
        hatEffect();
    }
    const Point headPlace = inLevel(*this, headOffset(*this));
    headX = headPlace.x;
    headY = headPlace.y;

    if (full) {
        Clip* guide = findPatternGuide(*this);
        if (guide) guide->visible = false;
        if (maskContainer) cutPatternToTrousers(*this, guide);
    }
    if (charVector) {
        placeVectorParts(*this);
    } else if (full) {
        capturePicture(*this);
    }
}

double Char::perspectiveFrom(double camZ) const {
    return cameraFocalLength / (cameraFocalLength + cameraZ - camZ);
}

void Char::scrollChars(double camX, double camY, double camZ, double offsetX, double offsetY) {
    for (Char* hero : CharArray) hero->scrollChar(camX, camY, camZ, offsetX, offsetY);
}

void Char::scrollChar(double camX, double camY, double camZ, double offsetX, double offsetY) {
    ratio = perspectiveFrom(camZ);
    const double onScreen = ratio * overRatio;
    const Point origin{realStageX - camX * onScreen + offsetX, realStageY - camY * onScreen + offsetY};
    if (charVector) {
        container->moveTo(origin.x, origin.y);
        container->setScale(onScreen);
        if (forceBitmap && ratio < kVectorCloseUp) toggleForceBitmap(true);
    } else {
        placeGpuImages(*this, origin, onScreen);
        if (ratio > kVectorCloseUp) toggleForceBitmap(false);
    }
}

void Char::setupVisibles(int rail) {
    charVector = rail == 0 && !forcingBitmap;
    container->visible = charVector;
    GpuBackgrounds::charVisible(!charVector, ID);
    if (charVector) GpuBackgrounds::pencilVisible(false, ID);
}

void Char::toggleForceBitmap(bool on) {
    if (forcingBitmap == on) return;
    forcingBitmap = on;
    setupVisibles(0);
    scrollChars(Main::cameraX, Main::cameraY, Main::cameraZ + Main::zOffset, 0, 0);
    Vanity();
}

void Char::forceAllBitmaps(bool on) {
    for (Char* hero : CharArray) hero->forcingBitmap = on;
}

void Char::hideAll() {
    container->visible = false;
    GpuBackgrounds::charVisible(false, ID);
    GpuBackgrounds::pencilVisible(false, ID);
}

void Char::tiltChar() {
    if (std::abs(rotation - wallRot) > 180) wallRot += 360 * sign(rotation - wallRot);
    rotter = (wallRot - rotation) / 3;
}

void Char::rightChar() {
    approach(rotter, -0.4 * rotation, 0.2);
    rotter *= 0.8;
}

void Char::charSpringBounce() {
    spring = (spring + (2 * isTall - springTall) / springy) * 0.6;
    springTall += spring;
}

void Char::charMoveSpringBounce() {
    const double height = 2.0 * isTall;
    if (const double bounded = std::clamp(springTall, 0.4 * height, 2 * height); bounded != springTall) {
        springTall = bounded;
        spring = 0;
    }
    const double stretch = springTall / height;
    charClip->scaleY = stretch;
    charClip->scaleX = 1 / stretch;
    if (Status == "Roll" || Status == "Duck") return;
    charClip->y = isTall - springTall / 2;
    head->scaleY = stretch;
    head->scaleX = sign(head->scaleX) / stretch;
}

void Char::setIsTall(int halfHeight) {
    if (halfHeight == isTall) return;
    const int growth = halfHeight - isTall;
    if (onGround || almostGround || almostPlat) {
        moveTo(x + UDx(-growth), y + UDy(-growth));
    } else {
        moveTo(x + rotX(growth, rotation), y + rotY(growth, rotation));
    }
    springTall *= static_cast<double>(halfHeight) / isTall;
    isTall = halfHeight;
}

void Char::placePencil(Clip& clip) {
    Clip* anchor = clip.child("pencil");
    if (!anchor) {
        logDebug("no pencil {} {}", clip.className(), clip.currentFrame());
        return;
    }
    anchor->visible = false;
    if (pencilOut <= 0) return;
    pencilX = anchor->x * scaleX;
    pencilY = anchor->y;
    pencilRot = toInt(anchor->rotation * scaleX);
    Pencil->scaleY = anchor->scaleY;
}

void Char::setupPencil() {
    container->removeChild(Pencil);
    Pencil = container->addChild(library().create(hasPen ? "rootPen" : "rootPencil"));
    Pencil->visible = false;
    GpuBackgrounds::pencilVisible(false, ID);

    Bitmap picture(15, 120);
    picture.draw(*Pencil, Matrix::scaling(charRes, charRes).then(Matrix::translation(7, 90)));
    GpuBackgrounds::pressPencilBitmap(picture, ID);
}

}  // namespace inkstride
