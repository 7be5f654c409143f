// Grass, ink bubbles, spikes and spike bars.

#include <cmath>

#include "gpu/gpu_decals.h"
#include "gpu/grass_sway.h"
#include "levels/placement.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kSmallDecalHalfWidth = 15;
constexpr int kSmallDecalHalfHeight = 20;
constexpr int kBubbleFrames = 45;

// Sways, bends away from whoever passes through it, and springs back.
class doodleGrassGpu : public GpuDecals {
public:
    explicit doodleGrassGpu(const Placement& record) : GpuDecals("doodleGrass", record) {
        isWide = kSmallDecalHalfWidth;
        isTall = kSmallDecalHalfHeight;
    }

    void hitChar(Point /*at*/, Char& hero) override { bend(hero); }
    void hitBaddie(Point /*at*/, collision& enemy) override { bend(enemy); }

    void decalEnterFrame() override {
        sway_.step(framin);
        gotoFrame(sway_.frame());
    }

private:
    // Heroes and enemies bend the grass alike, and the frame is set at once instead of waiting for
    // the next step.
    void bend(const collision& body) {
        sway_.bend(body, framin);
        gotoFrame(sway_.frame());
    }

    GrassSway sway_;
};

// Shares the damage rule between spike shapes; each shape supplies the finer contact test through
// pricks().
class Spikes : public GpuDecals {
public:
    Spikes(std::string_view kind, const Placement& record, int reach) : GpuDecals(kind, record) {
        scaleX = record.scaleX();
        scaleY = record.scaleY();
        isWide = isTall = reach;
    }

    void hitChar(Point at, Char& hero) override {
        constexpr double kDamage = 10;
        // A hero who is hurt, or has that state buffered, is passed over, so staying in contact
        // does not hurt her again on each call.
        if (hero.gotoBuffer != "Hurt" && hero.Status != "Hurt" && pricks(at, hero)) hero.superHurtChar(kDamage, true);
    }

private:
    virtual bool pricks(Point at, const Char& hero) const = 0;
};

class spikeDecalGpu : public Spikes {
public:
    // Both points are worked out once, from the position, rotation and scaleY that the base
    // constructors have set by then. They do not follow a spike that is moved or turned later.
    explicit spikeDecalGpu(const Placement& record)
        : Spikes("spikeDecal", record, 50), tip_(upTheSpike(40)), centre_(upTheSpike(20)) {}

    void hitBaddie(Point /*at*/, collision& enemy) override {
        // Negative when the enemy faces the spike: standing to its right (positive) and facing
        // left (negative). Without this test an enemy just turned round, and still close, would be
        // turned back again.
        const bool approaching = (enemy.x - x) * enemy.facing < 0;
        if (approaching && isNear({enemy.x, enemy.y}, centre_, enemy.isWide + 40, enemy.isTall)) {
            enemy.facing = -enemy.facing;
            enemy.scaleX = -enemy.scaleX;
        }
    }

private:
    static bool isNear(Point a, Point b, double halfWidth, double halfHeight) {
        return std::abs(a.x - b.x) < halfWidth && std::abs(a.y - b.y) < halfHeight;
    }

    // Rotation 0 points straight up: length 40 with scaleY 2 gives a point 80 above the base. A
    // quarter turn puts it 80 to the right.
    Point upTheSpike(double length) const {
        return {std::trunc(x + std::sin(rotation) * length * scaleY),
                std::trunc(y - std::cos(rotation) * length * scaleY)};
    }

    // Two boxes, around the tip and lower down, stand in for the slanted shape. A hero with isWide
    // 15 is pricked less than 25 to either side of one of them, if her height also reaches it.
    bool pricks(Point at, const Char& hero) const override {
        const double halfWidth = hero.isWide + 10;
        return isNear(at, tip_, halfWidth, hero.isTall) || isNear(at, centre_, halfWidth, hero.isTall);
    }

    Point tip_;
    Point centre_;
};

