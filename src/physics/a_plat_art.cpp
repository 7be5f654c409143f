// A platform's picture is baked once, at its own length, into a texture that then moves and turns with it.

#include <algorithm>
#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "levels/placement.h"
#include "physics/a_plat.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "runtime/display/clip.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Frames of "aPlatSmoke".
enum ArtFrame {
    kPlank = 1,
    kLevel3Plank = 2,
    kWorld1Plank = 3,
    kGrindRail = 8,
    kDoubleSided = 9,
    kSpike = 10,
    kLongBar = 11,
    kShortBar = 12,
    kAirshipHull = 13,
};

struct LevelArt {
    std::string_view name;
    int frame;
};
// Levels missing from this table use kWorld1Plank.
constexpr LevelArt kWorld1Art[] = {{"Level4", 4}, {"Bonus5", 5}, {"Bonus6", 6}, {"Trans2", 7}, {"Trans4", 7}};

constexpr double kBarAboveHero = 72;  // a hanging hero rides a line this far under the drawn bar
constexpr double kSpikeResolution = 1.5;
constexpr int kSpikeSpacing = 20;
constexpr double kSpikeBase = 22;
constexpr double kSpikeRowGap = 40;
constexpr double kSpikeOverhang = 8;  // room for the outermost spikes' outlines

// A baked bitmap with what is needed to place it. With corner (-100, -20) and bitRes 1.5, the
// platform's centre (0, 0) falls on pixel (150, 30).
struct Picture {
    Bitmap* bitmap = nullptr;
    Point corner;       // in the platform's own units
    double bitRes = 1;  // pixels per unit

    // From the platform's units to the bitmap's pixels.
    Matrix toPixels() const { return Matrix::translation(-corner.x, -corner.y).then(Matrix::scaling(bitRes, bitRes)); }
};

Picture blankPicture(const Rect& area, double bitRes) {
    return {make<Bitmap>(toInt(area.width * bitRes), toInt(area.height * bitRes)), {area.x, area.y}, bitRes};
}

double cappedResolution(double wanted, double width) {
    // Keeps the bitmap's width within 4000 pixels, or 2000 on constrained devices: a platform 5000
    // wide is baked at 0.8 or 0.4 pixels per unit.
    return std::min(wanted, (GpuBackgrounds::constrained ? 2000 : 4000) / width);
}

Picture bakeAsDrawn(const Clip& art) {
    const Picture picture = blankPicture(art.localBounds(), 1);
    picture.bitmap->draw(art, picture.toPixels());
    return picture;
}

Picture bakeStretched(const Clip& art, double stretch) {
    // Only the length is stretched, so the drawing keeps its thickness.
    const Matrix stretching = Matrix::scaling(stretch, 1);
    Rect area = stretching.apply(art.localBounds());
    // Since area.y stays put, the extra room is added below: art 2 high gets an area 14 high.
    area.height = std::max(area.height, 4.0) + 10;
    const Picture picture = blankPicture(area, cappedResolution(1, area.width));
    picture.bitmap->draw(art, stretching.then(picture.toPixels()));
    return picture;
}

// `way` is 1 for spikes that point up and -1 for those that point down.
void drawSpikeRow(const Picture& picture, const Clip& spike, const aPlat& strip, int way) {
    const int length = toInt(2 * strip.isWide);
    int flip = 1;
    // Spikes are set from right to left, each in the middle of its 20 units. With isWide 30 the
    // length is 60, and they stand at 20, 0 and -20.
    for (int along = length; along >= kSpikeSpacing; along -= kSpikeSpacing) {
        // The flip carries over from spike to spike, and each has an even chance of turning it
        // round.
        if (randomUnit() < 0.5) flip = -flip;
        const double size = 0.6 + 0.4 * randomUnit();
        // A smaller spike is shifted to keep its base in line. At size 0.6 and scaleY 1 a base 22
        // below the origin shrinks to 13.2, and the shift of 8.8 restores it. The last term then
        // adds up to 5 of unevenness.
        const double drop = (way > 0 ? 0 : kSpikeRowGap) + way * kSpikeBase * (1 - size) + 5 * randomUnit();
        const Matrix placing = Matrix::scaling(size * flip, strip.pMaster.scaleY * size * way)
                                   .then(Matrix::translation(along - kSpikeSpacing / 2.0 - strip.isWide, drop));
        picture.bitmap->draw(spike, placing.then(picture.toPixels()));
    }
}

