// Hats, trouser colours and patterns: wearing them, showing them on the HUD, and owning them.
#include <algorithm>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "hud/pause_icon_cache.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Every pose of hers is read while the level loads: building one on first use would stall the tick she takes it up.
constexpr std::string_view kPosePrefix = "Char";

constexpr int kFirstWonPants = 4;
constexpr int kShadowTint = 12;
constexpr int kStretchedPatterns[] = {5, 6, 13};  // these do not tile, so one copy spans the health bar

constexpr int kPictureWidth = 133, kPictureHeight = 140;  // every pose fits, in level units
constexpr int kMaskPixels = 200;
constexpr double kMaskUnits = 120;

void popAt(const Char& hero, double x, double y) {
    GpuEffect::Spawn("popEffect", x, y, 3 * randomUnit(), 1.5, 0, 0, hero.onRail);
    Main::shakeScreen(3, 0, true);
}

void pop(const Char& hero) {
    popAt(hero, hero.x, hero.y);
}

// Keeps just the class names that start with kPosePrefix, so a pose class named otherwise would
// not reach compileAll in setupVanity.
std::vector<std::string> poseClassNames() {
    std::vector<std::string> poses = library().classNames();
    std::erase_if(poses, [](const std::string& name) { return !name.starts_with(kPosePrefix); });
    return poses;
}

// Null when there is no HUD or it holds no bar for this hero's ID, so callers must check before
// painting.
Bitmap* healthBarOf(const Char& hero) {
    const rootHUD* hud = rootHUD::HUD;
    return hud && hasIndex(hud->barBitmapDatas, hero.ID) ? hud->barBitmapDatas[hero.ID].get() : nullptr;
}

Bitmap* iconOf(const Char& hero) {
    const rootHUD* hud = rootHUD::HUD;
    return hud && hasIndex(hud->iconBitmapDatas, hero.ID) ? hud->iconBitmapDatas[hero.ID].get() : nullptr;
}

Clip* makeHead(bool withHat) {
    return library().create(withHat ? "masterHatHead" : "masterHead");
}

// A colour equal to pantsN means the pattern's own untinted look. The result therefore depends on
// pantsN too, and can change while colorN stays the same.
ColorTransform patternTint(const Char& hero, int color) {
    return color == hero.pantsN ? ColorTransform{} : Main::getColorTransform(color);
}

void setupPattern(Char& hero) {
    hero.charbit = make<Bitmap>(kMaskPixels, kMaskPixels);
    hero.maskContainer = hero.container->addChild(make<Clip>());
    hero.charmap = hero.maskContainer->addChild(make<Clip>());
    hero.charmap->setBitmap(hero.charbit);
    // The bitmap is 200 pixels wide but spans 120 units, a scale of 0.6. Shifting it by -60 both
    // ways centres it on the container's origin.
    hero.charmap->moveTo(-kMaskUnits / 2, -kMaskUnits / 2);
    hero.charmap->setScale(kMaskUnits / kMaskPixels);
    hero.pantsTextures = hero.maskContainer->addChild(library().create("pantsTexture"));
    hero.pantsTextures->setMask(hero.charmap);
    if (Main::localSettings.canColor) hero.pantsTextures->colorTransform = patternTint(hero, hero.colorN);
}

// Builds the pattern clips on the first positive pattern and just switches frame after that. Zero
// or less takes them down and clears the pointers, which makes the next pattern rebuild them and
// lets textureOnBar and doChangePatternColor see that there is nothing to paint.
void showPattern(Char& hero, int pattern) {
    if (pattern <= 0) {
        hero.container->removeChild(hero.maskContainer);
        hero.maskContainer = hero.pantsTextures = hero.charmap = nullptr;
        hero.charbit = nullptr;
        return;
    }
    if (!hero.maskContainer) setupPattern(hero);
    hero.pantsTextures->gotoFrame(pattern);
}

// Returns the lowest trouser number no hero wears, trying numbers below the hero count: with three
// heroes in 0, 2 and -1 it gives 1. If all of those are taken it returns -1.
int findUnusedPants() {
    for (int pants = 0; pants < countOf(Char::CharArray); ++pants) {
        if (std::ranges::none_of(Char::CharArray, [&](const Char* hero) { return hero->pantsN == pants; }))
            return pants;
    }
    return -1;
}

