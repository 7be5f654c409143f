/*
 * Lets the hero knock a hanging pillar down onto the first boss. Blows wear its health down in
 * currentGetAttacked(), and the last one calls startCollapse(), which takes her controls and
 * starts the clip. From then on InteractEnterFrame() runs collapse(), whose frame labels trigger
 * the break, the return of control and the fall. shudder() comes after it in the tick, and turns
 * the resting height theY and the shake into the real position.
 */
#include "audio/sounds.h"
#include "enemies/boss1.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "objects/effects.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kCollapseTicks = 500;
constexpr int kFirstPanFrame = 16;  // the camera follows the crack upward over these frames
constexpr int kLastPanFrame = 82;
constexpr int kFallSpeed = 50;
constexpr int kLandingY = -200;

struct Debris {
    double x, y, scale, moveRL, moveUD;
};

constexpr Debris kDebris[] = {
    {0, 200, 3, 1, -40},   {0, 150, 3, 5, -30},   {0, 150, 3, -5, -30}, {-80, -100, 2, -7, -10}, {0, -100, 2, -2, -15},
    {80, -100, 2, 7, -10}, {-50, 0, 2, -10, -20}, {0, 0, 2, 2, -25},    {50, 0, 2, 10, -20},
};

// Null when there is no such boss, so callers test the result before they use it.
Boss1* findBoss() {
    return dynamic_cast<Boss1*>(Baddies::findByItIs("Boss1"));
}

// The pillar that hangs over the first boss. It cracks up to its label "a", where it breaks loose; the hero gets her
// controls back at "b"; it falls at "c" and lies at "d".
class fallOnBoss1 : public staticInteractObjects {
public:
    explicit fallOnBoss1(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "fallOnBoss1", "fallOnBoss1", 50, 150)), theY(anchorY) {
        health = 50;
        inky = backEffect = true;
        canAttackArray.emplace_back(this);
        showOnRail();
        // Until it breaks, still pictures stand in for the clip.
        standing = snapshot({});
        // The same picture in red, laid over the first and shown for a moment when a blow lands.
        myRed = snapshot(Main::getTint(1, -0.6, -0.6));
        if (myRed) myRed->visible = false;
        visible = false;
    }

    // Until the giant has risen and shown its hands there is nothing for the pillar to fall on.
    bool currentGetAttacked(const Attack& attack) override {
        const Boss1* boss = findBoss();
        if (downTime > 0 || health <= 0 || !boss || !boss->hasHands()) return false;
        // A charge of 30 gives a pause of 4 ticks and a downTime of 10, during which further blows
        // are refused.
        const int pause = toInt(attack.charge * 0.1 + 1);
        attack.attacker->hitPause = pause;
        downTime = 2 * pause + 2;
        // InteractEnterFrame() shows the red picture on even counts, so 4 gives two flashes.
        redBlink = 4;
        if (myRed) myRed->visible = true;
        health = toInt(health - attack.charge * attack.power);
        Sounds::playSound("PillarImpact", x, 1, 0);
        if (health > 0) {
            shake = 40;
            Main::shakeScreen(20, attack.angle, false);
        } else {
            startCollapse(attack);
        }
        // The pillar drops out of the ticks when it comes to rest, so a blow has to bring it back.
        joinTicks();
        return true;
    }

    bool InteractEnterFrame() override {
        if (currentFrame() > 1) collapse();
        if (myRed) myRed->visible = redBlink > 0 && redBlink % 2 == 0;
        if (redBlink > 0) --redBlink;
        if (downTime > 0) --downTime;
        shudder();
        // The shake dies out within some 14 ticks even from 120, so during the collapse it is
        // downTime that keeps this false.
        return shake < kStill && redBlink == 0 && downTime == 0;
    }

    void cleanUp() override {
        for (gpu::Image* picture : {standing.get(), myRed.get()}) {
            if (picture) picture->dispose();
        }
    }

