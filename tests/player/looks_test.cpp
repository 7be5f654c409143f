/*
 * Tests how she is drawn: hair frames, head tilt, effects, squash and stretch, trousers and their
 * patterns, and the bitmap picture of her used on far rails. Many tests set fields on the player
 * by hand, call Vanity to bring her looks up to date, and read back fields, clips or pixels.
 * DrawnLooks reuses the Looks setup with a different output mode so that pixels can be examined.
 * For far rails, setupVisibles(1) comes first; afterwards charBitmap holds the picture, and what
 * it shows is compared before and after a change.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "hud/pause_icon_cache.h"
#include "player/char.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class Looks : public GameTest {
protected:
    void SetUp() override {
        start("Flat", 0, "Custom");
        girl().head->scaleX = 1;
    }

    static Char& girl() { return hero(); }

    // One step of her hair from `frame`, blown by her own speed.
    static int hairAfter(int frame, double sideways, double upward) {
        // Frame and both speeds are set anew on each call, so the rows of a table do not depend on
        // their order.
        girl().setHair(frame);
        girl().fakeRL = sideways;
        girl().fakeUD = upward;
        girl().hairGuide();
        return girl().hairGel;
    }

    static int effectsSpawnedBy(int draws) {
        // Vanity is called with no game tick between, so the growth of the list stands for what
        // these draws added.
        const auto before = GpuEffect::effectsArray.size();
        for (int draw = 0; draw < draws; ++draw) girl().Vanity();
        return static_cast<int>(GpuEffect::effectsArray.size() - before);
    }
};

TEST_F(Looks, HairFollowsHerMotionThroughItsFrames) {
    struct Case {
        int frame;
        double sideways, upward;
        int next;
    };
    // Frame 24 shows the sideways rule: at speed 10 the hair moves one frame, to 23, at 20 two
    // frames, to 22, and the opposite way for negative speeds. From 103, rising at 5 steps to 104
    // while falling at 5 goes to 105.
    const Case cases[] = {
        {178, 0, 0, 131},  {170, 0, 0, 171},  {155, 0, 0, 156},                     // getting up, then hurt
        {142, 6, 0, 19},   {142, 0, 0, 143},  {153, 0, 0, 24},                      // a turn
        {128, 6, 0, 24},   {136, 0, 0, 24},   {125, 0, 0, 126},                     // a landing
        {103, 0, -5, 104}, {110, 0, -5, 101}, {108, 0, -5, 108}, {103, 0, 5, 105},  // a jump
        {62, 0, 0, 24},    {65, 0, 0, 130},   {50, 10, 0, 51},   {30, 1, 0, 29},    // sideways
        {24, 10, 0, 23},   {24, 20, 0, 22},   {24, -10, 0, 25},  {24, -20, 0, 26},
        {17, 0, 12, 115},  {24, 0, 5, 63},    {30, 0, 20, 29},  // up and down
        {70, 0, 20, 68},   {70, 0, 5, 69},    {70, 0, -20, 71},  {80, 0, -5, 79},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hairAfter(c.frame, c.sideways, c.upward), c.next)
            << "from " << c.frame << " at " << c.sideways << ", " << c.upward;
        EXPECT_EQ(girl().head->currentFrame(), girl().hairGel);
    }
}

TEST_F(Looks, OnlyAHatTipsHerHeadBackAndOnlySoFar) {
    girl().headrot = 0;
    girl().hairUD = -40;
    girl().Vanity();
    EXPECT_EQ(girl().headrot, 0);

    girl().doChangeHat(1, false);
    girl().hairUD = -40;
    girl().Vanity();
    EXPECT_EQ(girl().headrot, -60);
}

TEST_F(Looks, BubblesComeWithTravelAndFireStaysAwayFromTheCamera) {
    girl().doChangeHat(30, false);
    girl().moveRL = girl().moveUD = 0;
    EXPECT_EQ(effectsSpawnedBy(100), 0);
    girl().moveRL = 10;
    const int bubbles = effectsSpawnedBy(100);
    // 100 draws at speed 10 cover 1000 units. Bubbles 10 to 29 units apart give between 34 and 101
    // of them; the extra one allows for a bubble at the very start.
    EXPECT_GE(bubbles, 1000 / 29);
    EXPECT_LE(bubbles, 1000 / 10 + 1);

    girl().doChangeHat(31, false);
    girl().ratio = 8;
    // The ratio alone decides here: she still moves at 10, yet ten draws leave no fire at 8 and
    // ten flames at 1.
    EXPECT_EQ(effectsSpawnedBy(10), 0);
    girl().ratio = 1;
    EXPECT_EQ(effectsSpawnedBy(10), 10);
}

TEST_F(Looks, SquashAndStretchStayWithinBounds) {
    for (const auto& [drawn, kept] : {std::pair{500.0, 100.0}, {1.0, 20.0}}) {
        girl().springTall = drawn;
        girl().spring = 7;
        girl().Vanity();
        EXPECT_EQ(girl().springTall, kept);
        EXPECT_EQ(girl().spring, 0);
        // A springTall of 50 is her natural height, so the bounds 20 and 100 draw her at 0.4 and 2
        // times it. Meeting a bound also stops the spring, which keeps it from pushing on.
        EXPECT_DOUBLE_EQ(girl().charClip->scaleY, kept / 50);
    }
}

class DrawnLooks : public Looks {
protected:
    void SetUp() override {
        options.app.output = Output::Screenshots;
        Looks::SetUp();
    }
};

// Her jumper is pure black and keyed out of the mask, so the pattern shows below the waist only.
TEST_F(DrawnLooks, APatternIsCutToHerTrousers) {
    girl().changePattern(4);
    girl().Vanity();
    const Bitmap& mask = *girl().charbit;
    int shown = 0;
    int aboveWaist = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if ((mask.pixelAt(x, y) >> 24) == 0) continue;
            ++shown;
            if (y < 95) ++aboveWaist;
        }
    }

    EXPECT_GT(shown, 300);
    // With 400 pixels shown, fewer than 20 may lie above row 95; a few along the waist are
    // tolerated.
    EXPECT_LT(aboveWaist, shown / 20);
}

// Pixels of strong colour above and below her waist, in the picture of her that a far rail shows.
std::pair<int, int> colourfulPixels(const Bitmap& picture) {
    std::pair<int, int> found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t pixel = picture.pixelAt(x, y);
            const int channels[] = {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
            const auto [least, most] = std::ranges::minmax(channels);
            // Strong colour is a wide gap between channels on a nearly solid pixel: 200, 50, 20
            // has a gap of 180 and counts, while greys, black and white have none.
            if ((pixel >> 24) < 200 || most - least < 100) continue;
            // Row 70 times charRes is where the picture places her origin, the same 70 as in the
            // body matrix of the mask test below.
            ++(y < 70 * Char::charRes ? found.first : found.second);
        }
    }
    return found;
}

TEST_F(DrawnLooks, OnAFarRailHerPictureWearsHatAndPattern) {
    girl().setupVisibles(1);
    girl().doChangePants(-1, false);
    const auto [plainHead, plainTrousers] = colourfulPixels(*girl().charBitmap);
    // Trousers -1 show almost no strong colour, so what is counted there later comes from the
    // pattern.
    EXPECT_LT(plainTrousers, 10);

    girl().changeHat(1);
    girl().changePattern(1);
    const auto [hatted, patterned] = colourfulPixels(*girl().charBitmap);
    EXPECT_GT(hatted, plainHead + 100);
    EXPECT_GT(patterned, 100);
}

// Drawing her picture for a far rail is dear, so it is drawn again only when she looks different.
TEST_F(DrawnLooks, HerPictureIsDrawnAgainOnlyWhenSheLooksDifferent) {
    girl().setupVisibles(1);
    girl().changePattern(3);
    const auto drawnAgain = [](const std::function<void()>& change) {
        // The first Vanity settles whatever is pending, so that the versions read next can differ
        // through the change alone.
        girl().Vanity();
        const std::uint64_t before = girl().charBitmap->version();
        const std::uint64_t shown = GpuBackgrounds::charBitmapVersion(girl().ID);
        change();
        girl().Vanity();
        const bool drawn = girl().charBitmap->version() != before;
        // The GPU version must move exactly when the bitmap's does; if it lagged, the rail would
        // go on showing the old picture.
        EXPECT_EQ(drawn, GpuBackgrounds::charBitmapVersion(girl().ID) != shown);
        return drawn;
    };
    EXPECT_FALSE(drawnAgain([] {}));
    // The changes pile up, since nothing is undone between rows. The tint row needs a pattern to
    // be on, because without one changePatternColor leaves the colour at 0.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"pose", [] { girl().changeFrame("Jump"); }},
        {"frame", [] { girl().charClip->nextFrame(); }},
        {"hair", [] { girl().setHair(girl().hairGel + 1); }},
        {"pattern", [] { girl().changePattern(5); }},
        {"pattern tint", [] { girl().changePatternColor(4); }},
        {"flip", [] { girl().scaleX = -girl().scaleX; }},
        {"trousers", [] { girl().doChangePants(6, false); }},
        {"fading", [] { girl().alpha = 0.5; }},
        {"a new GPU image", [] { GpuBackgrounds::rebaseCharGpu(girl().ID); }},
    };
    for (const auto& [what, change] : changes) EXPECT_TRUE(drawnAgain(change)) << what;
    EXPECT_FALSE(drawnAgain([] {}));
}

// On a far rail the pattern is cut to her trousers from her picture: her black jumper stays black to its edges.
TEST_F(DrawnLooks, OnAFarRailThePatternKeepsOffHerJumper) {
    girl().setupVisibles(1);
    girl().doChangePants(-1, false);
    girl().Vanity();
    // A copy is needed, because the same bitmap may be drawn over when the pattern goes on.
    const Ref<Bitmap> plain = girl().charBitmap->cropped(girl().charBitmap->rect());
    girl().changePattern(1);
    const Bitmap& patterned = *girl().charBitmap;
    const auto isBlack = [](std::uint32_t pixel) { return (pixel & 0xffffff) < 0x303030 && (pixel >> 24) > 0; };
    int changed = 0;
    int jumperChanged = 0;
    for (int y = 0; y < plain->height(); ++y) {
        for (int x = 0; x < plain->width(); ++x) {
            if (patterned.pixelAt(x, y) == plain->pixelAt(x, y)) continue;
            ++changed;
            jumperChanged += isBlack(plain->pixelAt(x, y)) && !isBlack(patterned.pixelAt(x, y));
        }
    }
    EXPECT_GT(changed, 100);
    EXPECT_LT(jumperChanged, changed / 5);  // only where jumper and trousers meet
}

// On a far rail her pattern goes over her tinted body wherever her untinted body is not black, as the pattern drawn
// through a mask of her trousers would. Edges inside the pattern may round a little differently.
TEST_F(DrawnLooks, OnAFarRailThePatternIsLaidOnHerTrousersAsAMaskWouldShowIt) {
    girl().setupVisibles(1);
    for (const auto& [pants, pattern, tint, alpha] : {std::tuple{-1, 3, 0, 1.0}, {2, 1, 4, 1.0}, {6, 5, 2, 0.5}}) {
        girl().doChangePants(pants, false);
        girl().alpha = alpha;
        girl().changePattern(pattern);
        girl().changePatternColor(tint);
        // With the pattern hidden, the picture is her tinted body alone; the copy of it is the
        // ground on which the mask version is built.
        girl().pantsTextures->visible = false;
        girl().Vanity();
        const Ref<Bitmap> expected = girl().charBitmap->cropped(girl().charBitmap->rect());
        girl().pantsTextures->visible = true;
        girl().Vanity();
        const Bitmap& drawn = *girl().charBitmap;

        // Her body, as her picture places it.
        const Matrix body = Matrix::scaling(girl().scaleX, girl().scaleY)
                                .then(Matrix::translation(66, 70))
                                .then(Matrix::scaling(Char::charRes, Char::charRes));
        Bitmap untinted(drawn.width(), drawn.height());
        untinted.draw(girl(), body);
        const Ref<Bitmap> trousers = make<Bitmap>(drawn.width(), drawn.height());
        int onTrousers = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // A fresh bitmap is clear, so pixels she does not cover stay 0 and count as not
                // trousers, as her black jumper does.
                const bool shows = (untinted.pixels()[y * drawn.width() + x] & 0xffffff) != 0;
                onTrousers += shows;
                if (shows) trousers->fillRect({x, y, 1, 1}, 0xffffffff);
            }
        }
        const Ref<Clip> masked = make<Clip>();
        Clip* cut = masked->addChild(make<Clip>());
        cut->setBitmap(trousers);
        // The whole group is drawn through body below, so the inverse here cancels it and each
        // mask pixel lands on the picture pixel it was made from.
        cut->setMatrix(body.inverted());
        Clip* art = masked->addChild(library().create("pantsTexture"));
        art->gotoFrame(pattern);
        const Clip& worn = *girl().pantsTextures;
        // The print copies place, turn and tint from the one she wears, leaving the way it is cut
        // as the sole difference.
        art->moveTo(worn.x, worn.y);
        art->rotation = worn.rotation;
        art->colorTransform = worn.colorTransform;
        art->setMask(cut);
        expected->draw(*masked, body, {.alphaMultiplier = alpha});

        int differ = 0;
        int most = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const std::uint32_t a = drawn.pixels()[y * drawn.width() + x];
                const std::uint32_t b = expected->pixels()[y * drawn.width() + x];
                if (a == b) continue;
                ++differ;
                for (int shift = 0; shift < 32; shift += 8) {
                    most = std::max(
                        most, std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
                }
            }
        }
        EXPECT_GT(onTrousers, 300) << pattern;
        // Of 5000 trouser pixels fewer than 100 may differ, and by at most 16 of 255 in a channel.
        EXPECT_LT(differ, onTrousers / 50) << pattern;
        EXPECT_LE(most, 16) << pattern;
    }
}

// Her picture for a far rail is drawn again into the bitmaps of the one before, which clear only what they were drawn
// on: it comes out as drawn into fresh ones, to the last pixel, whatever she wore and however she stood before.
TEST_F(DrawnLooks, OnAFarRailHerPictureKeepsNothingOfTheOneBefore) {
    girl().setupVisibles(1);
    const auto redrawnFresh = [] {
        const Bitmap& old = *girl().charBitmap;
        girl().charBitmap = make<Bitmap>(old.width(), old.height());
        girl().bodyPicture = nullptr;
        girl().patternPicture = nullptr;
        // Without emptied looks, Vanity would find nothing different about her and leave the new
        // bitmap blank.
        girl().pictureLooks.clear();
        girl().Vanity();
        return girl().charBitmap;
    };
    struct Look {
        const char* pose;
        int pants, pattern;
        double alpha;
    };
    // Each look after the first is drawn into the bitmaps that the fresh drawing of the previous
    // one left behind, so neighbouring rows differ in pose and pattern.
    const Look looks[] = {
        {"Jump", 6, 5, 1}, {"Walk", -1, 3, 0.5}, {"Duck", 2, 1, 1}, {"Jump", 2, 0, 1}, {"Walk", 6, 4, 1}};
    for (const Look& look : looks) {
        girl().changeFrame(look.pose);
        girl().doChangePants(look.pants, false);
        girl().changePattern(look.pattern);
        girl().alpha = look.alpha;
        girl().Vanity();
        const Ref<Bitmap> drawn = girl().charBitmap->cropped(girl().charBitmap->rect());
        const Ref<Bitmap> fresh = redrawnFresh();
        EXPECT_TRUE(std::equal(drawn->pixels(), drawn->pixels() + drawn->width() * drawn->height(), fresh->pixels()))
            << look.pose << ' ' << look.pattern;
    }
}

// Only the poses drawn by an inner body lend it their pattern guide.
TEST_F(Looks, APatternFollowsItsGuide) {
    girl().changePattern(2);
    const Ref<Clip> pose = girl().charClip;
    const Ref<Clip> inner = make<Clip>();
    inner->name = "char";
    Clip* guide = inner->addChild(make<Clip>());
    guide->name = "patternGuide";
    guide->moveTo(7, -9);
    const Ref<Clip> stand = make<Clip>();
    stand->addChild(inner);
    girl().charClip = stand;

    for (const auto& [status, x, y] : {std::tuple{"Walk", 0.0, 0.0}, {"Jump", 7.0, -9.0}, {"Fly", 7.0, -9.0}}) {
        girl().Status = status;
        guide->visible = true;
        girl().Vanity();
        EXPECT_EQ(girl().pantsTextures->x, x) << status;
        EXPECT_EQ(girl().pantsTextures->y, y) << status;
        EXPECT_EQ(guide->visible, x == 0) << status;
    }
    girl().charClip = pose;
}

TEST_F(Looks, WithoutAPatternTheIconShowsPlainTrousers) {
    ASSERT_TRUE(PauseIconCache::stamp);
    girl().changePatternColor(5);
    EXPECT_EQ(girl().colorN, 0);

    girl().changePattern(3);
    girl().changePatternColor(5);
    EXPECT_EQ(girl().colorN, 5);
    girl().changePants(2);
    const Clip& print = PauseIconCache::stamp->part("pattern");
    // changePants drops the pattern that was on, so the print goes back to hidden, frame 1 and no
    // tint; a leftover tint of 5 would show up here.
    EXPECT_FALSE(print.visible);
    EXPECT_EQ(print.currentFrame(), 1);
    EXPECT_EQ(print.colorTransform, ColorTransform{});
}

TEST_F(Looks, AJoiningPlayerTakesTheLowestFreeTrousers) {
    girl().doChangePants(7, false);
    press("P");
    EXPECT_EQ(hero(1).pantsN, 0);
    press("P");
    EXPECT_EQ(hero(2).pantsN, 1);
}

TEST_F(Looks, ThePenIsHandedOutOnce) {
    // Keeping a reference holds the old pencil alive, so the pen cannot be given its address and
    // pass for the same object.
    const Ref<Clip> pencil = girl().Pencil;
    Char::givePens();
    const Ref<Clip> pen = girl().Pencil;
    EXPECT_NE(pen.get(), pencil.get());
    Char::givePens();
    EXPECT_EQ(girl().Pencil.get(), pen.get());
}

}  // namespace
}  // namespace inkstride