void wearSavedClothes(Char& hero) {
    const Settings& saved = Main::localSettings;
    hero.pantsN = saved.pantsN;
    hero.hatN = saved.hatN;
    hero.patternN = saved.patternN;
    if (saved.canColor) hero.colorN = saved.colorN;
    // Comes last because setupPattern works out the tint from pantsN and colorN.
    showPattern(hero, hero.patternN);
}

// Records the worn item, and that it is owned unless it is one of those that come before `firstWon`.
void saveWorn(int& saved, int worn, std::string_view kind, int firstWon) {
    // The exchange stores the new item and yields the old one, so putting on the same item again
    // records nothing. Ownership indices start at firstWon: trousers 4 are stored as index 0,
    // while trousers 3 or -1 only change the worn value.
    if (std::exchange(saved, worn) != worn && worn >= firstWon) Char::editSaveString(kind, worn - firstWon);
}

}  // namespace

void Char::setupVanity() {
    charBitmap = make<Bitmap>(toInt(kPictureWidth * charRes), toInt(kPictureHeight * charRes));
    GpuBackgrounds::setupCharGpu(charRes, ID);
    setupPencil();
    // Hero 0 wears the saved outfit. This has to precede the colour and head set up below, which
    // read pantsN and hatN.
    if (ID == 0) {
        wearSavedClothes(*this);
    } else {
        pantsN = findUnusedPants();
    }
    colorTransform = Main::getColorTransform(pantsN);
    inkboardPointer = container->addChild(library().create("wantRotPointer"));
    inkboardPointer->visible = false;
    head = container->addChild(makeHead(hatN > 0));
    setupHat(hatN);
    library().compileAll(poseClassNames());
}

void Char::doChangeHat(int n, bool effect) {
    if (n == hatN) return;
    if (effect) popAt(*this, headX, headY - 8);
    // Bare and hatted heads are different clips, so the head is rebuilt only when going to or from
    // no hat. Swapping hat 2 for hat 5 keeps the clip.
    if (n == 0 || hatN == 0) {
        head->removeFromParent();
        head = makeHead(n > 0);
        head->alpha = alpha;
    }
    container->addChild(head);
    head->scaleX = scaleX;
    setupHat(n);
    hatN = n;
    hairGuide();
    Vanity();
}

void Char::doChangePants(int n, bool effect) {
    if (n == pantsN) return;
    pantsN = n;
    if (effect) pop(*this);
    // Plain trousers and patterns exclude each other. The two methods call one another, but this
    // one does so only for n >= 0 and passes 0, while doChangePattern calls back only for n > 0
    // and passes -1, so the recursion ends.
    if (n >= 0) doChangePattern(0, false);
    colorTransform = Main::getColorTransform(n);
    colorHealthBar();
    Vanity();
    drawPantsIcon();
}

void Char::doChangePattern(int n, bool effect) {
    if (n == patternN) return;
    if (effect) pop(*this);
    // Repaints the bar in plain colour first, wiping the old pattern before textureOnBar draws the
    // new one.
    colorHealthBar();
    if (n > 0) doChangePants(-1, false);
    showPattern(*this, n);
    textureOnBar();
    // Must be set before drawPantsIcon, which falls back on patternN.
    patternN = n;
    Vanity();
    drawPantsIcon();
}

void Char::doChangePatternColor(int n) {
    // The tint goes on first because textureOnBar and drawPantsIcon both copy it from
    // pantsTextures.
    if (pantsTextures) pantsTextures->colorTransform = patternTint(*this, n);
    pop(*this);
    textureOnBar();
    drawPantsIcon();
    colorN = n;
}

void Char::changeHat(int n) {
    doChangeHat(n);
    saveWorn(Main::localSettings.hatN, n, "Hats", 1);
}

void Char::changePants(int n) {
    doChangePants(n);
    saveWorn(Main::localSettings.pantsN, n, "Pants", kFirstWonPants);
    if (n >= 0) Main::localSettings.patternN = 0;
}

void Char::changePattern(int n) {
    doChangePattern(n);
    saveWorn(Main::localSettings.patternN, n, "Patterns", 1);
    if (n > 0) Main::localSettings.pantsN = -1;
}

