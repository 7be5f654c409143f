/*
 * Turns attribute text into numbers, colours, matrices and paths, and throws SyntaxError where the
 * text does not fit. A Scanner eats its text from the front, and the parsers ask it for one token
 * after another. PathReader keeps the pen and curve state and takes its tokens from a template
 * parameter: a Scanner, one that records its answers, or one that replays them. Replaying works
 * because its questions depend on earlier answers and not on the bone matrices. Names and pieces
 * are views into the caller's text, which has to outlive them.
 */
#include "runtime/package/syntax.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "runtime/core/lists.h"

namespace inkstride::svg {
namespace {

constexpr std::string_view kSpaces = " \t\r\n";
constexpr std::size_t kLongestQuote = 24;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Holds just the unread tail of the text. Whitespace and commas count alike as separators and are
// dropped before a token, so "1,,2" reads as 1 and 2.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool atEnd() { return peek() == '\0'; }
    // atEnd() has to come first: it drops the separators, so that the test sees the token's own
    // first character.
    bool atNumber() { return !atEnd() && startsLikeNumber(rest_); }

    char peek() {
        while (!rest_.empty() && (rest_.front() == ',' || contains(kSpaces, rest_.front()))) rest_.remove_prefix(1);
        return rest_.empty() ? '\0' : rest_.front();
    }

    char letter() {
        if (!isLetter(peek())) fail("a letter");
        return take(1).front();
    }

    std::string_view word() {
        peek();
        return take(std::ranges::find_if_not(rest_, isLetter) - rest_.begin());
    }

    bool skip(std::string_view text) {
        peek();
        return rest_.starts_with(text) && !take(text.size()).empty();
    }

    // The length of a "name:" that comes next, or 0.
    std::size_t prefixLength() {
        if (!isLetter(peek())) return 0;
        // Stops at the colon or at a character that ends a name. In "arm:3,4" that is the colon at
        // 3; in "L5,6" it is the comma, so L stays a command. After a finished point "Larm:3,4"
        // counts as the name "Larm", so the command letter needs a space there.
        const std::size_t end = rest_.find_first_of(": ,\t\r\n-");
        return end != std::string_view::npos && rest_[end] == ':' ? end : 0;
    }

    std::string_view prefix() {
        const std::string_view name = take(prefixLength());
        if (!name.empty()) take(1);
        return name;
    }

    double number() {
        if (!atNumber()) fail("a number");
        skip("+");
        double value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        // The comparison is negated so that NaN fails too: "-nan" begins like a number and
        // from_chars() accepts it. The text is taken after this check, so the error quotes the bad
        // number.
        if (error != std::errc{} || !(std::abs(value) <= kLargestNumber)) fail("a finite number of a sane size");
        take(end - rest_.data());
        return value;
    }

    // Arc flags may be written without anything between them.
    bool flag() {
        // One character is read and not a whole number: "0110" gives the flags 0 and 1 and then
        // the coordinate 10.
        if (peek() != '0' && peek() != '1') fail("an arc flag, 0 or 1");
        return take(1) == "1";
    }

    [[noreturn]] void fail(std::string_view expected) const {
        if (rest_.empty()) throw SyntaxError(fmt::format("expected {} at the end of the attribute", expected));
        throw SyntaxError(fmt::format("expected {} at \"{}\"", expected, rest_.substr(0, kLongestQuote)));
    }

private:
    // The length must not exceed what is left: substr() would shorten it, but remove_prefix() must
    // not be given more.
    std::string_view take(std::size_t length) {
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }

    std::string_view rest_;
};

// What a scanner answered as it read path data, in order, so that the same data can be read again without its text.
struct Answer {
    double value = 0;
    std::string_view text;
};
using Answers = std::vector<Answer>;

// A scanner that writes down each of its answers.
class RecordingScanner {
public:
    RecordingScanner(std::string_view text, Answers& answers) : in_(text), answers_(answers) {}

    bool atEnd() { return note(in_.atEnd()); }
    bool atNumber() { return note(in_.atNumber()); }
    char letter() { return static_cast<char>(note(in_.letter())); }
    std::size_t prefixLength() { return static_cast<std::size_t>(note(static_cast<double>(in_.prefixLength()))); }
    double number() { return note(in_.number()); }
    bool flag() { return note(in_.flag()); }
    std::string_view prefix() {
        const std::string_view name = in_.prefix();
        // The name is a view, so the scanned text must still exist when the answers are replayed.
        answers_.push_back({.text = name});
        return name;
    }

private:
    template <class T>
    T note(T answer) {
        answers_.push_back({.value = static_cast<double>(answer)});
        return answer;
    }

