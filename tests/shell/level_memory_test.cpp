// What the process holds as it goes from level to level: the first round through the shipped levels fills what is
// meant to last, and after it memory should hardly grow.

#include <fmt/format.h>

#include <fstream>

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
#ifdef __SANITIZE_ADDRESS__
constexpr int kChanges = 70;
constexpr double kMostGrowthMb = 1e9;
#else
constexpr int kChanges = 200;
constexpr double kMostGrowthMb = 10;
#endif

class LevelMemory : public GameTest {
protected:
    // Loads the shipped levels one after another, round after round, from their own folders, and tells how much the
    // memory held grew after the first round.
    double growthAfterTheFirstRound(Output output) {
        const std::vector<inkpack::LevelFile> levels = inkpack::shippedLevels();
        options.levelFolders.clear();
        options.app.output = output;
        start(levels.front().name, 0, levels.front().folder);
        const auto changeTo = [](const inkpack::LevelFile& level) {
            Main::DirIt = level.folder;
            Main::FadeItOut(level.name);
            if (!untilIn(level.name)) throw std::runtime_error(level.folder + "/" + level.name + " never began");
        };
        Memory afterFirstRound;
        for (int change = 1; change <= kChanges; ++change) {
            changeTo(levels[change % levels.size()]);
            if (change == static_cast<int>(levels.size())) afterFirstRound = memoryNow();
        }
        // Levels differ in what they hold, so the memory is compared in the level that ended the first round.
        if (kChanges % levels.size() != 0) changeTo(levels.front());
        const Memory atEnd = memoryNow();
        fmt::print(
            "{} level changes over {} levels, in MB: after the first round {:.1f} (peak {:.1f}), at the end "
            "{:.1f} (peak {:.1f})\n",
            kChanges, levels.size(), afterFirstRound.residentMb, afterFirstRound.peakMb, atEnd.residentMb,
            atEnd.peakMb);
        return atEnd.residentMb - afterFirstRound.residentMb;
    }
};

TEST_F(LevelMemory, ChangesOfLevelAddLittleAfterTheFirstRound) {
    EXPECT_LT(growthAfterTheFirstRound(Output::None), kMostGrowthMb);
}

// The same with the levels' pictures drawn and handed to the GPU, as in a window, where the drawing threads leave the
// most behind. Under the sanitizers it would take many minutes to tell nothing.
TEST_F(LevelMemory, DrawnChangesOfLevelAddLittleAfterTheFirstRound) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers keep what is freed";
#endif
    EXPECT_LT(growthAfterTheFirstRound(Output::Screenshots), kMostGrowthMb);
}

}  // namespace
}  // namespace inkstride
