// The engines that keep the players in view: behind one player's own target, or around a box that holds them all.

#include <algorithm>
#include <cmath>

#include "enemies/baddies.h"
#include "levels/camera.h"
#include "levels/depth_table.h"
#include "objects/arcade/progress_node.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride::camera {
namespace {

// One player

constexpr double kShiftBlendRate = 0.05;
constexpr double kShiftReleaseRate = 0.01;
constexpr double kFastestFollowScale = 0.75;

void blendIntoShift() {
    if (!Main::cameraShift) return;
    const double gap = Main::toCameraShiftRatio - Main::cameraShiftRatio;
    // A gap of 0.05 or less is closed exactly, so the ratio can settle on its goal.
    Main::cameraShiftRatio += std::abs(gap) <= kShiftBlendRate ? gap : sign(gap) * kShiftBlendRate * Main::framin;
}

// Ratio 0 means the anchor and 1 the other end: anchor 100, toward 300 and ratio 0.25 give 150.
double fromAnchor(double anchor, double toward) {
    return anchor + (toward - anchor) * Main::cameraShiftRatio;
}

// The hero's target, drawn toward the anchor of a shift zone that she is in or has just left.
Point shiftedTarget(const Char& hero) {
    // The anchor is dropped only at ratio 1, because until then the release still blends from it.
    if (Main::cameraShiftRatio >= 1) {
        Main::cameraShiftX = Main::kNoShift;
        return cameraTargetOf(hero);
    }
    if (!Main::cameraShift) Main::cameraShiftRatio = std::min(Main::cameraShiftRatio + kShiftReleaseRate, 1.0);
    return {fromAnchor(Main::cameraShiftX, hero.cameraX), fromAnchor(Main::cameraShiftY, hero.cameraY)};
}

// A shift blends its anchor depth with the wish and eases fastest. With zOffset 0 and fakeRL 10
// the wish is -20, which is farther back.
void zoomWith(const Char& hero, bool shifted) {
    const double wish = -std::abs(2 * hero.fakeRL) + hero.zOffset;  // speed needs a wider view
    if (shifted) {
        approach(Main::charScrollZ, fromAnchor(Main::cameraShiftZ, wish), 0.05);
    } else if (hero.toOnRail > 0) {
        approach(Main::charScrollZ, hero.cameraZ / 10, 0.01);
    } else {
        approach(Main::charScrollZ, wish, 0.02);
    }
}

// Depth comes first, because quickStages() derives from it the half view that the bounds work
// needs. MaxZ is the farthest depth, so it acts as a lower limit. When shiftBounds() reports a
// snap it has rewritten the hero's target, and the one passed in is stale.
Point confineToLevel(Point target, const Char& hero) {
    Main::charScrollZ = std::max(Main::charScrollZ, Main::MaxZ);
    quickStages(Main::charScrollZ);
    if (shiftBounds(target)) target = cameraTargetOf(hero);
    return fitViewToBounds(target);
}

void singleCharCamera(const Char& hero) {
    if (Main::gameMode == "vase") return;
    blendIntoShift();
    const bool shifted = Main::cameraShiftRatio < 1;
    Point target = shiftedTarget(hero);
    zoomWith(hero, shifted);
    target = confineToLevel(target, hero);
    if (Main::lockShift) {
        // The edge limits are measured with the half view at the lock's depth, not at the present
        // scroll depth.
        quickStages(Main::lockShiftZ);
        for (const Axis& axis : bothAxes()) applyLockLimit(axis, target.*axis.of);
    }
    // At ratio 1 the cap gives rates of 0.075 across and 0.1125 down; at ratio 0.5 they are 0.05
    // and 0.075.
    const double pace = std::min(hero.ratio, kFastestFollowScale);  // slower on a far rail
    approach(Main::charScrollX, target.x, 0.1 * pace);
    approach(Main::charScrollY, target.y, 0.15 * pace);
}

// Several players

constexpr double kFollowFadeRate = 0.02;

struct Framing {
    Box edges;
    Box depths;  // of the players who set the edges
};

// The caller picks the height: players are framed by groundY, follow targets and rivals by their
// own y.
Box reachOf(const collision& body, double y) {
    return {{body.x - body.camDistL, y - body.camDistU}, {body.x + body.camDistR, y + body.camDistD}};
}

// The box starts inside out, with its low corner at the level's maximum and its high corner at the
// minimum, so that the first reach inside the level replaces both. The strict comparisons let the
// later player in the array keep a tied edge, along with the depth noted for it.
Framing framePlayers() {
    Framing framing = {.edges = {{Main::MaxX, Main::MaxY}, {Main::MinX, Main::MinY}}, .depths = {}};
    for (auto player = Char::ActiveCharArray.rbegin(); player != Char::ActiveCharArray.rend(); ++player) {
        const Char& hero = **player;
        const Box reach = reachOf(hero, hero.groundY);
        for (const auto of : {&Point::x, &Point::y}) {
            if (reach.low.*of < framing.edges.low.*of) {
                framing.edges.low.*of = reach.low.*of;
                framing.depths.low.*of = hero.cameraZ;
            }
            if (reach.high.*of > framing.edges.high.*of) {
                framing.edges.high.*of = reach.high.*of;
                framing.depths.high.*of = hero.cameraZ;
            }
        }
    }
    return framing;
}

// The nodes are refreshed before findWinner() is asked. A leader right of the camera gives a
// positive preference, which stands for the high edge; without a leader the preferences are 1 and
// -1.
void preferRaceLeader() {
    for (Char* hero : Char::ActiveCharArray) hero->myNode = progressNode::findClosest(hero->x, hero->y, hero->myNode);
    const int winner = Char::findWinner();
    const Char* leader = winner < 0 ? nullptr : Char::ActiveCharArray[winner].get();
    preferScrollX = leader ? toInt(leader->x - Main::cameraX) : 1;
    preferScrollY = leader ? toInt(leader->groundY - Main::cameraY) : -1;
}

// Grows the box and never shrinks it. With a low edge of 100, a reach down to 40 and share 0.5 the
// edge moves to 70; a reach that starts at 160 leaves it alone.
void widenToward(Box& box, const Box& reach, double share) {
    for (const auto of : {&Point::x, &Point::y}) {
        box.low.*of += std::min(reach.low.*of - box.low.*of, 0.0) * share;
        box.high.*of += std::max(reach.high.*of - box.high.*of, 0.0) * share;
    }
}

// False once the target has faded out.
bool ageFollowTarget(double& ticksLeft, double& weight) {
    // The weight rises while ticks remain and falls by 0.02 a step afterwards, so a full weight
    // takes about 50 steps to fade.
    if (ticksLeft <= 0) {
        weight -= kFollowFadeRate;
        return weight > 0;
    }
    ticksLeft -= Main::framin;
    if (weight < 1) weight += kFollowFadeRate * Main::framin;
    return true;
}

void includeFollowTargets(Framing& framing) {
    // Equal depths give both edges the same weight in weightedCentre(), so the view centres on the
    // plain middle of the widened box.
    if (!Main::tempFollow.empty()) framing.depths = {};
    for (int i = 0; i < std::ssize(Main::tempFollow);) {
        const collision* body = Main::tempFollow[i];
        if (body) widenToward(framing.edges, reachOf(*body, body->y), cosCurve(Main::tempFollowR[i]));
        if (body && ageFollowTarget(Main::tempFollowB[i], Main::tempFollowR[i])) {
            ++i;
            continue;
        }
        // The three arrays run in parallel and must lose the same index. The next entry slides
        // into this place, so i stays put.
        Main::tempFollow.erase(Main::tempFollow.begin() + i);
        Main::tempFollowB.erase(Main::tempFollowB.begin() + i);
        Main::tempFollowR.erase(Main::tempFollowR.begin() + i);
    }
}

// Eases toward the depth at which the box fits, and returns that depth.
double zoomToFit(const Box& box, double zoomInRate, double zoomOutRate) {
    // The tighter direction decides: a box 1.5 views wide and 0.8 views high counts as 1.5.
    const double views = std::max((box.high.x - box.low.x) / (2.0 * Main::relativeStageX),
                                  (box.high.y - box.low.y) / (2.0 * Main::relativeStageY));
    const double depth = std::max(std::min(depthToFit(views), 0.0), Main::MaxZ);
    approach(Main::charScrollZ, depth, Main::charScrollZ < depth ? zoomInRate : zoomOutRate);
    quickStages(Main::charScrollZ);
    return depth;
}

// Players on far rails weigh less, so the centre leans toward the near ones.
double weightedCentre(const Framing& framing, const Axis& axis) {
    // Leaves room for a whole view inside the bounds. With bounds 0 to 1000 and a half view of
    // 200, low is at most 600 and high at least 400. For low 100 at weight 1 and high 400 at
    // weight 0.5 the centre is 200, not 250.
    const double low = std::min(framing.edges.low.*axis.of, axis.max - 2 * axis.halfView);
    const double high = std::max(framing.edges.high.*axis.of, axis.min + 2 * axis.halfView);
    const double lowWeight = perspectiveScale(framing.depths.low.*axis.of);
    const double highWeight = perspectiveScale(framing.depths.high.*axis.of);
    return toInt((low * lowWeight + high * highWeight) / (lowWeight + highWeight));
}

void approachBoxCentre(Point centre) {
    approach(Main::charScrollX, centre.x, 0.1);
    approach(Main::charScrollY, centre.y, 0.2);
}

// The edges are cut to the bounds first, so that nobody outside them forces a wider zoom. The zoom
// must precede the centre, which reads the half view it sets.
void multiCharCamera(Framing framing, const Char& lead) {
    includeFollowTargets(framing);
    for (const Axis& axis : bothAxes()) {
        framing.edges.low.*axis.of = std::max(framing.edges.low.*axis.of, axis.min);
        framing.edges.high.*axis.of = std::min(framing.edges.high.*axis.of, axis.max);
    }
    zoomToFit(framing.edges, 0.02, 0.05);
    Point centre = {weightedCentre(framing, horizontal()), weightedCentre(framing, vertical())};
    if (shiftBounds(centre)) centre = cameraTargetOf(lead);
    approachBoxCentre(keepViewInBounds(centre));
}

// The players and a ball or a boss

// When not everything fits, it is the ball that leaves the view.
void includeRival(Box& box, const Box& reach, double Point::*of, int& preference) {
    // A rival that sticks out on the low side makes the high edge the one to keep, and the
    // reverse. If it sticks out on both sides, the second test decides.
    if (reach.low.*of < box.low.*of) {
        box.low.*of = reach.low.*of;
        preference = 1;
    }
    if (reach.high.*of > box.high.*of) {
        box.high.*of = reach.high.*of;
        preference = -1;
    }
}

// For a box from 0 to 3000 and a widest view of 2000, a negative preference keeps 0 to 2000 and a
// positive one 1000 to 3000. Zero cuts nothing.
void cutToWidestView(Box& box, double Point::*of, int preference) {
    if (preference < 0) box.high.*of = std::min(box.high.*of, box.low.*of + widestView().*of);
    if (preference > 0) box.low.*of = std::max(box.low.*of, box.high.*of - widestView().*of);
}

}  // namespace

