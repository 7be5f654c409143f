/*
 * Turns each frame of a library clip into a bitmap once for each effect name, then plays those
 * bitmaps on reusable display objects. spawnCachedEffect() takes an object from the pool and, if
 * it is to play by itself, lists it in effectsArray. EffectEnterFrames() steps the listed ones and
 * sends the finished ones back through goSwim().
 */
#include "gpu/cached_effects.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gpu/backgrounds.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

constexpr double kMargin = 5;
constexpr double kNarrowest = 35;
constexpr double kDriftKept = 0.8;

struct CachedFrame {
    Ref<Bitmap> bitmap;
    Point corner;
};

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::vector<CachedFrame>, std::less<>> frameCaches;
std::vector<Ref<cachedEffects>> effectsPool;

// The corner records where the bitmap must sit for the clip's origin to stay in place: a grown
// area starting at x = -17.4 gives corner -17, and the drawing is shifted right by 17.
CachedFrame capture(const Clip& clip) {
    const Rect area = clip.localBounds().grown(kMargin);
    const Point corner = {std::trunc(area.x), std::trunc(area.y)};
    auto* bitmap = make<Bitmap>(toInt(std::max(area.width, kNarrowest)), toInt(area.height));
    bitmap->draw(clip, Matrix::translation(-corner.x, -corner.y));
    bitmap->pack();  // kept for the whole run, and read a page at a time
    return {bitmap, corner};
}

const std::vector<CachedFrame>& framesOf(std::string_view effect) {
    // The first use of an effect pays for drawing all its frames; calling cacheMe() beforehand
    // avoids that pause.
    if (!frameCaches.contains(effect)) cachedEffects::cacheMe(effect);
    return frameCaches.find(effect)->second;
}

// A reused effect still carries its last run's values, so the spawner has to set every field that
// playing depends on.
cachedEffects* takeFromPool() {
    if (effectsPool.empty()) return make<cachedEffects>();
    cachedEffects* effect = effectsPool.back();
    effectsPool.pop_back();
    return effect;
}

}  // namespace

cachedEffects::cachedEffects() : myBitmap_(addChild(make<Clip>())) {}

void cachedEffects::cacheMe(std::string_view effect) {
    Clip* clip = library().create("effect" + std::string(effect));
    std::vector<CachedFrame> frames;
    for (int number = 1; number <= clip->totalFrames(); ++number) {
        clip->gotoFrame(number);
        // These named parts have timelines of their own, so they are put on the same frame number
        // before the capture.
        for (const std::string_view inner : {"effect", "effect2"}) {
            if (Clip* part = clip->child(inner)) part->gotoFrame(number);
        }
        frames.push_back(capture(*clip));
    }
    frameCaches[std::string(effect)] = std::move(frames);
}

cachedEffects* cachedEffects::spawnCachedEffect(std::string_view effect, double x, double y, double radians,
                                                double scale, double moveRL, double moveUD, int rail, Clip* parent,
                                                bool animate) {
    cachedEffects* spawned = takeFromPool();
    spawned->ItIs = effect;
    spawned->totalBitmaps = countOf(framesOf(effect));
    spawned->moveTo(x, y);
    spawned->rotation = radians / kRadiansPerDegree;
    spawned->scaleX = scale;
    // A negative scale mirrors sideways only: -2 gives scaleX -2 and scaleY 2.
    spawned->scaleY = std::abs(scale);
    spawned->moveRL = moveRL;
    spawned->moveUD = moveUD;
    spawned->visible = true;
    spawned->changeFrame(0);
    // goSwim() hides an effect without detaching it, so a reused one may still hang in its former
    // holder. If no new holder is found, it stays detached.
    spawned->removeFromParent();
    if (Clip* holder = parent ? parent : Backgrounds::layerOf(rail)) holder->addChild(spawned);
    if (animate) effectsArray.emplace_back(spawned);
    return spawned;
}

// Walking backwards, the effect that fills a gap has been stepped already.
void cachedEffects::EffectEnterFrames() {
    for (int i = countOf(effectsArray) - 1; i >= 0; --i) {
        if (!effectsArray[i]->EffectEnterFrame()) continue;
        // Done before the slot is overwritten by the last entry, while the slot still refers to
        // the finished effect.
        effectsArray[i]->goSwim();
        effectsArray[i] = effectsArray.back();
        effectsArray.pop_back();
    }
}

bool cachedEffects::EffectEnterFrame() {
    moveTo(x + moveRL, y + moveUD);
    // Damped after the move, so the first tick drifts in full: 10, then 8, then 6.4, approaching
    // 50 in all.
    moveRL *= kDriftKept;
    moveUD *= kDriftKept;
    changeFrame(frame + 1);
    // With 6 frames, the spawn shows frame 0 and the sixth step reaches 6 and ends it.
    return frame >= totalBitmaps;
}

void cachedEffects::changeFrame(int shown) {
    frame = shown;
    const std::vector<CachedFrame>& frames = framesOf(ItIs);
    // Past the end the last bitmap stays, but frame has already advanced, which is how the caller
    // sees that the effect is over.
    if (!hasIndex(frames, frame)) return;
    myBitmap_->setBitmap(frames[frame].bitmap);
    myBitmap_->moveTo(frames[frame].corner.x, frames[frame].corner.y);
}

void cachedEffects::goSwim() {
    visible = false;
    // A second entry for the same object would let two spawns share it.
    if (!inkstride::contains(effectsPool, this)) effectsPool.emplace_back(this);
}

}  // namespace inkstride