void Char::changePatternColor(int n) {
    // Tests the saved pattern, not the worn one, so a new pattern has to be saved before its
    // colour.
    if (Main::localSettings.patternN <= 0) return;
    doChangePatternColor(n);
    pop(*this);
    Main::localSettings.colorN = n;
}

void Char::saveCustom() {
    if (ID != 0) return;
    // A copy, not a reference, since the change calls below overwrite localSettings while the
    // comparisons need the old values.
    const Settings before = Main::localSettings;
    // Catches a tint that changed though colorN did not: with colorN 5, going from trousers 5 to
    // -1 turns an untinted pattern into a tinted one.
    const bool tintToggled = before.canColor && (colorN == pantsN) != (before.colorN == before.pantsN);
    const bool newPants = pantsN != before.pantsN;
    const bool newHat = hatN != before.hatN;
    const bool newPattern = patternN != before.patternN;
    const bool newColor = colorN != before.colorN || tintToggled;
    if (newPants) changePants(pantsN);
    if (newHat) changeHat(hatN);
    if (newPattern) changePattern(patternN);
    if (newColor) changePatternColor(colorN);
    if (newPants || newHat || newPattern || newColor) Main::saveSettings();
}

void Char::colorHealthBar() const {
    if (Bitmap* bar = healthBarOf(*this)) bar->fillRect(bar->rect(), 0xff000000 | Main::pantsToHex(pantsN));
}

void Char::textureOnBar() {
    Bitmap* bar = healthBarOf(*this);
    if (!bar || !pantsTextures) return;
    const auto paint = [&](double stretch, double left) {
        const Matrix placed = Matrix::scaling(8 * stretch, 8).then(Matrix::translation(left * stretch, -130));
        bar->draw(*pantsTextures, placed, pantsTextures->colorTransform);
    };
    // The mask is lifted so the whole texture reaches the bar, and must be put back afterwards or
    // the pattern would show unmasked on the hero.
    pantsTextures->setMask(nullptr);
    if (inkstride::contains(kStretchedPatterns, pantsTextures->currentFrame())) {
        // With healthMax 150 the stretch is 1.5, giving a horizontal scale of 12 and a left edge
        // of 165.
        paint(healthMax / 100.0, 110);
    } else {
        paint(1, 150);
        paint(1, 550);
    }
    pantsTextures->setMask(charmap);
}

void Char::drawPantsIcon(int pattern) {
    Bitmap* icon = iconOf(*this);
    Clip* stamp = PauseIconCache::stamp;
    if (!icon || !stamp) return;
    if (pattern == -1) pattern = patternN;

    // The stamp is shared, so every property used here is set on each call, including hiding the
    // print, or the previous drawing's look would carry over.
    stamp->gotoFrame(2);
    Clip& pants = stamp->part("pants");
    pants.colorTransform = colorTransform;
    pants.alpha = 1;
    Clip& print = stamp->part("pattern");
    print.visible = pattern > 0;
    print.gotoFrame(pattern > 0 ? pattern : 1);
    print.colorTransform = pattern > 0 && pantsTextures ? pantsTextures->colorTransform : ColorTransform{};
    icon->draw(*stamp, Matrix::scaling(0.8, 0.8).then(Matrix::translation(27, 24)));
}

void Char::shadowVanity() {
    container->colorTransform = Main::getColorTransform(kShadowTint);
}

void Char::resetAllVanity() {
    container->colorTransform = {};
}

void Char::editSaveString(std::string_view kind, int index) {
    std::string* owned = Main::localSettings.ownedItems(kind);
    if (!owned) return;
    markItemOwned(*owned, index);
    countUnlockables(kind, *owned);
}

// Counts the 'y' flags, so "yny" gives 2, and reports the total under a name such as "hasHats".
// Nine hats, or three of any other kind, earn the matching "hasAll" achievement.
int Char::countUnlockables(std::string_view kind, std::string_view flags) {
    const int count = static_cast<int>(std::ranges::count(flags, 'y'));
    const std::string stat = "has" + std::string(kind);
    Main::murvStats(stat, count);
    Achievements::SendScore(stat, count);
    if (count >= (kind == "Hats" ? 9 : 3)) Main::achievement("hasAll" + std::string(kind));
    return count;
}

}  // namespace inkstride
