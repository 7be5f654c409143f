/*
 * Plays a short game against a save folder that refuses writes, once for each kind of refusal, and
 * compares the save file's text before, during and after. The inner block's guard sets how long
 * the refusal lasts, so the good save must be read before it and the final save made after it.
 */
#include <gmock/gmock.h>

#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/files.h"
#include "support/game_test.h"
#include "support/refused_writes.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class RefusedSaves : public GameTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSaves, KeepTheLastGoodSaveWhilePlayGoesOnAndLandOnceTheFolderTakesWritesAgain) {
    writeSave(R"({"settings": {"squiggles": 5}})");
    start("Flat", 0, "Custom");
    const fs::path file = options.saveFolder / "TOVK.json";
    const std::string lastGood = contentOf(file);
    ASSERT_THAT(lastGood, HasSubstr("\"squiggles\": 5"));
    {
        // Ends with this block, which is what lets the last save reach the folder.
        const RefusedWrites refused(GetParam(), options.saveFolder);
        Main::saveProgress("catIsDown", true);
        hero().squiggleGet(2);
        Main::saveSettings();
        EXPECT_THAT(loggedErrors(), Contains(HasSubstr("cannot save")));
        EXPECT_EQ(contentOf(file), lastGood);

        const double startX = hero().x;
        down("Right");
        ticks(60);
        up("Right");
        EXPECT_GT(hero().x, startX + 100) << "play goes on";
        EXPECT_EQ(contentOf(file), lastGood);
    }

    Main::saveSettings();
    const Store saved(options.saveFolder, "TOVK");
    EXPECT_TRUE(saved.data.get("world4Progress").record()->flag("catIsDown"));
    // 5 from the first save plus the 2 gained while writes were refused: the hero's count lived on
    // in memory.
    EXPECT_EQ(saved.data.get("settings").record()->integer("squiggles"), 7);
}

INSTANTIATE_TEST_SUITE_P(Folders, RefusedSaves, testing::Values(Refusal::FullDisk, Refusal::ReadOnlyFolder),
                         [](const auto& refusal) { return nameOf(refusal.param); });

}  // namespace
}  // namespace inkstride
