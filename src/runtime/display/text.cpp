/*
 * Lays out a text field with Pango and turns its glyphs into outlines that are drawn like other
 * shapes. layOutText looks among the recent results first and otherwise has a Typesetter make a
 * new one. Its constructor sets font and words, set shrinks the text until the box holds it, and
 * glyphOutlines gathers each line's shapes at the place that lineStart gives. The fitting must
 * come first, since the later steps use the final shrink and the wrapping that the last fitsBox
 * call left in the layout.
 */
#include "runtime/display/text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "runtime/core/paths.h"
#include "runtime/display/drawing.h"

namespace inkstride {
namespace {

// Text is laid out large and unhinted, then scaled like any other outline.
constexpr double kLayoutSize = 100;
constexpr double kShrinkStep = 0.94;
// The limit is tested before each step, so the last one may pass it: 19 steps leave about 0.309,
// the 20th makes about 0.290, and there it stops even if the text still does not fit.
constexpr double kSmallestShrink = 0.3;
constexpr double kLineHeight = 1.18;
constexpr std::size_t kRememberedLayouts = 256;

// The freeing function is part of the type, so the pointer carries no deleter of its own.
template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

bool hasCyrillic(const std::string& text) {
    // In UTF-8 the letters from U+0400 to U+047F begin with one of these two bytes, and neither
    // can occur inside another character, so single bytes are enough to go by.
    return std::ranges::any_of(text, [](char byte) { return byte == '\xd0' || byte == '\xd1'; });
}

// An installed game brings its fonts, so that it reads the same where the system lacks them.
void addOwnFonts() {
    std::error_code ignored;
    if (!std::filesystem::is_directory(paths::fonts(), ignored)) return;
    const std::string folder = paths::fonts().string();
    FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
}

PangoContext* sharedContext() {
    // Made on first use and kept for the whole run, so the fonts are added just once, before the
    // font map is asked for.
    static PangoContext* const context = [] {
        addOwnFonts();
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options.get());
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

class Typesetter {
public:
    explicit Typesetter(const TextField& field) : field_(field), layout_(pango_layout_new(sharedContext())) {
        const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
        // One Cyrillic letter puts the whole text in a single family, so that words do not mix
        // two; otherwise the second family fills in for glyphs that the first lacks.
        pango_font_description_set_family(font.get(), hasCyrillic(field.text) ? "Andika" : "Comic Neue,Andika");
        pango_font_description_set_weight(font.get(), field.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(font.get(), kLayoutSize * PANGO_SCALE);
        pango_layout_set_font_description(layout_.get(), font.get());
        // Pango expects valid UTF-8, so broken bytes become replacement characters first. The text
        // ends at its first null byte.
        const Owned<gchar, g_free> valid(g_utf8_make_valid(field.text.c_str(), -1));
        pango_layout_set_text(layout_.get(), valid.get(), -1);
    }

    // Without a box no wrapping width is set, so lines break only where the text itself breaks
    // them.
    TextLayout set() {
        while (!field_.box.empty() && !fitsBox() && shrink_ > kSmallestShrink) shrink_ *= kShrinkStep;
        const auto outlines = std::make_shared<const Path>(glyphOutlines());
        auto drawing = std::make_shared<Drawing>();
        if (field_.outlineWidth > 0) {
            drawing->add(Mark{.path = outlines, .paint = field_.outlineColor, .strokeWidth = field_.outlineWidth});
        }
        drawing->add(Mark{.path = outlines, .paint = field_.color});
        return {drawing, shrink_};
    }

private:
    double scale() const { return field_.size * shrink_ / kLayoutSize; }
    double lineHeight() const { return field_.size * shrink_ * kLineHeight; }
    int lineCount() const { return pango_layout_get_line_count(layout_.get()); }
    PangoLayoutLine* line(int index) const { return pango_layout_get_line_readonly(layout_.get(), index); }

    double widthOf(int index) const {
        PangoRectangle extent;
        pango_layout_line_get_extents(line(index), nullptr, &extent);
        return pango_units_to_double(extent.width) * scale();
    }

    bool fitsBox() {
        constexpr double kWidestLayout = 1e6;
        // The box is measured in layout units, so a width of 80 at a scale of 0.2 allows 400. The
        // cap keeps the conversion to Pango's whole units within an int.
        const double width = std::min(field_.box.width / scale(), kWidestLayout);
        pango_layout_set_width(layout_.get(), pango_units_from_double(width));
        for (int i = 0; i < lineCount(); ++i) {
            // Wrapping breaks between words only, so one long word can still stick out and call
            // for a smaller size.
            if (widthOf(i) > field_.box.width + 0.5) return false;
        }
        // The last line counts with its size, not its full line height: two lines at size 20 need
        // 23.6 + 20 = 43.6.
        return (lineCount() - 1) * lineHeight() + field_.size * shrink_ <= field_.box.height + 0.5;
    }

    // Both fonts get the same line height and baseline, so that a layout holds in every language.
    Point lineStart(int index) const {
        constexpr double kBaselineBelowMiddle = 0.32;
        const double share = field_.align == TextAlign::Left ? 0 : field_.align == TextAlign::Centre ? 0.5 : 1;
        const Rect& box = field_.box;
        Point first = field_.origin;
        if (!box.empty()) {
            const double middle = box.y + box.height / 2 - (lineCount() - 1) * lineHeight() / 2;
            first = {box.x + box.width * share, middle + field_.size * shrink_ * kBaselineBelowMiddle};
        }
        return {first.x - widthOf(index) * share, first.y + index * lineHeight()};
    }

    Path glyphOutlines() const {
        // A surface without edges, since Cairo leaves out the glyphs that lie far beyond them.
        const Owned<cairo_surface_t, cairo_surface_destroy> scrap(
            cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
        const Owned<cairo_t, cairo_destroy> cairo(cairo_create(scrap.get()));
        Path outlines;
        for (int i = 0; i < lineCount(); ++i) {
            cairo_new_path(cairo.get());
            // Pango draws from the current point, so each line is traced from zero and append
            // moves it into place.
            cairo_move_to(cairo.get(), 0, 0);
            pango_cairo_layout_line_path(cairo.get(), line(i));
            const Owned<cairo_path_t, cairo_path_destroy> glyphs(cairo_copy_path(cairo.get()));
            append(outlines, *glyphs, lineStart(i));
        }
        return outlines;
    }

    // Cairo leaves moves that lead nowhere, which would widen the bounds; a move is kept once something follows it.
    void append(Path& path, const cairo_path_t& glyphs, Point start) const {
        std::optional<Point> move;
        // The length counts the header along with its points, so it leads to the next header, and
        // the points start at step[1].
        for (int i = 0; i < glyphs.num_data; i += glyphs.data[i].header.length) {
            const cairo_path_data_t* step = &glyphs.data[i];
            const auto at = [&](int n) { return start + Point{step[n].point.x, step[n].point.y} * scale(); };
            if (step->header.type == CAIRO_PATH_MOVE_TO) {
                move = at(1);
                continue;
            }
            if (move) path.moveTo(*std::exchange(move, std::nullopt));
            if (step->header.type == CAIRO_PATH_LINE_TO) path.lineTo(at(1));
            if (step->header.type == CAIRO_PATH_CURVE_TO) path.curveTo(at(1), at(2), at(3));
            if (step->header.type == CAIRO_PATH_CLOSE_PATH) path.close();
        }
    }

    const TextField& field_;
    Owned<PangoLayout, g_object_unref> layout_;
    double shrink_ = 1;
};

}  // namespace

// Counters show the same few texts again and again; handing out the same drawing keeps the shape cache warm.
TextLayout layOutText(const TextField& field) {
    // Written this way round, the test also turns away a size that is not a number. The result
    // then has no drawing.
    if (field.text.empty() || !(field.size > 0)) return {};
    static std::deque<std::pair<TextField, TextLayout>> recent;
    for (const auto& [known, layout] : recent) {
        if (known == field) return layout;
    }
    // A hit does not move its entry forward, so the layout made longest ago goes first, however
    // often it was used.
    if (recent.size() == kRememberedLayouts) recent.pop_back();
    return recent.emplace_front(field, Typesetter(field).set()).second;
}

}  // namespace inkstride