Picture bakeSpikes(const Clip& spike, const aPlat& strip, bool twoRows) {
    const Rect bounds = spike.localBounds();
    const double top = bounds.y * strip.pMaster.scaleY;
    // The second row mirrors the first, with its origin 40 lower. With top at -30 the rows span
    // -30 to 70, a height of 100.
    const double height = twoRows ? -top * 2 + kSpikeRowGap : bounds.height * strip.pMaster.scaleY;
    const Rect area = Rect{-strip.isWide, top, 2 * strip.isWide, height}.grown(kSpikeOverhang);
    Picture picture = blankPicture(area, cappedResolution(kSpikeResolution, area.width));
    drawSpikeRow(picture, spike, strip, 1);
    if (twoRows) {
        drawSpikeRow(picture, spike, strip, -1);
        // The two rows are centred 20 below the origin, so the finished picture moves up by 20 to
        // straddle the platform's line. This must follow the drawing: toPixels uses the corner,
        // and an earlier change would shift the spikes inside the bitmap and cancel itself out.
        picture.corner.y -= kSpikeRowGap / 2;
    }
    return picture;
}

void show(aPlat& platform, const Picture& picture, bool inFront) {
    auto* image = make<gpu::Image>(gpu::Texture::adopt(picture.bitmap, 1, GpuBackgrounds::backFormat));
    image->smoothing = GpuBackgrounds::textureSmoothing;
    image->x = picture.corner.x;
    image->y = picture.corner.y - (platform.Property == "Hang" ? kBarAboveHero : 0);
    // Undoes the baking resolution, so one unit of the picture is again one unit of the platform.
    image->setScale(1 / picture.bitRes);
    platform.addChild(image);
    if (inFront) {
        GpuBackgrounds::addObject(&platform, platform.onRail);
    } else {
        GpuBackgrounds::addObjectBack(&platform, platform.onRail);
    }
}

}  // namespace

void aPlat::makePressBlock() {
    pressBlock = library().create("aPlatSmoke");
}

void aPlat::forgetPressBlock() {
    pressBlock = nullptr;
}

void aPlat::setupVisibles(const Placement& record) {
    // Must come before visible is read, because chooseLevelArt can hide the platform.
    if (pressBlock) chooseArtFrame(record.text("smokeLabel", "nothing"));
    canWallJump = visible && Property != "raceWall";

    const bool inFront = record.flag("front", true) || Property == "Spikes";
    // Placer art comes before every other choice and does not depend on pressBlock.
    if (record.placerArt) {
        show(*this, bakeAsDrawn(*record.placerArt), inFront);
    } else if (Property == "Spikes") {
        // Saved first, because sizeSpikes sets doubleSided on every strip, and the number of rows
        // would be lost.
        const bool twoRows = doubleSided;
        sizeSpikes();
        if (pressBlock) show(*this, bakeSpikes(*pressBlock, *this, twoRows), inFront);
    } else if (pressBlock && visible && Status != "catFall" && Status != "Invisible") {
        show(*this, airship_ ? bakeAsDrawn(*pressBlock) : bakeStretched(*pressBlock, pMaster.scaleX), inFront);
    }
}

// A strip is as thick as its rows and holds a whole number of spikes.
void aPlat::sizeSpikes() {
    isTall = toInt(20 * pMaster.scaleY) * (doubleSided ? 2 : 1);
    // Rounds the half length to tens, so the full length is a multiple of the 20 that each spike
    // takes: 34 becomes 30, for three spikes, and 35 becomes 40, for four. The minimum of 10
    // leaves room for one.
    isWide = roundHalfUp(std::max(isWide, 10.0) / 10) * 10;
    doubleSided = true;
}

void aPlat::chooseArtFrame(std::string_view smokeLabel) {
    // The clip is shared by all platforms and keeps its last frame, so the frame must be set just
    // before each bake. The caller checks that it exists.
    Clip& art = *pressBlock;
    if (smokeLabel != "nothing") {
        art.gotoLabel(smokeLabel);
    } else if (Status == "Invisible") {
        // The frame can stay as it was, since setupVisibles bakes no plank for this status.
        return;
    } else if (Property == "Grind") {
        art.gotoFrame(kGrindRail);
    } else if (Property == "Hang") {
        art.gotoFrame(isWide > 30 ? kLongBar : kShortBar);
        predictOffsetY = 100;
    } else if (Property == "Spikes") {
        art.gotoFrame(kSpike);
    } else if (Property == "raceWall") {
        art.gotoLabel("raceWall");
    } else if (doubleSided) {
        art.gotoFrame(kDoubleSided);
    } else {
        chooseLevelArt(art);
    }
}

void aPlat::chooseLevelArt(Clip& art) {
    const std::string& level = Main::LoadIt;
    // World 1 is tested first, so its bonus levels take their frames from the table and not from
    // the "Bonus" label below.
    if (Main::DirIt == "World 1") {
        const LevelArt* special = findByName(kWorld1Art, level);
        art.gotoFrame(special ? special->frame : kWorld1Plank);
        if (level == "Trans4") visible = false;
    } else if (airship_) {
        art.gotoFrame(kAirshipHull);
    } else if (level.starts_with("Bonus")) {
        art.gotoLabel("sketchy0");
    } else if (level.starts_with("Level2")) {
        art.gotoLabel("pirate0");
    } else {
        art.gotoFrame(level == "Level3" ? kLevel3Plank : kPlank);
    }
}

}  // namespace inkstride
