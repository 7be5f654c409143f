/*
 * Works out one level's rail depths together with its camera, resolution and blur settings.
 * getBackgroundZs starts from the defaults of DepthTable, sets the camera offset, runs the one
 * rule function that belongs to the folder and then scales the result down for constrained and
 * Android devices. A field that no rule touches keeps its default, or stays empty so that the
 * level before decides. The order matters: rules add to the camera offset set before them, and the
 * device step multiplies the resolutions they leave behind. Nothing is kept between calls.
 */
#include "levels/depth_table.h"

#include <algorithm>
#include <initializer_list>

#include "levels/level_names.h"

namespace inkstride {
namespace {

using Names = std::initializer_list<std::string_view>;
using Depths = std::initializer_list<double>;

// Both members only refer to arrays that last as long as the lookUp call they are written in, so a
// row must not be stored. The vector that lookUp returns holds its own copy of the depths.
struct DepthRow {
    Names levels;
    Depths depths;
};

// The first row that names the level, or that names none.
std::vector<double> lookUp(std::string_view level, std::initializer_list<DepthRow> rows) {
    for (const DepthRow& row : rows) {
        // A row without names matches every level, so it has to stand last: rows after it are
        // never reached.
        if (row.levels.size() == 0 || isAnyOf(level, row.levels)) return row.depths;
    }
    // Reached only when a list has no row without names; the level then gets no depths.
    return {};
}

enum class Blur { none, baked, live };

// Settles both flags at once, so at most one is true and neither is inherited from the level
// before. Rules that skip this call leave the flags empty on purpose of inheritance.
void setBlur(DepthTable& table, Blur blur) {
    table.liveBlur = blur == Blur::live;
    table.bakedBlur = blur == Blur::baked;
}

int startingZOffset(std::string_view level, std::string_view folder, std::string_view device) {
    // The condition covers both tests: outside "World 1" either "Menus0-a" or an iPhone gives -10,
    // anything else -20. Inside "World 1" the device plays no part.
    if (folder != "World 1") return level == "Menus0-a" || device == "iPhone" ? -10 : -20;
    if (level == "Bonus4") return -20;
    return level == "Level7" ? -10 : 0;
}

void world1Rules(DepthTable& table, std::string_view level, const DisplayProfile& /*profile*/) {
    setBlur(table, Blur::baked);
    table.depths = lookUp(level, {
                                     {{"Bonus12"}, {0, 75, 200}},
                                     {{"Trans1W4"}, {0, 50, 150, 300}},
                                     {{"Lockd4"}, {0, 40, 120, 300}},
                                     {{"Menus0", "Menus0Clean", "Menus1", "Menus3"}, {0, 75, 300}},
                                     {{"Lockd3", "Level4", "Trans4"}, {0, 150}},
                                     {{}, {0, 100}},
                                 });
    // Caching "Lockd3" at two rails still needs this flag, because by default rail 0 does not draw
    // heroes through the GPU.
    table.forceBitmap = level == "Lockd3";
    if (level == "Level4") table.foreRes = table.uberRes = 0.8;
}

// Blur stays empty here except for "Races10", so the other arcade levels keep the blur of the
// level before.
void arcadeRules(DepthTable& table, std::string_view level, const DisplayProfile& profile) {
    table.depths = lookUp(level, {
                                     {{"Arena0", "Arena1", "Arena2", "Arena3"}, {0, 300}},
                                     {{"Arena6", "Arena7", "Arena8"}, {0, 50, 100, 200, 400, 600}},
                                     {{"Races10"}, {0, 60, 200, 600}},
                                     {{}, {0, 100}},
                                 });
    if (isAnyOf(level, {"Arena6", "Arena7", "Arena8", "Races10"})) table.backRes = 1;
    if (level == "Races10") setBlur(table, Blur::live);
    // Added to the starting offset: a lone player's race ends at -20 - 40 = -60, or at -50 on an
    // iPhone. With more players the start value stands.
    if (levelFamily(level) == "Races" && profile.players == 1) table.zOffset -= 40;
}

void extraRules(DepthTable& table, std::string_view level, const DisplayProfile& /*profile*/) {
    setBlur(table, Blur::none);
    table.depths = lookUp(level, {{{"Level4"}, {0, 100}}, {{}, {0, 50, 150, 300}}});
    table.backRes = 1;
    table.canBackground = true;
}

void golfRules(DepthTable& table, std::string_view level, const DisplayProfile& /*profile*/) {
    setBlur(table, Blur::baked);
    table.depths = lookUp(level, {
                                     {{"Level0"}, {0, 150, 800}},
                                     {{"Level1"}, {0, 150, 500, 1200}},
                                     {{"Level2"}, {0, 30, 100, 1200}},
                                     {{"Level3"}, {0, 30, 80, 400}},
                                     {{"Level7"}, {0, 400, 800, 1200}},
                                     {{"Level8"}, {0, 20, 200, 400, 1200}},
                                     {{}, {0, 100}},
                                 });
}

// The depths of these levels come with their packages.
void customRules(DepthTable& table, std::string_view /*level*/, const DisplayProfile& /*profile*/) {
    setBlur(table, Blur::none);
}

// Only "Level0" and "Level1" get depths. Any other level keeps an empty list and an empty
// bakedBlur, while live blur is switched off for all of them.
void retroRules(DepthTable& table, std::string_view level, const DisplayProfile& /*profile*/) {
    table.liveBlur = false;
    if (level == "Level0") {
        table.depths = {0, 15, 60, 180, 350, 600};
        table.bakedBlur = true;
        table.canFadeBackground = true;
    } else if (level == "Level1") {
        table.depths = {0, 100, 400};
        table.bakedBlur = false;
        table.backRes = 1;
    }
}

// Serves story levels whose first digit is 3. The "Bonus" rooms are split off first because their
// fallback row differs from that of the main levels.
std::vector<double> volcanoApproachDepths(std::string_view level) {
    if (levelFamily(level) == "Bonus") {
        return lookUp(level, {
                                 {{"Bonus3-c", "Bonus3-d", "Bonus3-f", "Bonus3-g", "Bonus3-h"}, {0, 125}},
                                 {{"Bonus3-e"}, {0, 60, 125}},
                                 {{}, {0, 100, 200, 400}},
                             });
    }
    return lookUp(level, {
                             {{"Level3-a"}, {0, 10, 600, 1500, 2000}},
                             {{"Level3-d"}, {-40, 0, 100, 300, 600}},
                             {{"Level3-h"}, {0, 60, 200, 600}},
                             {{"Level3-j"}, {0, 20, 100, 400}},
                             {{}, {0, 100, 300, 600}},
                         });
}

std::vector<double> volcanoDepths(std::string_view level) {
    if (levelFamily(level) == "Bonus") return {0, 125};
    return lookUp(level, {{{"Level4-g", "Level4-h"}, {0, 30, 80, 200}}, {{}, {0, 70, 140, 250}}});
}

std::vector<double> storyDepths(std::string_view level) {
    // Worlds 3 and 4 leave before the table below, so a row for one of their levels has to go into
    // their own functions; here it would never be read. The world is the first digit after the
    // family, which makes "Level1W4" world 1 and keeps it in this table.
    if (levelWorld(level) == 3) return volcanoApproachDepths(level);
    if (levelWorld(level) == 4) return volcanoDepths(level);
    return lookUp(level, {
                             {{"Menus0-a", "Level0-a"}, {0, 10, 500, 1000, 3000}},
                             {{"Level0-b"}, {0, 5, 15, 30, 50, 80, 110, 140, 170}},
                             {{"Level0-c"}, {0, 20, 60, 200}},
                             {{"Level0-d"}, {0, 10, 60, 120, 500, 2000, 4000}},
                             {{"Level0-e"}, {0, 10, 40, 100, 150}},
                             {{"Level0-f", "Level0-g", "Level0-h", "Level0-j"}, {0, 20, 60, 120, 200}},
                             {{"Level0-i"}, {0, 20, 60, 150, 250}},
                             {{"Level1-a", "Level1-c", "Level1-k", "Villa0-c", "Villa0-d"}, {0, 50, 200, 600}},
                             {{"Level1-b"}, {0, 10, 50, 300, 600}},
                             {{"Level1-d"}, {0, 75, 400, 1000}},
                             {{"Level1-e", "Level1-f", "Level1-g", "Level1-h"}, {0, 15, 80, 250}},
                             {{"Level1-i"}, {0, 20, 100, 200}},
                             {{"Level1-j"}, {0, 30, 100, 200}},
                             {{"Villa0-a"}, {-40, 0, 50, 150, 250, 400}},
                             {{"Villa0-b"}, {0, 10, 50, 300}},
                             {{"Villa0-e", "Level2-c"}, {0, 30, 100, 300}},
                             {{"Villa0-f"}, {0, 20, 60, 120}},
                             {{"Level2-a"}, {0, 20, 35, 150}},
                             {{"Level2-b"}, {0, 20, 100, 400}},
                             {{"Level2-d", "Level2-g"}, {0, 50, 200, 400}},
                             {{"Level2-e"}, {0, 30, 120, 500}},
                             {{"Level2-f", "Level2-h"}, {0, 100, 300, 600}},
                             {{"Level2-i"}, {0, 15, 40, 120}},
                             {{"Level2-j", "Trans1", "Level7", "Dared1"}, {0, 50, 150, 300}},
                             {{"Level5-a"}, {0}},
                             {{"Menus1-a"}, {0, 10, 500, 1000}},
                             {{"Troll1", "Races1"}, {0, 150}},
                             {{"Arena0", "Arena1"}, {0, 175}},
                             {{"Tutor1", "Bonus2"}, {0, 40, 120, 300}},
                             {{"Level1W4", "Tutor2", "Tutor2-a", "Tests2", "Level1"}, {0, 60, 200, 600}},
                             {{"Level8"}, {0, 100}},
                             {{"Dared2"}, {20, 50, 150, 300}},
                             {{}, {0, 125}},
                         });
}

// Shifts the offset that startingZOffset chose, -20 or -10. From -20, a "Bonus" room ends at -40,
// "Level3-j" at 0 and "Level3-k" at -100.
void frameStoryLevel(DepthTable& table, std::string_view level) {
    if (levelFamily(level) == "Bonus") table.zOffset -= 20;
    if (level == "Level3-j") table.zOffset += 20;
    if (level == "Level3-k") {
        table.zOffset -= 80;
        table.vOffset = 0;
    }
    // Assigned rather than added, so these two menus sit at -500 on every device.
    if (isAnyOf(level, {"Menus1-a", "Menus0-b"})) table.zOffset = -500;
}

// The defaults equal those of DepthTable, so a row that gives only `fore` changes nothing but the
// resolution of rail 0.
struct Resolution {
    std::string_view level;
    double fore;
    double back = 0.5;
    int overlaySpacing = 0;
    double overlay = 1;
};

constexpr Resolution kStoryResolutions[] = {
    {"Menus0-a", 2, 0.6},
    {"Menus1-a", 2, 0.6},
    {"Level0-a", 1, 0.5, 550, 0.05},
    {"Level0-c", 0.75},
    {"Level0-e", 0.75},
    {"Level0-j", 0.75},
    {"Level1-e", 0.9},
    {"Level1-f", 0.7},
    {"Level1-g", 0.75},
    {"Level1-i", 0.9},
    {"Level1-j", 0.9},
    {"Villa0-a", 0.5, 1, 25, 0.5},
    {"Villa0-e", 0.75},
    {"Level2-a", 0.9},
    {"Level2-f", 0.9},
    {"Level2-g", 0.75},
    {"Level2-h", 0.9},
    {"Level2-i", 0.6, 0.4},
    {"Level4-g", 0.75, 0.4},
    {"Level4-h", 0.9, 0.4, 0, 3},
};

void bakeStoryLevel(DepthTable& table, std::string_view level, bool constrained) {
    setBlur(table, Blur::baked);
    // A level without a row keeps the table's default resolutions.
    if (const auto* row = std::ranges::find(kStoryResolutions, level, &Resolution::level);
        row != std::end(kStoryResolutions)) {
        table.foreRes = row->fore;
        table.backRes = row->back;
        table.uberSpacing = row->overlaySpacing;
        table.uberRes = row->overlay;
    }
    if (isAnyOf(level, {"Menus0-a", "Menus1-a", "Level0-a"})) table.volcanoY = 5000;
    if (level == "Level0-a") {
        table.forceBitmap = true;
        // Has to follow the row's 0.5, which it replaces. reduceForDevice later halves it again,
        // to 0.15.
        if (constrained) table.backRes = 0.3;
    }
    if (level == "Villa0-a") {
        // Reads rail 2, so the depths must already be set. For this level that rail lies at 50,
        // which gives 100 / 150, about 0.67; a rail at that scale gets a defocus of 0 when it is
        // cached.
        table.blurOffset = perspectiveScale(table.depths[2]);
        table.blurStrength = 3;
    }
}

void storyRules(DepthTable& table, std::string_view level, const DisplayProfile& profile) {
    // Comes first because bakeStoryLevel reads the depths.
    table.depths = storyDepths(level);
    table.canBackground = isAnyOf(level, {"Level0-b", "Villa0-a", "Villa0-e", "Villa0-f", "Level2-c"});
    frameStoryLevel(table, level);

    // Where the hero hops between rails, the focus has to follow her.
    if (isAnyOf(level, {"Level3-b", "Level3-d", "Level3-e", "Level3-f", "Level3-g", "Level3-h", "Level3-i", "Bonus3-b",
                        "Bonus3-e"})) {
        setBlur(table, Blur::live);
        table.backRes = 1;
        table.canBackground = true;
    } else {
        bakeStoryLevel(table, level, profile.constrained);
    }

    // The volcano looms larger world by world.
    const int world = std::max(levelWorld(level).value_or(1), 1);
    // Dividing by 2.0 keeps the halves: world 1 gives 1, world 2 gives 1.5 and world 4 gives 2.5.
    // Side folders never set this field.
    table.volcanoDist = (world - 1) / 2.0 + 1;
}

// A constrained device takes the 0.5 factors even if it is an Android one. With default settings,
// an unconstrained Android device ends at 0.7 for rail 0 and 0.5 * 0.8 = 0.4 for the others. The
// overlays' resolution is not scaled.
void reduceForDevice(DepthTable& table, const DisplayProfile& profile) {
    if (!profile.constrained && profile.device != "Android") return;
    table.foreRes *= profile.constrained ? 0.5 : 0.7;
    table.backRes *= profile.constrained ? 0.5 : 0.8;
    // Written even where the rules left it empty, so live blur cannot carry over from the level
    // before. Baked blur is left as it was.
    table.liveBlur = false;
}

// All rule functions share this signature so that they fit one table, which is why some ignore
// parameters.
struct FolderRules {
    std::string_view folder;
    void (*apply)(DepthTable&, std::string_view level, const DisplayProfile&);
};

// Folders are matched by their whole name, and one without a row here is treated as a story
// folder.
constexpr FolderRules kSideFolders[] = {
    {"World 1", world1Rules}, {"Arcade", arcadeRules}, {"Extra", extraRules},
    {"Golf", golfRules},      {"Custom", customRules}, {"Retro", retroRules},
};

}  // namespace

DepthTable getBackgroundZs(std::string_view level, std::string_view folder, const DisplayProfile& profile) {
    DepthTable table;
    // Must precede the rules, since several of them subtract from this value.
    table.zOffset = startingZOffset(level, folder, profile.device);
    const auto* side = std::ranges::find(kSideFolders, folder, &FolderRules::folder);
    const auto applyRules = side == std::end(kSideFolders) ? storyRules : side->apply;
    applyRules(table, level, profile);
    reduceForDevice(table, profile);
    return table;
}

}  // namespace inkstride
