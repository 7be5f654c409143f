// The small languages inside a package's attributes: numbers, colours, transforms and path data.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/display/path.h"

namespace inkstride::svg {

// A fault in an attribute. Whoever knows the element adds the file and line.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No coordinate, size or count in a package is larger than this.
inline constexpr double kLargestNumber = 1e7;

std::string_view trimmed(std::string_view text);

// The trimmed pieces between any of the separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);
std::vector<std::string_view> words(std::string_view text);

bool startsLikeNumber(std::string_view text);
double parseNumber(std::string_view text);  // "px" is passed over and "%" divides by 100
int parseCount(std::string_view text, int lowest, int highest);
std::vector<double> parseNumbers(std::string_view text);
std::vector<double> parseNumbers(std::string_view text, int fewest, int most);

Color parseColor(std::string_view text);
Matrix parseTransform(std::string_view text);

// With `spaceOf`, a point may be written "bone:x,y", and is then mapped by the matrix of that bone.
Path parsePath(std::string_view text, const std::function<Matrix(std::string_view)>& spaceOf = {});

// The same path data in each of several poses, read once: the path of pose i (from 0) is what parsePath() gives when
// `spaceOf` maps each bone as `spaceOf(bone, i)` does.
std::vector<Path> parsePosedPaths(std::string_view text, int poses,
                                  const std::function<Matrix(std::string_view, int)>& spaceOf);

// "url(#a)" and "url('#a')" give "#a"; anything else is returned as it is.
std::string_view withoutUrl(std::string_view text);

}  // namespace inkstride::svg
