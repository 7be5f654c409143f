/*
 * Works out where each bone of a rig lies on each frame of a clip. The constructor reads the bones
 * first, since poses, joints and aims refer to bones by index, then turns each key of data-poses
 * into a stance, a set of channel values for each bone. For each frame it blends the stances
 * around that frame and has placeBones turn the blend into matrices. The finished frames are
 * stored, so place() only looks a bone up by name.
 */
#include "runtime/package/skeleton.h"

#include <fmt/core.h>

#include <algorithm>

#include "runtime/core/lists.h"

namespace inkstride::svg {
namespace {

constexpr int kMostBones = 200;

Point originOf(const Matrix& matrix) {
    return {matrix.tx, matrix.ty};
}

// A space at `origin` whose downward axis points along `direction`.
Matrix pointingDown(Point origin, Point direction) {
    // A turn of 0 leaves the axis at (0, 1). Direction (0, 5) gives atan2(0, 5) = 0, and (5, 0)
    // gives atan2(-5, 0), a quarter turn. Coinciding points give a zero direction, for which atan2
    // still returns 0.
    return Matrix::turning(std::atan2(-direction.x, direction.y)).then(Matrix::translation(origin.x, origin.y));
}

// Where a knee or an elbow comes to lie. Out of reach, the limb is straight and stretches.
Matrix jointBetween(Point from, Point to, double upper, double lower, double bend) {
    const Point span = to - from;
    // The floor keeps the divisions by distance below finite when both ends coincide.
    const double distance = std::max(span.length(), 1e-6);
    // This share holds when the target is out of reach: lengths 10 and 10 over a distance of 30
    // put the joint at 15.
    double along = distance * upper / (upper + lower);
    double aside = 0;
    if (distance < upper + lower) {
        // The law of cosines: lengths 3 and 4 over a distance of 5 give along 1.8 and aside 2.4.
        // The clamp matters when the ends are too close for the limb to fold: 10 and 4 over 2
        // would give 22, and the root below would be of a negative number.
        along = std::clamp((upper * upper - lower * lower + distance * distance) / (2 * distance), -upper, upper);
        aside = std::sqrt(upper * upper - along * along) * bend;
    }
    // {span.y, -span.x} is the span turned by a quarter, so the sign of bend picks the side of the
    // joint. The axis follows the whole line between the ends, not either half of the limb.
    return pointingDown(from + (span * along + Point{span.y, -span.x} * aside) * (1 / distance), span);
}

// Only the last letter counts: "armL" becomes "armR", while "hip" comes back unchanged.
std::string otherSide(std::string_view bone) {
    std::string name(bone);
    if (name.ends_with('L') || name.ends_with('R')) name.back() = name.back() == 'L' ? 'R' : 'L';
    return name;
}

// A pose is looked for in the clip's file, then in its rig's.
Element findPose(std::string_view name, const std::vector<Element>& lineage) {
    if (name.find('#') != std::string_view::npos) return lineage.front().document().resolve(name);
    for (const Element& element : lineage) {
        if (const std::optional<Element> pose = element.document().find(name)) return *pose;
    }
    throw SyntaxError(fmt::format("there is no pose \"{}\"", name));
}

}  // namespace

Skeleton::Skeleton(const std::vector<Element>& lineage, const std::vector<Element>& bones, const Timeline& timeline) {
    if (countOf(bones) > kMostBones) throw SyntaxError("the rig has too many bones");
    for (const Element& bone : bones) bone.reading([&] { addBone(bone); });

    // The first element of the lineage with data-poses wins, so a clip's own poses replace those
    // of its rig.
    const auto posed = std::ranges::find_if(lineage, [](const Element& e) { return e.has("data-poses"); });
    KeyTimes times(timeline.loops ? timeline.frames : 0);
    std::vector<Stance> stances;
    for (const KeyText& key : splitKeys(posed == lineage.end() ? "1" : posed->get("data-poses"), timeline)) {
        // Times and stances grow together, because blended() uses a share's key as an index into
        // stances.
        times.add(key.frame, key.ease);
        stances.push_back(stanceOf(key.rest, lineage));
    }
    for (int frame = 1; frame <= timeline.frames; ++frame) {
        frames_.push_back(placeBones(blended(stances, times.sharesAt(frame))));
    }
}

// A value that the keys on both sides agree on stays still, so a curve through the keys never drags a planted foot.
Skeleton::Stance Skeleton::blended(const std::vector<Stance>& stances, const std::array<KeyTimes::Share, 4>& shares) {
    const Stance& from = stances[shares[1].key];
    const Stance& to = stances[shares[2].key];
    Stance blend = from;
    for (std::size_t bone = 0; bone < blend.size(); ++bone) {
        for (int channel = 0; channel < ChannelCount; ++channel) {
            const double start = from[bone][channel];
            // Without this exact test, the outer two keys could still move a channel that the
            // inner two hold still.
            if (start == to[bone][channel]) continue;
            // Adds weighted differences from the start value. With values 0, 10, 20, 20 and
            // weights -0.1, 0.6, 0.6, -0.1, the channel gets 10 + 1 + 0 + 6 - 1 = 16.
            for (const auto [key, weight] : shares)
                blend[bone][channel] += (stances[key][bone][channel] - start) * weight;
        }
    }
    return blend;
}

int Skeleton::indexOfBone(std::string_view name) const {
    const Bone* bone = findByName(bones_, name);
    if (!bone) throw SyntaxError(fmt::format("there is no bone \"{}\" (a bone follows those that it names)", name));
    return static_cast<int>(bone - bones_.data());
}

void Skeleton::addBone(const Element& element) {
    // The name is only a view, so the element's text must outlive the skeleton.
    Bone bone{.name = element.get("data-bone")};
    setValues(bone.rest, words(element.get("data-rest")), 0);
    if (element.has("data-parent")) bone.parent = indexOfBone(element.get("data-parent"));
    if (element.has("data-aim")) bone.aim = indexOfBone(element.get("data-aim"));
    if (element.has("data-joint")) {
        const std::vector<std::string_view> parts = words(element.get("data-joint"));
        if (parts.size() != 4) throw SyntaxError("a joint is: from to length length");
        bone.from = indexOfBone(parts[0]);
        bone.to = indexOfBone(parts[1]);
        bone.upperLength = parseNumber(parts[2]);
        bone.lowerLength = parseNumber(parts[3]);
        // jointBetween divides by the sum of the lengths, so zero must not get through.
        if (bone.upperLength <= 0 || bone.lowerLength <= 0) throw SyntaxError("a joint's lengths are above 0");
    }
    // The bone is added last, so the lookups above find only earlier bones. placeBones relies on
    // this order to have every referenced bone placed already.
    bones_.push_back(bone);
}

// "x y turn" by position, and any channel by name.
void Skeleton::setValues(Values& values, const std::vector<std::string_view>& parts, std::size_t first) {
    // The order must match Channel, since the index of a name is used as the channel.
    constexpr std::string_view kNames[] = {"x", "y", "r", "sx", "sy", "a", "bend"};
    int position = 0;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::size_t equals = parts[i].find('=');
        const bool named = equals != std::string_view::npos;
        // Only x, y and turn go by position: "5 2 30 a=0.5" sets those three and alpha. A fourth
        // bare number gets an empty name and is rejected below.
        const std::string_view name = named ? parts[i].substr(0, equals) : position <= Turn ? kNames[position++] : "";
        const double value = parseNumber(named ? parts[i].substr(equals + 1) : parts[i]);
        if (name == "s") {
            values[ScaleX] = values[ScaleY] = value;
        } else if (contains(kNames, name)) {
            values[indexOf(kNames, name)] = value;
        } else {
            throw SyntaxError(fmt::format("\"{}\" is no channel of a bone", parts[i]));
        }
    }
}

