// What the process holds as it goes from level to level: the first round through a set of the shipped levels fills
// what is meant to last, and after it memory should hardly grow.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <ostream>

#include "inkpack/inkpack.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

struct Memory {
    double residentMb = 0;
    double peakMb = 0;
};

Memory memoryNow() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        double* field = line.starts_with("VmRSS:")   ? &memory.residentMb
                        : line.starts_with("VmHWM:") ? &memory.peakMb
                                                     : nullptr;
        if (field) *field = std::stod(line.substr(line.find(':') + 1)) / 1024;
    }
    return memory;
}

// The sanitizers hold on to freed memory for a while, so there only their own reports count, over fewer changes.
// Elsewhere memory may grow a little whatever the number of changes, and a little more with each change.
#ifdef __SANITIZE_ADDRESS__
constexpr int kLeastChangesAfterTheFirstRound = 10;
constexpr double kMostGrowthMb = 1e9;
#else
constexpr int kLeastChangesAfterTheFirstRound = 30;
constexpr double kMostGrowthMb = 2;
#endif
constexpr double kMostGrowthPerChangeMb = 0.06;

// So that each test stays short as worlds grow, a world's levels are gone through in sets of this many at most.
constexpr std::size_t kMostLevelsInASet = 10;

struct LevelSet {
    std::string name;
    std::vector<inkpack::LevelFile> levels;
};

void PrintTo(const LevelSet& set, std::ostream* out) {
    *out << set.name;
}

// The levels of each folder in sets of a few, by the folder's place under Levels ("World 4/Level1"), and one more
// set that crosses from world to world by the first level of each, since what a world keeps for its own levels is
// let go only when another world begins.
std::vector<LevelSet> levelSets() {
    std::map<std::string, std::vector<inkpack::LevelFile>> folders;
    for (const inkpack::LevelFile& level : inkpack::shippedLevels()) {
        const std::filesystem::path folder = level.file.parent_path().filename();
        folders[folder == level.folder ? level.folder : level.folder + "/" + folder.string()].push_back(level);
    }
    std::vector<LevelSet> sets;
    LevelSet across{"Across the worlds", {}};
    for (const auto& [folder, levels] : folders) {
        across.levels.push_back(levels.front());
        const std::size_t count = (levels.size() + kMostLevelsInASet - 1) / kMostLevelsInASet;
        for (std::size_t set = 0; set < count; ++set) {
            const auto from = levels.begin() + set * levels.size() / count;
            const auto to = levels.begin() + (set + 1) * levels.size() / count;
            sets.push_back({count == 1 ? folder : fmt::format("{} {}", folder, set + 1), {from, to}});
        }
    }
    sets.push_back(across);
    return sets;
}

std::string testNameOf(const testing::TestParamInfo<LevelSet>& info) {
    std::string name;
    for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class LevelMemory : public GameTest, public testing::WithParamInterface<LevelSet> {
protected:
    // Loads the set's levels one after another, round after round, from their own folders, and tells whether the
    // memory held grew more after the first round than it may.
    testing::AssertionResult addsLittleAfterTheFirstRound(Output output) {
        const std::vector<inkpack::LevelFile>& levels = GetParam().levels;
        const int firstRound = static_cast<int>(levels.size());
        const int changes = firstRound + std::max(firstRound, kLeastChangesAfterTheFirstRound);
        options.levelFolders.clear();
        options.app.output = output;
        start(levels.front().name, 0, levels.front().folder);
        const auto changeTo = [](const inkpack::LevelFile& level) {
            Main::DirIt = level.folder;
            Main::FadeItOut(level.name);
            if (!untilIn(level.name)) throw std::runtime_error(level.folder + "/" + level.name + " never began");
        };
        Memory afterFirstRound;
        for (int change = 1; change <= changes; ++change) {
            changeTo(levels[change % levels.size()]);
            if (change == firstRound) afterFirstRound = memoryNow();
        }
        // Levels differ in what they hold, so the memory is compared in the level that ended the first round.
        if (changes % levels.size() != 0) changeTo(levels.front());
        const Memory atEnd = memoryNow();
        const std::string figures = fmt::format(
            "{} level changes over {} levels, in MB: after the first round {:.1f} (peak {:.1f}), at the end "
            "{:.1f} (peak {:.1f})",
            changes, levels.size(), afterFirstRound.residentMb, afterFirstRound.peakMb, atEnd.residentMb, atEnd.peakMb);
        fmt::print("{}\n", figures);
        const double most = kMostGrowthMb + kMostGrowthPerChangeMb * (changes - firstRound);
        if (atEnd.residentMb - afterFirstRound.residentMb < most) return testing::AssertionSuccess();
        return testing::AssertionFailure() << figures << ": it may grow by " << most << " at most";
    }
};

INSTANTIATE_TEST_SUITE_P(Shipped, LevelMemory, testing::ValuesIn(levelSets()), testNameOf);

TEST_P(LevelMemory, ChangesOfLevelAddLittleAfterTheFirstRound) {
    EXPECT_TRUE(addsLittleAfterTheFirstRound(Output::None));
}

// The same with the levels' pictures drawn and handed to the GPU, as in a window, where the drawing threads leave the
// most behind. Under the sanitizers it would take many minutes to tell nothing.
TEST_P(LevelMemory, DrawnChangesOfLevelAddLittleAfterTheFirstRound) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers keep what is freed";
#endif
    EXPECT_TRUE(addsLittleAfterTheFirstRound(Output::Screenshots));
}

}  // namespace
}  // namespace inkstride
