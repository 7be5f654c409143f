/*
 * Submitted numbers are folded into one record per stat, held in a Store in memory until flush(),
 * and can be shown in a panel built from clips on the application's stage. initialise() queues its
 * two events and does not emit them on the spot. The panel is a snapshot: it reads the stats when
 * opened, and later submissions do not change it.
 */
#include "runtime/services/publisher_services.h"

#include <algorithm>
#include <array>

#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"

namespace inkstride {
namespace {

// The panel is laid out about its centre and scaled to fit the display.
constexpr Rect kSheet = {-380, -230, 760, 460};
constexpr double kSheetMargin = 20;
constexpr Rect kShade = {-4000, -4000, 8000, 8000};
constexpr Color kInk = Color::fromRgb(0x221d2b);
constexpr Color kFaintInk = Color::fromRgb(0x7a7088);
constexpr Color kPaper = Color::fromRgb(0xfdf8ea);

constexpr int kRowsInColumn = 14;
constexpr int kColumns = 2;
constexpr double kColumnWidth = 365;
constexpr double kRowHeight = 24;
constexpr Point kFirstHeading = {-350, -140};
// The best and total cells are right-aligned, so these offsets are their right edges, measured
// from the column's left.
constexpr double kBestOffset = 265;
constexpr double kTotalOffset = 335;
constexpr double kTitleSize = 32;
constexpr double kRowSize = 16;

void addText(Clip& panel, std::string text, Point origin, TextAlign align, Color color, double size = kRowSize) {
    panel.addChild(make<Clip>())
        ->setTextField({.text = std::move(text), .size = size, .align = align, .color = color, .origin = origin});
}

void addRow(Clip& panel, Point start, const std::array<std::string, 3>& cells, Color color) {
    addText(panel, cells[0], start, TextAlign::Left, color);
    addText(panel, cells[1], start + Point{kBestOffset, 0}, TextAlign::Right, color);
    addText(panel, cells[2], start + Point{kTotalOffset, 0}, TextAlign::Right, color);
}

Clip* makeSheet() {
    auto art = std::make_shared<Drawing>();
    // The half-transparent shade is drawn first, under the sheet, and reaches far beyond it to
    // cover the display around it.
    art->fill(Path::rectangle(kShade), {0, 0, 0, 0.5});
    art->fill(Path::rectangle(kSheet, 14, 14), kPaper);
    art->stroke(Path::rectangle(kSheet, 14, 14), kInk, 4);

    Clip* sheet = make<Clip>();
    sheet->name = "publisherPanel";
    sheet->setDrawing(std::move(art));

    const PixelSize display = app().displaySize();
    const Rect room = kSheet.grown(kSheetMargin);
    sheet->moveTo(display.width / 2.0, display.height / 2.0);
    // The smaller ratio is used, so that the sheet and its margin fit both ways.
    sheet->setScale(std::min(display.width / room.width, display.height / room.height));
    return sheet;
}

}  // namespace

std::string_view PublisherServices::nameOf(Event event) {
    // Must keep the order of the Event enumerators, which serve as indexes; at() throws for a
    // value beyond the list.
    constexpr std::array<std::string_view, 3> kNames = {"user changed", "ready", "game authorisation changed"};
    return kNames.at(static_cast<std::size_t>(event));
}

PublisherServices::PublisherServices(PublisherSettings settings, const std::filesystem::path& saveFolder)
    : settings_(std::move(settings)), stats_(saveFolder, "stats") {}

void PublisherServices::initialise() {
    // The queued call holds a plain pointer to this object, which must still exist when it runs.
    postCall([this] {
        events.emit(Event::UserChanged);
        events.emit(Event::Ready);
    });
}

void PublisherServices::submitStat(std::string_view name, unsigned value) {
    Value& stat = stats_.data.slot(name);
    // Copied before the slot is overwritten, since the new record builds on the old. Submitting 5
    // and then 3 leaves last 3, best 5 and total 8; a stat without a record starts from 0.
    const Record before = stat.record() ? *stat.record() : Record();
    stat = Record{{"last", value},
                  {"best", std::max<double>(value, before.number("best", 0))},
                  {"total", before.number("total", 0) + value}};
}

void PublisherServices::flush() {
    // With nothing recorded, no write is asked for.
    if (!stats().entries().empty()) stats_.flush();
}

void PublisherServices::openPanel(const PanelWords& words) {
    // At most one panel is open; a second call replaces the first.
    closePanel();
    panel_ = app().stage().addChild(makeSheet());
    addText(*panel_, words.title, {0, kFirstHeading.y - 40}, TextAlign::Centre, kInk, kTitleSize);

    int shown = 0;
    for (const auto& [name, value] : stats().entries()) {
        const Record* stat = value.record();
        // Entries that are not records take up no row, and those past the 28th are left out.
        if (!stat || shown == kRowsInColumn * kColumns) continue;
        const int column = shown / kRowsInColumn;
        // The fifteenth stat has shown at 14, which gives column 1, row 0, and that row also draws
        // the column's headings. Adding 1 to the row keeps the stats below them.
        const int row = shown++ % kRowsInColumn;
        const Point heading = kFirstHeading + Point{column * kColumnWidth, 0};
        if (row == 0) addRow(*panel_, heading, {"", words.best, words.total}, kFaintInk);
        addRow(*panel_, heading + Point{0, (row + 1) * kRowHeight}, {name, stat->text("best"), stat->text("total")},
               kInk);
    }
    if (shown == 0) addText(*panel_, words.empty, {}, TextAlign::Centre, kFaintInk);
}

bool PublisherServices::closePanel() {
    if (!panel_) return false;
    panel_->removeFromParent();
    panel_ = nullptr;
    return true;
}

}  // namespace inkstride