    Scanner in_;
    Answers& answers_;
};

// Gives the answers that a recording scanner wrote down, in the same order.
class ReplayingScanner {
public:
    // Nothing checks for the end of the answers, so the reader must ask exactly what was asked
    // while recording, prefixes included.
    explicit ReplayingScanner(const Answers& answers) : next_(answers.begin()) {}

    bool atEnd() { return (next_++)->value != 0; }
    bool atNumber() { return (next_++)->value != 0; }
    char letter() { return static_cast<char>((next_++)->value); }
    std::size_t prefixLength() { return static_cast<std::size_t>((next_++)->value); }
    double number() { return (next_++)->value; }
    bool flag() { return (next_++)->value != 0; }
    std::string_view prefix() { return (next_++)->text; }

private:
    Answers::const_iterator next_;
};

// Positions are kept absolute; relative_ matters only while operands are read. The space function
// is held by reference, and an empty one means that points carry no bone names.
template <class In>
class PathReader {
public:
    PathReader(In in, const std::function<Matrix(std::string_view)>& spaceOf) : in_(std::move(in)), spaceOf_(spaceOf) {}

    Path read() {
        while (!in_.atEnd()) {
            const char letter = in_.letter();
            relative_ = letter >= 'a';
            char command = static_cast<char>(relative_ ? letter - 'a' + 'A' : letter);
            if (path_.empty() && command != 'M') throw SyntaxError("a path begins with M");
            // A command repeats while operands follow, so "M0,0 5,0 9,0" is one move and two
            // lines. Z takes no operand and must not repeat: with "Z 5" the number would never be
            // consumed and the loop would not end.
            do {
                step(command);
                last_ = command;
                if (command == 'M') command = 'L';
            } while (command != 'Z' && (in_.atNumber() || in_.prefixLength() > 0));
        }
        return std::move(path_);
    }

private:
    Point point() {
        const std::string_view bone = spaceOf_ ? in_.prefix() : "";
        // Braces fix the order of evaluation, so x is read before y.
        const Point given{in_.number(), in_.number()};
        // The bone's matrix already places the point, so a relative command does not add the pen
        // to it.
        if (!bone.empty()) return spaceOf_(bone).apply(given);
        return relative_ ? pen_ + given : given;
    }

    // With the pen at (10,5) and the last control at (8,5) this gives (12,5). After a command
    // outside the given family there is nothing to mirror, and the pen itself serves.
    Point mirroredControl(std::string_view after) const { return contains(after, last_) ? pen_ * 2 - control_ : pen_; }

    void step(char command) {
        switch (command) {
            case 'M': path_.moveTo(pen_ = start_ = point()); break;
            case 'L': path_.lineTo(pen_ = point()); break;
            case 'H': path_.lineTo(pen_ = {in_.number() + (relative_ ? pen_.x : 0), pen_.y}); break;
            case 'V': path_.lineTo(pen_ = {pen_.x, in_.number() + (relative_ ? pen_.y : 0)}); break;
            case 'C': cubic(point()); break;
            case 'S': cubic(mirroredControl("CS")); break;
            case 'Q': quadratic(point()); break;
            case 'T': quadratic(mirroredControl("QT")); break;
            case 'A': arc(); break;
            case 'Z': path_.close(), pen_ = start_; break;
            default: throw SyntaxError(fmt::format("unknown path command \"{}\"", command));
        }
    }

    void cubic(Point first) {
        control_ = point();
        pen_ = point();
        path_.curveTo(first, control_, pen_);
    }

    void quadratic(Point control) {
        const Point to = point();
        // The same curve as a cubic has its controls two thirds of the way from each end to the
        // quadratic one: from (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
        path_.curveTo(pen_ + (control - pen_) * (2.0 / 3), to + (control - to) * (2.0 / 3), to);
        control_ = control;
        pen_ = to;
    }

