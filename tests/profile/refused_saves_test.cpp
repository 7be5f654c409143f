#include <gmock/gmock.h>
#include <unistd.h>

#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/files.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

enum class Refusal { FullDisk, ReadOnlyFolder };

// Until it goes, the save folder takes no writes, as a full disk or a folder without write permission would.
class RefusedWrites {
public:
    RefusedWrites(Refusal refusal, const fs::path& folder) : folder_(folder) {
        if (refusal == Refusal::FullDisk) {
            // Every write to it fails for want of space.
            fs::create_symlink("/dev/full", folder_ / "TOVK.draft");
            return;
        }
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The super-user writes whatever the permissions say, so the test plays as nobody meanwhile.
        if (geteuid() == 0) droppedRoot_ = seteuid(65534) == 0;
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
    ~RefusedWrites() {
        if (droppedRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove(folder_ / "TOVK.draft");
    }

private:
    fs::path folder_;
    bool droppedRoot_ = false;
};

class RefusedSaves : public GameTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSaves, KeepTheLastGoodSaveWhilePlayGoesOnAndLandOnceTheFolderTakesWritesAgain) {
    writeSave(R"({"settings": {"squiggles": 5}})");
    start("Flat", 0, "Custom");
    const fs::path file = options.saveFolder / "TOVK.json";
    const std::string lastGood = contentOf(file);
    ASSERT_THAT(lastGood, HasSubstr("\"squiggles\": 5"));
    {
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
    EXPECT_EQ(saved.data.get("settings").record()->integer("squiggles"), 7);
}

INSTANTIATE_TEST_SUITE_P(Folders, RefusedSaves, testing::Values(Refusal::FullDisk, Refusal::ReadOnlyFolder),
                         [](const auto& refusal) {
                             return refusal.param == Refusal::FullDisk ? "FullDisk" : "ReadOnlyFolder";
                         });

}  // namespace
}  // namespace inkstride
