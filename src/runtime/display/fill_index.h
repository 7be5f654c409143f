#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/path.h"

namespace inkstride {

// Tells quickly whether a point lies in any of a set of filled outlines. Their edges are sorted into narrow
// columns, so a test looks only at the few edges straight above the point.
class FillIndex {
public:
    void add(const Path& outline, bool evenOdd);
    void finish();
    bool contains(Point point) const;

private:
    struct Edge {
        double left, right;
        double leftY, slope;
        std::int32_t outline;
        std::int16_t direction;
        std::int16_t windingMask;  // the bits of the winding number that mean "inside"
    };

    int columnOf(double x) const;

    std::vector<Edge> edges_;  // column after column once finished, each in the order of its outlines
    std::vector<std::uint32_t> columnStarts_;
    double left_ = 0;
    double right_ = 0;
    double columnsPerUnit_ = 0;
    int outlines_ = 0;
};

}  // namespace inkstride
