#include "objects/arcade/progress_node.h"

#include <cmath>
#include <limits>

#include "objects/door_gpu.h"
#include "objects/placed.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

constexpr unsigned kChainReach = 20000;  // farther than this, the next node cannot follow
constexpr unsigned kPlayerReach = 1000;  // a player this far from every node is on none
constexpr unsigned kLookBehind = 3;      // the window around the last node: three back, two ahead
constexpr unsigned kLookAhead = 2;

// Whole units, as the distances are kept.
unsigned distanceBetween(double ax, double ay, double bx, double by) {
    return toUint(std::hypot(ax - bx, ay - by));
}

unsigned distanceTo(const progressNode& node, double px, double py) {
    return distanceBetween(node.x, node.y, px, py);
}

// Among chain indices [first, last], the nearest within reach; the first index wins ties.
int nearestInChain(double px, double py, unsigned first, unsigned last) {
    int found = -1;
    unsigned best = kPlayerReach;
    for (unsigned index = first; index <= last && index < progressNode::nodeArray.size(); ++index) {
        const unsigned distance = distanceTo(*progressNode::nodeArray[index], px, py);
        if (distance < best) {
            best = distance;
            found = static_cast<int>(index);
        }
    }
    return found;
}

}  // namespace

progressNode::progressNode(Placement& placement)
    : staticInteractObjects(placedAs(placement, "progressNode", "progressNode")) {
    tempArray.emplace_back(this);
}

void progressNode::cleanUp() {
    nodeArray.clear();
    tempArray.clear();
    maxNodes = 0;
}

void progressNode::number(int place) {
    if (Clip* label = child("num")) label->setText(std::to_string(place));
}

bool progressNode::arrangeNodes() {
    nodeArray.clear();
    maxNodes = 0;
    if (tempArray.empty()) return false;
    std::vector<Ref<progressNode>> remaining = std::move(tempArray);
    tempArray.clear();

    const Doorway* start = DoorGpu::DoorArray.empty() ? nullptr : DoorGpu::DoorArray.front().get();
    if (!start) return false;
    int atX = toInt(start->x);
    int atY = toInt(start->y);
    maxNodes = static_cast<unsigned>(remaining.size());
    for (unsigned placed = 0; placed < maxNodes; ++placed) {
        int nearest = -1;
        unsigned best = kChainReach;
        for (int index = 0; index < countOf(remaining); ++index) {
            const unsigned distance = distanceTo(*remaining[index], atX, atY);
            if (distance < best) {
                best = distance;
                nearest = index;
            }
        }
        if (nearest < 0) break;  // the course has a gap: the chain ends before it
        progressNode& node = *remaining[nearest];
        node.number(countOf(nodeArray));
        nodeArray.emplace_back(&node);
        remaining.erase(remaining.begin() + nearest);
        atX = toInt(node.x);
        atY = toInt(node.y);
    }
    maxNodes = static_cast<unsigned>(nodeArray.size());
    return true;
}

int progressNode::findClosest(double px, double py, int last) {
    const unsigned centre = std::max(static_cast<unsigned>(last), kLookBehind);
    const unsigned first = centre - kLookBehind;
    // A player on no node (-1) is, unsigned, far past the chain, so only the full search below can place her.
    const unsigned final = centre > std::numeric_limits<unsigned>::max() - kLookAhead ? centre : centre + kLookAhead;
    nodeN = nearestInChain(px, py, first, final);
    return nodeN >= 0 ? nodeN : findClosestFull(px, py);
}

int progressNode::findClosestFull(double px, double py) {
    nodeN = nearestInChain(px, py, 0, std::numeric_limits<unsigned>::max());
    return nodeN;
}

int progressNode::findNextDist(double px, double py, int node) {
    const auto index = static_cast<unsigned>(node);
    if (index >= maxNodes || index >= nodeArray.size()) return 0;
    return static_cast<int>(distanceTo(*nodeArray[index], px, py));
}

}  // namespace inkstride