void jumpToLeadPlayer() {
    const Char* hero = leadPlayer();
    if (!hero) return;
    const bool shifted = Main::cameraShiftRatio < 1;
    Point target = shiftedTarget(*hero);
    Main::charScrollZ = shifted ? fromAnchor(Main::cameraShiftZ, 0) : hero->zOffset;
    target = confineToLevel(target, *hero);
    Main::charScrollX = target.x;
    Main::charScrollY = target.y;
}

void CharCameras() {
    const Char* lead = leadPlayer();
    if (!lead) return;
    if (Char::ActiveCharArray.size() == 1 && Main::tempFollow.empty()) {
        singleCharCamera(*lead);
        return;
    }
    if (Main::stageRoot->useNodes) preferRaceLeader();
    multiCharCamera(framePlayers(), *lead);
}

void scrollChars() {
    CharCameras();
    focusScroll();
}

void customMultiScroll() {
    Box box = framePlayers().edges;
    if (!Baddies::BaddieArray.empty()) {
        const collision& rival = *Baddies::BaddieArray.front();
        includeRival(box, reachOf(rival, rival.y), &Point::x, preferScrollX);
        includeRival(box, reachOf(rival, rival.y), &Point::y, preferScrollY);
    }
    // zoomToFit() returns the depth it aims for, not the eased one, so equality with MaxZ means
    // the zoom has no more to give.
    if (zoomToFit(box, 0.05, 0.1) == Main::MaxZ) {
        cutToWidestView(box, &Point::x, preferScrollX);
        cutToWidestView(box, &Point::y, preferScrollY);
    }
    approachBoxCentre({std::trunc((box.low.x + box.high.x) / 2), std::trunc((box.low.y + box.high.y) / 2)});
    // Here the eased scroll point itself is confined, not just its target.
    const Point centre = keepViewInBounds({Main::charScrollX, Main::charScrollY});
    Main::charScrollX = centre.x;
    Main::charScrollY = centre.y;
    focusScroll();
}

}  // namespace inkstride::camera