    // Works in the space where the ellipse is the unit circle.
    void arc() {
        const Point radii{std::abs(in_.number()), std::abs(in_.number())};
        const double tilt = in_.number() * kRadiansPerDegree;
        const bool large = in_.flag();
        const bool clockwise = in_.flag();
        const Point from = pen_;
        pen_ = point();
        Matrix toPath = Matrix::scaling(radii.x, radii.y).then(Matrix::turning(tilt));
        Point half = toPath.inverted().apply((pen_ - from) * 0.5);
        // False for zero, infinity and NaN, so the division by this length below is defined; such
        // an arc becomes a line.
        if (!std::isnormal(half.length())) {
            path_.lineTo(pen_);
            return;
        }
        // Where the ends lie too far apart for the radii, both grow until they just reach: radii 5
        // and a chord of 20 give a half of 2, and so radii of 10.
        const double growth = std::max(1.0, half.length());
        toPath = Matrix::scaling(growth, growth).then(toPath);
        half = half * (1 / growth);
        // The centre lies off the middle of the chord by the other leg of a right triangle, 0.8
        // for a half chord of 0.6. The division suits the sideways vector below, which is as long
        // as the half chord.
        const double rise = std::sqrt(std::max(0.0, 1 - half.length() * half.length())) / half.length();
        const Point centre = half + Point{-half.y, half.x} * (large == clockwise ? -rise : rise);
        const double shortWay = 2 * std::asin(std::min(1.0, half.length()));
        const double sweep = (large ? 2 * kPi - shortWay : shortWay) * (clockwise ? 1 : -1);
        toPath = Matrix::translation(centre.x, centre.y).then(toPath).then(Matrix::translation(from.x, from.y));
        // The start point is the origin here, so seen from the centre it lies at -centre.
        addArc(toPath, std::atan2(-centre.y, -centre.x), sweep);
    }

    void addArc(const Matrix& toPath, double angle, double sweep) {
        // A piece covers about an eighth of a turn at most, so a sweep of pi takes 4. The small
        // subtraction keeps rounding from adding a piece.
        const int pieces = std::max(1, toInt(std::ceil(std::abs(sweep) / (kPi / 4) - 1e-9)));
        const double turn = sweep / pieces;
        const double handle = 4.0 / 3 * std::tan(turn / 4);
        for (int i = 0; i < pieces; ++i) {
            const Matrix start = Matrix::turning(angle + i * turn).then(toPath);
            const Matrix end = Matrix::turning(angle + (i + 1) * turn).then(toPath);
            // The last piece ends on pen_ itself, so that rounding leaves no gap before the next
            // segment.
            path_.curveTo(start.apply(Point{1, handle}), end.apply(Point{1, -handle}),
                          i + 1 == pieces ? pen_ : end.apply(Point{1, 0}));
        }
    }

