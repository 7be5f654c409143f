// An enemy's states, its tick and its body sprite.
#include "enemies/baddies.h"

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "physics/a_plat.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"

namespace inkstride {

// Joins BaddieArray here, before a kind's own constructor picks a first state, because
// ChangeFrame() ignores an enemy that is not listed. Mass is a whole-number quotient: 30 by 20
// gives 30, and 4 by 4 gives 0.
Baddies::Baddies(int halfWidth, int halfHeight, int rail) : collision(rail) {
    isWide = halfWidth;
    isTall = halfHeight;
    mass = isWide * isTall / 20;
    springTall = originalSpringTall = 2 * isTall;
    BaddieArray.emplace_back(this);
}

Baddies::~Baddies() = default;

void Baddies::takePose(const Placement& record) {
    moveTo(record.x(), record.y());
    originX = record.number("originX", x);
    originY = y;
    rotation = wallRot = record.rotation();
    facing = record.scaleX() < 0 ? -1 : 1;
}

void Baddies::drawAsSprite(std::string_view family) {
    smokeName = family;
    visible = false;
}

void Baddies::drawAsLevelSprite(std::string_view family) {
    drawAsSprite(family);
    hasSmokeTemp = true;
}

// A kind's own row is preferred to a shared one of the same name. Wait gives up the sprite unless
// it comes from the level's atlas, other states make sure of a body, and then the kind's hook runs
// with Status still the old state. The hook may call this method again; the change number then
// differs and the outer call stops, so that its drawing and Status do not overwrite the inner
// ones.
void Baddies::ChangeFrame(std::string_view state) {
    static const State kSharedStates[] = {
        {"Stomped", &Baddies::StompedEnterFrame},
        {"Hit", &Baddies::HitEnterFrame},
        {"stunJump", &Baddies::stunJumpEnterFrame},
        {"deadJump", &Baddies::deadJumpEnterFrame},
    };
    // A link that outlived the enemy's removal must not bring it back into play.
    if (!inkstride::contains(BaddieArray, this)) return;
    const unsigned change = ++stateChanges_;
    const State* row = findByName(states(), state);
    if (!row) row = findByName(kSharedStates, state);
    BaddieEnterFrame = row ? row->step : nullptr;
    giveBack(comaStars);

    if (state == "Wait") {
        removeFirst(activeBaddieArray, this);
        removeFromParent();
        if (!hasSmokeTemp) cleanUp();
    } else {
        // Set before the hook runs, so that the hook can pick a different starting frame.
        baddieFrame = 1;
        if (activate()) aPlat::resetplatSides(x, y, this);
        showBody();
    }
    // Comes after cleanUp() and showBody(): the first clears the offset and the second sets
    // hasSmoke. A row without an offset leaves the present one in use.
    if (hasSmoke && row && row->frameOffset != State::kSameFrames) smokeFrameOffset = row->frameOffset;

    chooseCharInteract(state);
    // A hook that changed the state again has had the last word.
    if (change != stateChanges_) return;
    // Without a step it would stand in the state for good. A waiting enemy takes no steps. One line for each kind and
    // state, however often it comes back to it.
    if (!row && state != "Wait")
        logError("the {} has no step for the state \"{}\"", ItIs.empty() ? "enemy" : ItIs, state);
    smokeSetFrame();
    placeSmoke();
    Status = state;
}

std::vector<std::pair<std::string_view, int>> Baddies::firstSpriteFrames() const {
    std::vector<std::pair<std::string_view, int>> frames;
    for (const State& row : states()) {
        if (row.frameOffset != State::kSameFrames) frames.emplace_back(row.name, row.frameOffset + 1);
    }
    return frames;
}

bool Baddies::activate() {
    if (inkstride::contains(activeBaddieArray, this)) return false;
    activeBaddieArray.emplace_back(this);
    return true;
}

bool Baddies::groundStatus(std::string_view state) {
    // A state missing from this list counts as ground, Drop, Land and Wait among them.
    constexpr std::string_view kAirStates[] = {"Jump", "stunJump", "deadJump", "Hit", "Fly"};
    return !inkstride::contains(kAirStates, state);
}

// It can be seen, touched and hit, but with the status "Wait" the physics leaves it where it stands.
void Baddies::wakeFrozen() {
    ChangeFrame("Freeze");
    // Must follow ChangeFrame(), which ends by storing Freeze as the status; the step stays the
    // one for Freeze.
    Status = "Wait";
}

void Baddies::sleepWhenOutOfView(int ticksBetweenChecks) {
    if (!runsOut(tilRangeCheck)) return;
    if (inRange()) {
        tilRangeCheck = ticksBetweenChecks;
    } else {
        ChangeFrame("Wait");
    }
}

void Baddies::doEnterFrames() {
    const bool shaking = std::abs(shakeRL) > 1;
    shakeX = shaking ? shakeRL * randomBetween(0.5, -0.5) / scale : 0;
    shakeY = shaking ? shakeRL * randomBetween(0.5, -0.5) / scale : 0;

    // A hit pause freezes the enemy: no spring, no state step, and its sound held at volume 0. The
    // shake swings and shrinks, 20, -16, 12.8, and a pending burst waits for the last paused tick.
    if (hitPause > 0) {
        shakeRL *= -0.8;
        Sounds::updateSound(currentSound, x, 0, onRail);
        if (--hitPause == 0 && explode) burst();
        return;
    }
    shakeRL *= -0.6;
    runsOut(downTime);
    // Distance and spring are brought up to date first, because a state's step may read both.
    CharDistX = toInt(CharX - x);
    springBounce();
    BaddieEnterFrame();
}

void Baddies::burst() {
    sound("InkExplode", scale * 1.5);
    splat(splatSize(), 1.5 * moveRL, 1.5 * moveUD);
    rumble(10);
    resetOrRemove();
}

void Baddies::resetOrRemove() {
    if (resetOnFall) {
        resetBad();
    } else {
        remove();
    }
}

void Baddies::sound(std::string_view group, double volume) const {
    Sounds::playSound(group, x, volume, onRail);
}

void Baddies::showBody() {
    // Changes to states other than Wait come through here, so a sprite already held is kept and no
    // second one is taken.
    if (hasSmoke) return;
    if (smokeName == "nothing") return showAsVector();
    if (hasSmokeTemp) {
        currentSmokeTemp = GpuTemporary::Spawn(smokeName, x, y, 0, 1, onRail);
    } else {
        currentSmoke = GpuSmoke::Spawn(smokeName, x, y, 0, 1, 0, 0, onRail);
    }
    hasSmoke = true;
}

void Baddies::showAsVector() {
    if (!parent()) Backgrounds::addTo(onRail, this);
}

void Baddies::showAnimation(std::string_view state) {
    if (frameOfLabel(state) > 0) gotoLabel(state);
    baddie().gotoFrame(1);
}

gpu::FrameClip* Baddies::bodySprite() const {
    if (!hasSmoke) return nullptr;
    if (hasSmokeTemp) return GpuTemporary::justGetWithN(currentSmokeTemp);
    return currentSmoke;
}

void Baddies::smokeSetFrame() {
    if (smokeFrameOffset > -1) showSpriteFrame(smokeFrameOffset + baddieFrame);
}

void Baddies::showSpriteFrame(int frame) {
    if (gpu::FrameClip* sprite = bodySprite()) sprite->gotoFrame(frame);
}

void Baddies::setSpritePivot(double pivotY) {
    if (gpu::FrameClip* sprite = bodySprite()) sprite->pivotY = pivotY;
}

void Baddies::placeSmoke() {
    gpu::FrameClip* sprite = bodySprite();
    if (!sprite) return;
    const bool centred = sprite->pivotY == 0;
    // A pivot other than 0 puts the sprite at the feet, isTall from the centre along the body's
    // tilt: with isTall 20 and wallAngle 0 it sits at x, y + 20.
    sprite->x = centred ? x : x - isTall * std::sin(wallAngle);
    sprite->y = centred ? y : y + isTall * std::cos(wallAngle);
    if (hasSmokeTemp || std::abs(shakeRL) > 1) sprite->x += shakeRL;
    sprite->scaleX = scaleX;
    sprite->scaleY = scaleY;
    sprite->rotation = rotation.radians();
}

void Baddies::cleanUp() {
    // Hidden first, while hasSmoke and the stored references still lead to the sprite.
    if (gpu::FrameClip* sprite = bodySprite()) sprite->visible = false;
    giveBack(currentSmoke);
    currentSmokeTemp = -1;
    smokeFrameOffset = -1;
    hasSmoke = false;
}

}  // namespace inkstride
