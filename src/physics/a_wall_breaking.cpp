// What ink, blows and flung bodies do to blocks.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "gpu/gpu_effect.h"
#include "objects/gpu_interact.h"
#include "objects/warp_box.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Compared with the horizontal distance alone, so height does not count against a block.
constexpr int kAimRange = 600;
constexpr double kAimCone = 0.2;
constexpr int kOutlineHintBox = 28;  // the trigger box that explains outlines, until one has been filled

constexpr double kBreakingSpeed = 10;
constexpr double kSquiggleChance = 0.2;
constexpr double kInklingChance = 0.1;
constexpr int kPiecesPerMaterial = 4;

void pop(const aWall& block) {
    GpuEffect::Spawn("popEffect", block.x, block.y, randomUnit() * 3, 1, 0, 0, block.onRail);
}

// checkOutline calls this while messageOutline is true. Clearing the flag first makes it a
// one-time step, and saving it keeps the hint away in later sessions.
void retireOutlineHint() {
    aWall::messageOutline = false;
    if (WarpBox* hint = WarpBox::findBox(kOutlineHintBox)) hint->changeProperties("nothing", 0, 0);
    Main::saveProgress("messageOutline", true);
}

}  // namespace

// ---- Outline blocks ----

// Aim assist. Here 0 points straight down and -pi/2 to the right.
double aWall::findClosestCast(double px, double py, double radians, int rail) {
    // The limit shrinks to the horizontal distance of each accepted block, so the last one
    // accepted is the nearest sideways. A block 100 right and 100 below has a bearing of -pi/4,
    // about -0.785, and is taken for a throw at -0.7 but not for one at -0.5. With no match the
    // thrown angle comes back unchanged.
    int nearest = kAimRange;
    double aim = radians;
    for (const aWall* block : outlineArray) {
        const int dx = toInt(block->x - px);
        const double bearing = -std::atan2(dx, toInt(block->y - py));
        if (block->onRail == rail && std::abs(dx) < nearest && std::abs(bearing - radians) < kAimCone) {
            nearest = std::abs(dx);
            aim = bearing;
        }
    }
    return aim;
}

bool aWall::checkOutlines(double px, double py, double halfWidth, double halfHeight, int rail) {
    bool touched = false;
    // Runs backwards because checkOutline may remove the block from outlineArray; the indices
    // still to come stay valid. Every outline under the box is touched, not just the first.
    for (int i = countOf(outlineArray) - 1; i >= 0; --i) {
        aWall* block = outlineArray[i];
        if (block->onRail != rail || !block->overlaps(px, py, halfWidth, halfHeight)) continue;
        block->checkOutline();
        touched = true;
    }
    return touched;
}

// The first shot half fills an outline, the second makes it solid.
void aWall::checkOutline() {
    if (stampFrame_ == kOutlineFrame) {
        showFrame(kTouchedOutlineFrame);
        return;
    }
    if (messageOutline) retireOutlineHint();
    // wallCheckCollision skips a block while downTime is above 0, so this is what makes the
    // revealed block solid.
    downTime = 0;
    showFrame(kRevealedFrame);
    Sounds::playSound("InkExplode", x, 1.2, onRail);
    // Grows with height at a reduced rate: scaley 0.5 gives a splat of 1, scaley 3 gives 2.
    splat((scaley - 0.5) * 0.4 + 1);
    Outline = false;
    // From here on neither the aim assist nor checkOutlines finds the block.
    removeFirst(outlineArray, this);
}

void aWall::splat(double size) const {
    GpuEffect::Spawn("Splat", x, y, randomUnit() * 3.14, size, 0, 0, onRail);
}

// ---- Blows ----

bool aWall::checkBreakables(Char* hero) {
    bool hit = false;
    for (aWall* block : breakableArray) {
        // A downTime other than 0 means the block is already shaking from a blow, so one swing
        // cannot hit it twice. A hero riding the block cannot break it from on top.
        if (block->onRail != hero->onRail || block->downTime != 0 || contains(block->CharsOn, hero)) continue;
        if (hero->CheckAttack(*block)) hit = true;
    }
    return hit;
}

AttackTarget aWall::target() const {
    return {
        .x = x, .y = y, .isWide = isWide, .isTall = isTall, .health = health, .backEffect = backEffect, .inky = inky};
}

// Does not break the block itself. It stores shake, delay and piece velocity, and
// BreakableEnterFrame shatters the block when the delay has run down.
bool aWall::currentGetAttacked(const Attack& attack) {
    Char& hero = *attack.attacker;
    Main::stageRoot->shakeRL = attack.charge * 0.2;
    shakeRL = attack.charge;
    fromChar = &hero;

    const bool followsThrough = hero.justAttackHit || hero.justAttackQuick;
    // Quick or linked blows hold the hero for a shorter time: a charge of 50 gives 3 when
    // following through and 6 otherwise.
    hero.hitPause = toUint(followsThrough ? attack.charge * 0.02 + 2 : attack.charge * 0.1 + 1);
    if (attack.move == "PokeDown") hero.hitPause = 2;
    // Needs hitPause to be final. A pause of 6 gives 10, so the block shakes until downTime is
    // down to 5 and then shatters.
    downTime = 4 + hero.hitPause;
    health = 0;
    pop(*this);

    // Only the flight of the pieces is limited; shakeRL keeps the full charge. A charge of 10
    // throws them at 20, one of 80 at 50.
    const double speed = std::clamp(attack.charge, 20.0, 50.0);
    springX = collision::rotXRand(speed, attack.angle);
    springY = collision::rotYRand(speed, attack.angle);
    return true;
}