// A long thin bar that turns about its middle. Enemies pass through it.
class spikeBarDecalGpu : public Spikes {
public:
    // The reach is half the bar's length, 100 for each unit of scaleY, so a scaleY of 1.5 reaches
    // 150 each way from the middle.
    explicit spikeBarDecalGpu(const Placement& record)
        : Spikes("spikeBarDecal", record, toInt(record.scaleY() * 100)), rotter_(record.number("rotter", 0)) {}

    void decalEnterFrame() override { rotation += rotter_ * framin; }

private:
    bool pricks(Point at, const Char& hero) const override {
        // Turns the offset back by the bar's angle, so that x measures across the bar and y along
        // it. Its sign does not matter, as both are compared by size.
        const Point alongBar = Matrix::turning(-rotation).apply(Point{x, y} - at);
        // Her isTall pads both directions because the bar may meet her at any angle. With isTall
        // 100 for the bar and 20 for her, it pricks within 30 across and 120 along.
        return std::abs(alongBar.x) < hero.isTall + 10 && std::abs(alongBar.y) < isTall + hero.isTall;
    }

    double rotter_;  // radians per tick
};

// Gives each kind a plain function of one signature, which the table can hold as a pointer.
template <class Kind>
GpuDecals* makeDecal(const Placement& record) {
    return make<Kind>(record);
}

struct DecalKind {
    std::string_view name;
    GpuDecals* (*create)(const Placement&);
};

// The names are matched against a record's ItIs(), and both create() and kinds() read this table,
// so a new kind needs just a row here.
constexpr DecalKind kDecalKinds[] = {
    {"doodleGrass", makeDecal<doodleGrassGpu>},
    {"spikeDecal", makeDecal<spikeDecalGpu>},
    {"spikeBarDecal", makeDecal<spikeBarDecalGpu>},
    {"inkBubbleDecal", makeDecal<inkBubbleDecalGpu>},
};

}  // namespace

std::vector<std::string_view> GpuDecals::kinds() {
    std::vector<std::string_view> names;
    for (const DecalKind& kind : kDecalKinds) names.push_back(kind.name);
    return names;
}

// Returns null for a record whose name is not in the table, so the caller has to check.
GpuDecals* GpuDecals::create(const Placement& record) {
    const DecalKind* kind = findByName(kDecalKinds, record.ItIs());
    return kind ? kind->create(record) : nullptr;
}

inkBubbleDecalGpu::inkBubbleDecalGpu(const Placement& record)
    : GpuDecals("inkBubbleDecal", record),
      anchorX_(toInt(record.x())),
      realCurrent_(std::floor(kBubbleFrames * randomUnit()) + 1) {
    isWide = kSmallDecalHalfWidth;
    isTall = kSmallDecalHalfHeight;
    gotoFrame(toInt(realCurrent_));
    reset();
}

void inkBubbleDecalGpu::reset() {
    // The added 0.2 keeps the scale above zero, which matters because decalEnterFrame() divides by
    // scaleY.
    setScale(randomUnit() + 0.2);
    // Measured from the anchor and not from the present x, so repeated resets stay within 25 of it
    // instead of wandering off.
    x = anchorX_ + randomUnit() * 50 - 25;
    // Mirrors through scaleX alone; scaleY has to stay positive or the animation would run slower
    // or backwards.
    if (randomUnit() < 0.5) scaleX = -scaleX;
}

// Small bubbles rise and burst faster.
void inkBubbleDecalGpu::decalEnterFrame() {
    // With framin 1, a bubble of scale 0.2 advances 2.8 frames and one of scale 1 advances 0.8.
    realCurrent_ += framin / scaleY * 0.5 + 0.3;
    // Wraps at 46 and not at 45, so the last frame gets its share of time. The new size and place
    // are chosen at that moment, between two bubbles.
    if (realCurrent_ >= kBubbleFrames + 1) {
        reset();
        realCurrent_ = 1;
    }
    gotoFrame(toInt(realCurrent_));
}

}  // namespace inkstride