void Skeleton::applyPose(Stance& stance, std::string_view text, bool swapSides) const {
    for (const std::string_view entry : split(text, ",;")) {
        const std::vector<std::string_view> parts = words(entry);
        const std::string swapped = otherSide(parts.front());
        // A bone without a counterpart keeps its own name. Swapping changes only which bone is
        // set, not the values.
        const bool swaps = swapSides && findByName(bones_, swapped);
        setValues(stance[indexOfBone(swaps ? swapped : parts.front())], parts, 1);
    }
}

// "run1~ tiredFace (head r=10, hip 0 2)": named poses laid over one another, then changes for this key alone.
Skeleton::Stance Skeleton::stanceOf(std::string_view key, const std::vector<Element>& lineage) const {
    Stance stance;
    for (const Bone& bone : bones_) stance.push_back(bone.rest);
    const std::size_t bracket = key.find('(');
    for (std::string_view name : words(key.substr(0, bracket))) {
        const bool swapSides = name.ends_with('~');
        if (swapSides) name.remove_suffix(1);
        const std::vector<Element> poses = findPose(name, lineage).lineage();
        // Runs from the most distant ancestor to the pose itself, so the pose overrides what it
        // builds on.
        for (auto pose = poses.rbegin(); pose != poses.rend(); ++pose) {
            pose->reading([&] { applyPose(stance, pose->get("data-pose"), swapSides); });
        }
    }
    if (bracket != std::string_view::npos) {
        if (!key.ends_with(')')) throw SyntaxError("a key's ( is not closed");
        // Applied last, so these changes win over the named poses. The 2 drops both brackets: "a
        // (b)" leaves "b".
        applyPose(stance, key.substr(bracket + 1, key.size() - bracket - 2), false);
    }
    return stance;
}

std::vector<Skeleton::Placed> Skeleton::placeBones(const Stance& stance) const {
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& bone = bones_[i];
        const Values& values = stance[i];
        const Placed parent = bone.parent < 0 ? Placed{} : placed[bone.parent];
        Matrix space = parent.matrix;
        if (bone.from >= 0) {
            // A joint takes its space from its two ends instead of its parent, though its alpha
            // still comes from the parent.
            space = jointBetween(originOf(placed[bone.from].matrix), originOf(placed[bone.to].matrix), bone.upperLength,
                                 bone.lowerLength, values[Bend]);
        }
        space = Matrix::translation(values[X], values[Y]).then(space);
        // Aiming comes after the offset, as it starts from the shifted origin. It keeps that
        // origin but drops inherited turn and scale.
        if (bone.aim >= 0) space = pointingDown(originOf(space), originOf(placed[bone.aim].matrix) - originOf(space));
        const Matrix own = Pose{.scaleX = values[ScaleX], .scaleY = values[ScaleY], .rotation = values[Turn]}.matrix();
        placed.push_back({own.then(space), parent.alpha * std::clamp(values[Alpha], 0.0, 1.0)});
        // Written as a negated comparison so that NaN is rejected too.
        if (!(placed.back().matrix.largestScale() <= kLargestNumber)) throw SyntaxError("a bone is too large");
    }
    return placed;
}

}  // namespace inkstride::svg
