#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "runtime/package/keys.h"

namespace inkstride::svg {

// The bones of a rig, placed on every frame of one clip by its data-poses.
class Skeleton {
public:
    struct Placed {
        Matrix matrix;  // from the bone's space to the clip's
        double alpha = 1;
    };

    // `lineage` is the clip, then the rig that it takes.
    Skeleton(const std::vector<Element>& lineage, const std::vector<Element>& bones, const Timeline& timeline);

    const Placed& place(std::string_view bone, int frame) const { return frames_[frame - 1][indexOfBone(bone)]; }

private:
    enum Channel { X, Y, Turn, ScaleX, ScaleY, Alpha, Bend, ChannelCount };
    using Values = std::array<double, ChannelCount>;
    using Stance = std::vector<Values>;  // for each bone

    struct Bone {
        std::string_view name;
        Values rest = {0, 0, 0, 1, 1, 1, 1};
        int parent = -1;
        int aim = -1;
        int from = -1, to = -1;  // a joint, such as a knee, lies between these two
        double upperLength = 0, lowerLength = 0;
    };

    int indexOfBone(std::string_view name) const;
    void addBone(const Element& element);
    static void setValues(Values& values, const std::vector<std::string_view>& parts, std::size_t first);
    void applyPose(Stance& stance, std::string_view text, bool swapSides) const;
    Stance stanceOf(std::string_view key, const std::vector<Element>& lineage) const;
    static Stance blended(const std::vector<Stance>& stances, const std::array<KeyTimes::Share, 4>& shares);
    std::vector<Placed> placeBones(const Stance& stance) const;

    std::vector<Bone> bones_;
    std::vector<std::vector<Placed>> frames_;
};

}  // namespace inkstride::svg
