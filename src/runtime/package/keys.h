// Keyframes: how values, poses and paths change over a timeline.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "runtime/display/symbol.h"
#include "runtime/package/document.h"

namespace inkstride::svg {

inline constexpr int kMostFrames = 10000;

// How a value travels from one key to the next.
enum class Ease { Linear, In, Out, InOut, Back, Hold, Smooth };

struct Timeline {
    int frames = 1;
    bool loops = false;  // the last key runs on into the first
    Ease ease = Ease::Linear;

    // This timeline as the keys of one element see it, after its data-ease.
    Timeline forElement(const Element& element) const;
};

// The frames of a row of keys.
class KeyTimes {
public:
    struct Share {
        int key = 0;
        double weight = 0;
    };

    // `period` is the number of frames after which the keys repeat; 0 holds the first and last.
    explicit KeyTimes(int period) : period_(period) {}

    void add(int frame, Ease ease);
    bool empty() const { return keys_.empty(); }

    // The value at a frame is the sum of these shares of the keys' values.
    std::array<Share, 4> sharesAt(int frame) const;

private:
    struct Key {
        int frame;
        Ease ease;
    };

    std::vector<Key> keys_;
    int period_;
};

// One "frame [ease] rest" of a list that semicolons separate. The ease may also come last.
struct KeyText {
    int frame = 1;
    Ease ease = Ease::Linear;
    std::string_view rest;
};
std::vector<KeyText> splitKeys(std::string_view list, const Timeline& timeline);

// The pose of an element on every frame, from its resting pose and its data-keys.
std::vector<Pose> keyedPoses(const Element& element, const Pose& rest, const Timeline& timeline);

// The outline of a shape on every frame, from its data-morph.
std::vector<Path> morphedPaths(const Element& shape, const Path& rest, const Timeline& timeline);

}  // namespace inkstride::svg