bool aWall::checkAttackFromBad(double px, double py, double reach, double halfHeight, double facing, double knock) {
    for (aWall* block : breakableArray) {
        const int dx = toInt(block->x - px);
        // The product is positive only for a block ahead: with facing -1, a block 40 to the left
        // gives dx -40 and a product of 40.
        if (dx * facing <= 0 || std::abs(dx) >= reach || std::abs(block->y - py) >= halfHeight + block->isTall)
            continue;
        GpuEffect::Spawn("impactEffect", block->x, block->y, 120 * facing, 1, 0, 0, block->onRail);
        pop(*block);
        // With downTime left as it is, an idle block shatters in its next step without shaking.
        // Returning here limits the blow to one block, the first match in array order.
        block->shakeRL = knock * 2;
        return true;
    }
    return false;
}

void aWall::checkBallBreak(double rl, double ud, collision* body) {
    if (!body->canAggressor || Status != "Breakable" || body->ItIs == "Char") return;
    if (!(std::abs(rl) > kBreakingSpeed || std::abs(ud) > kBreakingSpeed)) return;
    // Callers pass a quarter of the speed along the face. A ball landing with moveRL 12 and moveUD
    // 18 gives 3 + 18 = 21, enough for the pause and the shake below; at 20 or less the block
    // breaks in its next step.
    shakeRL = std::abs(rl) + std::abs(ud);
    springX = rl;
    springY = ud;
    Main::shakeScreen(shakeRL * 0.5, 0, true);
    if (shakeRL > 20) {
        body->hitPause = 2;
        downTime = 7;
    }
    Main::popBetween(this, body);
}

// ---- Going to pieces ----

void aWall::shatter() {
    // The shake has moved the block off its home, and the pieces must start from where it really
    // stood.
    x = wallX;
    y = wallY;
    Sounds::playSound("BreakBlock", x, 1, onRail);
    if (inky) splat(maxScaleX);
    spawnAllShrapnel(springX, springY, ID);
    // Comes last because the splat and the pieces still read the block's position, size and
    // scales.
    removeWall();
}

void aWall::spawnAllShrapnel(double rl, double ud, int material) {
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) spawnShrapnel(column, row, rl, ud, material);
    }
}

void aWall::spawnShrapnel(int column, int row, double rl, double ud, int material) {
    // The middle column starts at the centre line, the others part of the way out. With isWide 50
    // and a draw of 0.4, column 1 starts 25 to the right.
    const double px = x + column * (randomUnit() * 0.5 + 0.3) * isWide;
    const double py = y + row * (randomUnit() * 0.5 + 0.3) * isTall;
    rl += randomUnit() * 8 - 4;
    ud += randomUnit() * 8 - 4;
    const bool inOpen = !collision::staticGroundHitTest(px, py, onRail);
    // Squiggles and inklings need open space; a piece that starts inside the ground is always
    // plain debris. The inkling is drawn only after the squiggle fails, so an ink piece in the
    // open has a chance of 0.8 * 0.1, or 8 percent.
    if (inOpen && randomUnit() < kSquiggleChance) {
        GpuInteract::Spawn("looseSquiggle", px, py, 0, 1, 1, rl * 1.2, ud * 1.2, onRail);
    } else if (inOpen && material == kInkID && randomUnit() < kInklingChance) {
        spawnInkling(px, py, rl, ud);
    } else {
        // Each material owns four frames in a row: material 2 uses 9 to 12.
        const int frame = material * kPiecesPerMaterial + 1 + toInt(randomUnit() * kPiecesPerMaterial);
        GpuEffect::SpawnShrapnel("blockPiece", px, py, 1 / 0.35, (maxScaleX + maxScaleY) * 0.5, rl, ud, onRail, frame);
    }
}

void aWall::spawnInkling(double px, double py, double rl, double ud) {
    const double size = 0.7 + randomUnit() * 0.2;
    const double tether = 300 + randomUnit() * 100;
    Baddies* inkling = spawnEnemy({{"ItIs", "Baddie1"},
                                   {"x", px},
                                   {"y", py},
                                   {"rotation", 0},
                                   {"scaleX", 1},
                                   {"scaleY", size},
                                   {"onRail", 0},
                                   {"hatN", 0},
                                   {"moveRL", rl},
                                   {"moveUD", ud},
                                   {"autopilot", true},
                                   {"tether", tether},
                                   {"downTime", 30}});
    // The swing that freed it must not also strike it.
    if (fromChar) fromChar->justHitArray.emplace_back(inkling);
}

void aWall::inkGateBreak() {
    if (isRemoved()) return;
    Sounds::playSound("InkJump", x, 3, onRail);
    GpuEffect::Spawn("inkGateMelt", x, y, 0, scalex * 2, 0, 0, onRail);
    // Spawn takes a single scale, so the height is set afterwards on the newest effect, before
    // another one can be spawned.
    if (GpuEffect* melt = GpuEffect::GrabLastEffect()) melt->scaleY = scaley;
    removeWall();
}

}  // namespace inkstride
