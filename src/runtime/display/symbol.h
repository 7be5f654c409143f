// The unchanging description that clips are made from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/clip.h"
#include "runtime/display/path.h"
#include "runtime/display/text.h"

namespace inkstride {

// Where and how a timeline shows a child on one frame.
struct Pose {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0, skew = 0;
    double alpha = 1;
    ColorTransform color;

    // A mirrored matrix gives a negative scaleX, unless it is a plain vertical flip.
    static Pose fromMatrix(const Matrix& matrix);
    Matrix matrix() const;
};

struct FrameRange {
    int first = 1;
    int last = 1;
};

// One child of a symbol, over all its frames.
struct Slot {
    enum class Playhead {
        Own,      // stays on `startFrame` until code moves it
        Shared,   // a group within its parent's timeline
        Looping,  // keeps step with its parent from `startFrame` on, round and round
    };

    std::shared_ptr<const Symbol> symbol;
    std::string name;
    Record props;
    int line = 0;                   // in its file
    std::vector<FrameRange> spans;  // none: always there
    std::vector<Pose> poses;        // one for all frames, or one each
    Playhead playhead = Playhead::Own;
    int startFrame = 1;
    bool visible = true;
    std::vector<BlurFilter> filters;
    std::shared_ptr<const Path> inside;  // it shows only within this outline, given in its own space
    std::string maskName;                // or only under the sibling of this name

    // The first frame of the span that holds this frame; 0 when the child is not there.
    int spanStart(int frame) const;
    const Pose& poseAt(int frame) const { return poses[poses.size() == 1 ? 0 : frame - 1]; }
};

struct Symbol {
    std::string className;
    Record props;
    int frames = 1;
    bool hasTimeline = false;
    std::vector<FrameLabel> labels;
    std::vector<std::shared_ptr<const Drawing>> drawings;  // none, one for all frames, or one each
    std::vector<Slot> slots;

    std::optional<TextField> text;
    std::string textKey;   // when set, the words come from the game's texts,
    std::string language;  // in this language or else the current one

    TextField textAt(int frame) const;  // a # in the key stands for the frame's number

    double weight = 1;  // the clips and marks that one instance comes to
    int depth = 1;      // how deeply they nest
};

}  // namespace inkstride