    In in_;
    const std::function<Matrix(std::string_view)>& spaceOf_;
    Path path_;
    Point pen_, start_, control_;
    char last_ = 0;
    bool relative_ = false;
};

// Numbers are limited as they are read, but relative steps and bone matrices can still add up to
// more.
Path checkedSize(Path path) {
    for (const Point point : path.points) {
        if (!(point.length() <= kLargestNumber)) throw SyntaxError("the path is too large");
    }
    return path;
}

Matrix transformStep(std::string_view name, const std::vector<double>& n) {
    const std::size_t count = n.size();
    if (name == "matrix" && count == 6) return {n[0], n[1], n[2], n[3], n[4], n[5]};
    if (name == "translate" && (count == 1 || count == 2)) return Matrix::translation(n[0], count == 2 ? n[1] : 0);
    // With one number back() is that number, so scale(2) is the same as scale(2,2).
    if (name == "scale" && (count == 1 || count == 2)) return Matrix::scaling(n[0], n.back());
    if (name == "skewX" && count == 1) return {1, 0, std::tan(n[0] * kRadiansPerDegree), 1, 0, 0};
    if (name == "skewY" && count == 1) return {1, std::tan(n[0] * kRadiansPerDegree), 0, 1, 0, 0};
    if (name == "rotate" && (count == 1 || count == 3)) {
        const Point centre = count == 3 ? Point{n[1], n[2]} : Point{};
        return Matrix::translation(-centre.x, -centre.y)
            .then(Matrix::turning(n[0] * kRadiansPerDegree))
            .then(Matrix::translation(centre.x, centre.y));
    }
    throw SyntaxError(fmt::format("unknown transform {}() with {} numbers", name, count));
}

std::optional<Color> parseHexColor(std::string_view digits) {
    // 3 or 4 digits have one a channel, 6 or 8 have two, and other lengths fail the next test.
    // "f80" and "ff8800" give the same colour, as 8/15 equals 136/255.
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
    double channels[] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // Comparing the end pointer also catches a pair such as "1g", of which from_chars() reads
        // just the first digit.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        channels[i] = value / (width == 2 ? 255.0 : 15.0);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(separators), text.size());
        if (const std::string_view piece = trimmed(text.substr(0, end)); !piece.empty()) pieces.push_back(piece);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

std::vector<std::string_view> words(std::string_view text) {
    return split(text, kSpaces);
}

bool startsLikeNumber(std::string_view text) {
    return !text.empty() && contains(std::string_view("0123456789+-."), text.front());
}

double parseNumber(std::string_view text) {
    Scanner in(text);
    double value = in.number();
    if (in.skip("%")) value /= 100;
    in.skip("px");
    if (!in.atEnd()) in.fail("nothing more after the number");
    return value;
}

int parseCount(std::string_view text, int lowest, int highest) {
    const double value = parseNumber(text);
    if (value != std::floor(value) || value < lowest || value > highest) {
        throw SyntaxError(fmt::format("expected a whole number from {} to {}, not {}", lowest, highest, text));
    }
    return toInt(value);
}

std::vector<double> parseNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (Scanner in(text); !in.atEnd();) numbers.push_back(in.number());
    return numbers;
}

std::vector<double> parseNumbers(std::string_view text, int fewest, int most) {
    std::vector<double> numbers = parseNumbers(text);
    if (countOf(numbers) < fewest || countOf(numbers) > most) {
        throw SyntaxError(fmt::format("expected {} to {} numbers in \"{}\"", fewest, most, text));
    }
    return numbers;
}

Color parseColor(std::string_view text) {
    if (text == "black") return {0, 0, 0, 1};
    if (text == "white") return {1, 1, 1, 1};
    if (text == "transparent") return {0, 0, 0, 0};
    if (text.starts_with("rgb(") && text.ends_with(')')) {
        const std::vector<double> n = parseNumbers(text.substr(4, text.size() - 5), 3, 3);
        return {n[0] / 255, n[1] / 255, n[2] / 255, 1};
    }
    const std::optional<Color> color = text.starts_with('#') ? parseHexColor(text.substr(1)) : std::nullopt;
    if (!color) throw SyntaxError(fmt::format("\"{}\" is not a colour; write #rgb or #rrggbb", text));
    return *color;
}

Matrix parseTransform(std::string_view text) {
    Matrix matrix;
    for (Scanner in(text); !in.atEnd();) {
        const std::string_view name = in.word();
        if (!in.skip("(")) in.fail("a transform");
        std::vector<double> numbers;
        while (!in.skip(")")) numbers.push_back(in.number());
        // The step written last acts first: "translate(10,0) scale(2)" takes x = 1 to 2 and then
        // to 12.
        matrix = transformStep(name, numbers).then(matrix);
    }
    for (const double entry : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty}) {
        if (!(std::abs(entry) <= kLargestNumber)) throw SyntaxError("the transform is too large");
    }
    return matrix;
}

Path parsePath(std::string_view text, const std::function<Matrix(std::string_view)>& spaceOf) {
    return checkedSize(PathReader(Scanner(text), spaceOf).read());
}

// Pose 0 is read from the text and recorded; later poses replay the answers with their own
// matrices. A fault in the text throws during pose 0, before anything is replayed. With no poses
// the text is not read at all.
std::vector<Path> parsePosedPaths(std::string_view text, int poses,
                                  const std::function<Matrix(std::string_view, int)>& spaceOf) {
    std::vector<Path> paths;
    Answers answers;
    for (int pose = 0; pose < poses; ++pose) {
        const std::function<Matrix(std::string_view)> spaceInPose = [&](std::string_view bone) {
            return spaceOf(bone, pose);
        };
        paths.push_back(checkedSize(pose == 0 ? PathReader(RecordingScanner(text, answers), spaceInPose).read()
                                              : PathReader(ReplayingScanner(answers), spaceInPose).read()));
    }
    return paths;
}

std::string_view withoutUrl(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with("url(") && text.ends_with(')')) text = trimmed(text.substr(4, text.size() - 5));
    // Quotes go even without url() around them; the length test keeps a lone quote from counting
    // as a pair.
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

}  // namespace inkstride::svg