private:
    static constexpr double kStill = 0.1;

    gpu::Image* snapshot(const ColorTransform& color) {
        if (GpuBackgrounds::BackgroundObjArray.empty()) return nullptr;
        // The picture is rendered with the tint in force, so the tint is set before the call and
        // cleared after it. With no background to draw into there is no picture, and users of
        // standing and myRed must allow for null.
        colorTransform = color;
        gpu::Image* picture = GpuBackgrounds::toGpuObj(*this, Main::bitRes, GpuBackgrounds::BackgroundObjArray[0]);
        colorTransform = {};
        return picture;
    }

    void shudder() {
        const Point before{x, y};
        // Starting again from the resting place keeps the random offsets from adding up to a
        // drift. A shake of 40 moves the pillar by at most 20 each way.
        moveTo(anchorX, theY);
        x += (randomUnit() - 0.5) * shake;
        y += (randomUnit() - 0.5) * shake;
        shake *= 0.6;
        if (shake < kStill) moveTo(anchorX, theY);
        for (gpu::Image* picture : {standing.get(), myRed.get()}) {
            if (!picture) continue;
            // The pictures are images of their own, so they are moved by the same step as the
            // clip.
            picture->x += x - before.x;
            picture->y += y - before.y;
        }
    }

    void startCollapse(const Attack& attack) {
        shake = 120;
        Main::shakeScreen(200, attack.angle, true);
        Sounds::fadeOutMusic("Wind_Cave", 0.1);
        Sounds::playSound("PillarCrack", x, 1.5, 0);
        attack.attacker->hitPause = 20;
        attack.attacker->disableControls();
        Main::switchScroll("simpleScroll");
        Main::cameraShiftX = toInt(x);
        Main::cameraShiftY = toInt(y + 100);
        Main::cameraShiftZ = 0;
        spawnSplat({x, y}, 1.5, {}, onRail);
        // From here the clip itself is shown, because a still picture can't play the cracking.
        if (standing) standing->visible = false;
        visible = true;
        gotoFrame(2);
        // Refuses blows and keeps the ticks coming while the clip plays.
        downTime = kCollapseTicks;
        if (Boss1* boss = findBoss()) boss->resetHands();
    }

    void collapse() {
        // The clip waits at "c" while fall() runs tick after tick. The labels are tested after the
        // step, so an event happens in the tick that reaches its frame.
        if (currentFrameLabel() != "c") nextFrame();
        // Frames 16 to 82 are 67 in number, so the pan raises the target by 134 units as the clip
        // plays through them.
        if (currentFrame() >= kFirstPanFrame && currentFrame() <= kLastPanFrame) Main::cameraShiftY -= 2;
        if (currentFrameLabel() == "a") breakLoose();
        if (currentFrameLabel() == "b") lookDown();
        if (currentFrameLabel() == "c") fall();
    }

    void breakLoose() const {
        Main::shakeScreen(200, 0, true);
        spawnSplat({x, y - 220}, 1.5, {}, onRail);
        Sounds::playSound("PillarImpact", x, 2, 0);
        Sounds::playSound("InkBoom", x, 1.5, onRail);
    }

    void lookDown() const {
        Main::cameraShiftY = 50;
        Main::cameraShiftZ = -60;
        if (!Char::CharArray.empty()) Char::CharArray[0]->enableControls();
    }

    void fall() {
        theY += kFallSpeed;
        if (theY <= kLandingY) return;
        // A step of 50 can overshoot, so the height is set back to the landing line.
        theY = kLandingY;
        // Leaving "c" ends the fall, so the crash and the blow to the boss happen once.
        gotoLabel("d");
        Main::shakeScreen(200, 0, true);
        Sounds::playSound("InkBoom", x, 3, onRail);
        Sounds::playSound("PillarImpact", x, 2, 0);
        shatter();
        if (Boss1* boss = findBoss()) boss->ChangeFrame("Smashed");
        visible = false;
    }

    void shatter() const {
        for (const Debris& piece : kDebris) {
            GpuEffect::SpawnShrapnel("blockPiece", x + piece.x, y + piece.y, 0, piece.scale, piece.moveRL, piece.moveUD,
                                     onRail, 9 + toInt(randomUnit() * 4));
        }
        spawnSplat({x, y + 100}, 2, {}, onRail);
        spawnSplat({x - 70, y - 50}, 1.5, {}, onRail);
        spawnSplat({x + 70, y - 50}, 1.5, {}, onRail);
    }

    int theY;  // where it rests between shakes
    double shake = 0;
    int redBlink = 0;
    int downTime = 0;
    Ref<gpu::Image> standing;
    Ref<gpu::Image> myRed;
};

}  // namespace

staticInteractObjects* makeFallOnBoss1(Placement& placement) {
    return make<fallOnBoss1>(placement);
}

}  // namespace inkstride
