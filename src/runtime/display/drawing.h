// Still vector art. A drawing never changes once shared, so clips, caches and worker threads can all hold the same one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/display/path.h"

namespace inkstride {

class FillIndex;

struct Gradient {
    struct Stop {
        double offset = 0;
        Color color;
    };
    bool radial = false;
    Point from, to;  // radial: the centre, and a point on the rim
    Matrix matrix;
    std::vector<Stop> stops;
};

// Parallel pen lines, `gap` apart.
struct Hatch {
    Color color;
    double gap = 7;
    double width = 1.2;
    double degrees = -55;
};

using Paint = std::variant<Color, Hatch, std::shared_ptr<const Gradient>>;

// One filled or stroked path.
struct Mark {
    std::shared_ptr<const Path> path;
    Paint paint;
    bool evenOdd = false;
    bool solid = true;       // whether hit tests see it
    double strokeWidth = 0;  // 0 fills the path
    bool roundEnds = true;
    std::vector<double> dashes;
    std::shared_ptr<const Path> inside;  // when set, the mark shows only within this outline
};

class Drawing {
public:
    // Another drawing shown within this one.
    struct Inset {
        std::shared_ptr<const Drawing> drawing;
        Matrix matrix;
        ColorTransform color;
        bool solid = true;
        std::shared_ptr<const Path> inside;  // in the space of the drawing that holds the inset
    };
    struct Item {
        std::variant<Mark, Inset> content;
        Rect bounds;
    };

    Drawing();
    ~Drawing();

    void add(Mark mark);
    void add(Inset inset);
    void add(Item item);
    void fill(Path path, const Color& color);
    void stroke(Path path, const Color& color, double width);

    // Once it is complete: keeps no room for items to come.
    void fitToSize() { items_.shrink_to_fit(); }

    std::uint64_t id() const { return id_; }  // never reused, so it can key a cache
    const std::vector<Item>& items() const { return items_; }
    const Rect& bounds() const { return bounds_; }
    Rect boundsUnder(const Matrix& matrix) const;
    bool contains(Point point) const;

private:
    const FillIndex& index() const;

    std::uint64_t id_;
    std::vector<Item> items_;
    Rect bounds_;
    mutable std::unique_ptr<FillIndex> index_;  // built at the first hit test
};

}  // namespace inkstride
