/*
 * Answers what a symbol's child or text looks like on a given frame, and converts between matrices
 * and poses. fromMatrix splits a matrix into scales, rotation and skew, which matrix multiplies
 * out again; textAt and spanStart pick words and spans by frame number without changing the
 * symbol.
 */
#include "runtime/display/symbol.h"

#include "runtime/package/texts.h"

namespace inkstride {
namespace {

// Takes off the noise of a trip through sines and cosines, so that a quarter turn reads exactly 90.
double tidy(double value) {
    constexpr double kGrain = 1e9;
    return std::round(value * kGrain) / kGrain + 0.0;
}

}  // namespace

Pose Pose::fromMatrix(const Matrix& matrix) {
    const bool upsideDown = matrix.b == 0 && matrix.c == 0 && matrix.a > 0 && matrix.d < 0;
    // A negative determinant means a mirror image, which goes to scaleX: a = -2 and d = 1 give
    // scaleX -2 and rotation 0, not a half turn.
    const double signX = matrix.determinant() < 0 && !upsideDown ? -1 : 1;
    const double signY = upsideDown ? -1 : 1;
    // Adding 0.0 makes a negative zero positive; otherwise atan2 could answer -180 where 180 is
    // meant.
    const double turnX = std::atan2(signX * matrix.b + 0.0, signX * matrix.a) / kRadiansPerDegree;
    const double turnY = std::atan2(-signY * matrix.c + 0.0, signY * matrix.d) / kRadiansPerDegree;
    return {.x = matrix.tx,
            .y = matrix.ty,
            .scaleX = tidy(signX * std::hypot(matrix.a, matrix.b)),
            .scaleY = tidy(signY * std::hypot(matrix.c, matrix.d)),
            .rotation = tidy(turnX),
            .skew = tidy(std::remainder(turnY - turnX, 360))};
}

Matrix Pose::matrix() const {
    if (rotation == 0 && skew == 0) return {scaleX, 0, 0, scaleY, x, y};
    const Matrix across = Matrix::turning(rotation * kRadiansPerDegree);
    const Matrix down = skew == 0 ? across : Matrix::turning((rotation + skew) * kRadiansPerDegree);
    return {across.a * scaleX, across.b * scaleX, down.c * scaleY, down.d * scaleY, x, y};
}

TextField Symbol::textAt(int frame) const {
    TextField field = *text;
    if (textKey.empty()) return field;
    std::string key = textKey;
    if (const std::size_t at = key.find('#'); at != std::string::npos) key.replace(at, 1, std::to_string(frame));
    const std::string& wanted = language.empty() ? texts::language() : language;
    // Only a numbered key may lack a text and show nothing; a plain key goes straight to
    // texts::get.
    const bool blankPage = key != textKey && !texts::has(key, wanted);
    field.text = blankPage ? "" : texts::get(key, wanted);
    return field;
}

int Slot::spanStart(int frame) const {
    if (spans.empty()) return 1;
    for (const FrameRange& span : spans) {
        if (frame >= span.first && frame <= span.last) return span.first;
    }
    return 0;
}

}  // namespace inkstride
