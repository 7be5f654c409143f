/*
 * Holds the shared helpers that are not inline: unit-by-unit searches for the ground's surface,
 * questions about a hero's state, and small effects. They keep no state of their own and change
 * just what they are handed.
 */
#include "enemies/toolkit.h"

#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kLongestGroundSearch = 2000;

}  // namespace

double raisedOutOfGround(const collision& body, double x, double y, double depth) {
    // Starts at 0, so a point already clear leaves y unchanged. With y 100 and depth 20, hits at
    // 120, 119 and 118 and a miss at 117 return 97.
    for (int rise = 0; rise < kLongestGroundSearch; ++rise) {
        if (!body.groundHitTest(x, y - rise + depth)) return y - rise;
    }
    return y;
}

double loweredOntoGround(const collision& body, double x, double y, double depth) {
    for (int drop = 0; drop < kLongestGroundSearch; ++drop) {
        if (body.groundHitTest(x, y + drop + depth)) return y + drop;
    }
    return y;
}

Char& mainPlayer() {
    return *Char::CharArray.at(0);
}

bool isVulnerable(const Char& hero) {
    return hero.downTime == 0 && hero.alpha == 1;
}

bool isZipping(const Char& hero) {
    return hero.Status == "Zip" || hero.Status == "ZipAir";
}

bool isSliding(const Char& hero) {
    return hero.Status == "Roll" || hero.Status == "DownSlide";
}

void rumble(double strength) {
    Main::shakeScreen(strength, 0, true);
}

void popEffect(double x, double y, int rail) {
    GpuEffect::Spawn("popEffect", x, y, randomBetween(0, 3), 2, 0, 0, rail);
}

void giveBack(Handle<GpuSmoke>& sprite) {
    if (sprite) sprite->goSwim();
    // Cleared after the release, so a second call on the same handle does nothing.
    sprite = nullptr;
}

void tintRed(Clip& clip) {
    clip.colorTransform = Main::getTint(1, -0.6, -0.6);
}

void blinkRed(collision& body) {
    constexpr int kLongestBlink = 5;  // longer counts hold their colour at first
    if (body.RedHurt <= 0) return;
    // From 7, the calls at 7 and 6 leave the colour alone; 5, 3 and 1 clear it while 4 and 2
    // redden it, so the blink ends untinted.
    if (body.RedHurt <= kLongestBlink) {
        body.colorTransform = {};
        if (body.RedHurt % 2 == 0) tintRed(body);
    }
    --body.RedHurt;
}

}  // namespace inkstride
