/*
 * Checks that records stored as cloud files come back unchanged, that unusable names and damaged
 * contents give no record, and that the load menu's save slots agree with those files. The tests
 * run in a started game, because the settings, progress and slots they use are statics of Main.
 * StoreExtAdapter's file functions work without an object, while session tickets are asked of an
 * instance and answered as frames go by. A slot is shown from the cloud's copy if there is one,
 * and otherwise from the local record, which is copied to the cloud on the way.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "hud/load_menu.h"
#include "profile/records.h"
#include "profile/store_ext_adapter.h"
#include "runtime/core/log.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

class CloudFiles : public GameTest {
protected:
    void SetUp() override { start("Flat", 0, "Custom"); }
    // The files lie under the test's own save folder, so they can be inspected and damaged
    // directly.
    fs::path cloud() const { return options.saveFolder / "cloud"; }
};

TEST_F(CloudFiles, AProfileComesBackAsItWasStored) {
    Main::localSettings.hatN = 3;
    Main::localSettings.hasHatsString = "nny";
    Main::localSettings.language = "French";
    Main::localSettings.sfxVol = 0.25;
    // The records are taken before anything is stored and serve as the values to compare with
    // after the adapter has been reset.
    const Record settings = Main::localSettings.toRecord();
    const Record progress = Main::world4Progress.toRecord();
    const Record scores{{"Races0_Race", 31.5}, {"maxCombo", 12}};

    StoreExtAdapter::saveFileToCloud("settings1", settings);
    StoreExtAdapter::saveFileToCloud("world4Progress1", progress);
    StoreExtAdapter::saveFileToCloud("scores1", scores);
    StoreExtAdapter::killIt();  // nothing is kept but the files

    EXPECT_TRUE(fs::is_regular_file(cloud() / "settings1.txt"));
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("settings1"), settings);
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("world4Progress1"), progress);
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("scores1"), scores);
    // Equal records do not yet show that the settings accept them. An empty list here means that
    // no stored value was turned down.
    RejectedKeys rejected;
    EXPECT_EQ(Settings::from(*StoreExtAdapter::cloudFileToSave("settings1"), rejected).hasHatsString, "nny");
    EXPECT_TRUE(rejected.empty());

    StoreExtAdapter::fileDelete("scores1");
    EXPECT_FALSE(StoreExtAdapter::cloudFileExists("scores1"));
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("scores1"), std::nullopt);
    // Existing and holding a record are separate questions: this file is there, but reading it
    // gives nothing.
    std::ofstream(cloud() / "scores2.txt").flush();
    EXPECT_TRUE(StoreExtAdapter::cloudFileExists("scores2"));
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("scores2"), std::nullopt) << "an empty file is no record";
    // The list is never closed, so parsing fails. The caller gets no record and the log names the
    // file.
    std::ofstream(cloud() / "scores0.txt") << "[1, 2";
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("scores0"), std::nullopt);
    EXPECT_THAT(loggedErrors(), testing::Contains(testing::HasSubstr("scores0.txt")));
}

TEST_F(CloudFiles, ANameThatIsAPathReachesNoFile) {
    // This is the place that "../secret" with .txt added would lead to from the cloud folder. Its
    // content is a valid record, so reaching it would show as a result and deleting it would show
    // below.
    std::ofstream(options.saveFolder / "secret.txt") << R"({"kept": true})";
    // Saving, looking up, reading and deleting must all refuse these names: paths in several
    // forms, an empty name, and names with a space or a backslash.
    for (const char* name : {"../secret", "sub/settings0", "/tmp/settings0", "..", "", "set tings0", "a\\b"}) {
        StoreExtAdapter::saveFileToCloud(name, Record{{"hatN", 9}});
        EXPECT_FALSE(StoreExtAdapter::cloudFileExists(name)) << name;
        EXPECT_EQ(StoreExtAdapter::cloudFileToSave(name), std::nullopt) << name;
        StoreExtAdapter::fileDelete(name);
    }
    EXPECT_TRUE(fs::is_regular_file(options.saveFolder / "secret.txt"));
    EXPECT_FALSE(fs::exists(options.saveFolder / "sub"));
    // Iterating throws if the folder is missing, so this also needs the cloud folder to exist,
    // with nothing in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(cloud()), fs::directory_iterator()), 0);
}

TEST_F(CloudFiles, TheStoreGivesTheLanguageAndOnlyTheTicketAskedForLast) {
    EXPECT_EQ(languageFromStore("portuguese"), "Portuguese");
    EXPECT_EQ(languageFromStore("klingon"), std::nullopt);

    StoreExtAdapter adapter;
    EXPECT_TRUE(adapter.ready());
    std::vector<std::vector<std::uint8_t>> handedOn;
    // Both requests are made before a frame runs, so the second replaces the first and one ticket
    // is handed on, not two.
    adapter.requestSessionTicket([&](const auto& ticket) { handedOn.push_back(ticket); });
    adapter.requestSessionTicket([&](const auto& ticket) { handedOn.push_back(ticket); });
    EXPECT_TRUE(handedOn.empty()) << "tickets come between frames";
    frames(2);
    ASSERT_EQ(handedOn.size(), 1u) << "the answer to the first request is for another one";
    EXPECT_FALSE(handedOn.front().empty());
}

TEST_F(CloudFiles, ASaveSlotTellsWhereItsPlayerGotToAndCopiesALocalSlotToTheCloud) {
    // Menus0-a counts as a new file with door 1 but as the House with door 0. Each y is one item
    // owned, so "yny" gives 2 hats. Patterns are added to the pants: "yy" and "nyn" make 2 + 1 =
    // 3.
    const struct {
        std::optional<Record> settings;
        std::string shown;
    } cases[] = {
        {std::nullopt, "\n- New File -"},
        {Record{{"loadit", "Menus0-a"}, {"doorit", 1}}, "\n- New File -"},
        {Record{{"loadit", "Menus0-a"}, {"doorit", 0}, {"hasHatsString", "yny"}}, "House \nHats: 2\nPants: 0"},
        {Record{{"loadit", "Villa0-b"}, {"hasPantsString", "yy"}, {"hasPatternsString", "nyn"}},
         "Bathtub Tower \nHats: 0\nPants: 3"},
    };
    for (const auto& [settings, shown] : cases) EXPECT_EQ(Main::describeSaveSlot(settings), shown);

    const Record local{{"loadit", "Villa0-b"}, {"doorit", 2}, {"hasHatsString", "y"}};
    Main::shared->data.set("settings2", local);
    Main::shared->data.set("world4Progress2", Record{{"cutieLeftWindow", true}});
    Ref<LoadMenu> menu = make<LoadMenu>([] {});
    // Slot 2 has no cloud file yet, so it is described from the local record. Setting it up also
    // writes both of its records to the cloud.
    Main::setupSaveSlot(menu->part("slot2"), 2);
    EXPECT_EQ(menu->part("slot2/output").text(), "Bathtub Tower \nHats: 1\nPants: 0");
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("settings2"), local);
    EXPECT_TRUE(StoreExtAdapter::cloudFileExists("world4Progress2"));

    StoreExtAdapter::saveFileToCloud("settings2", Record{{"loadit", "Menus0-a"}, {"doorit", 1}});
    Main::setupSaveSlot(menu->part("slot2"), 2);
    EXPECT_EQ(menu->part("slot2/output").text(), "\n- New File -") << "the cloud's copy wins";

    // deleteSaveSlot is given just a number, so the menu has to be installed here for its text to
    // change at once. killLoadMenu takes it away again at the end.
    Main::myLoadMenu = menu;
    StoreExtAdapter::saveFileToCloud("settings1", local);
    Main::setupSaveSlot(menu->part("slot1"), 1);
    ASSERT_EQ(menu->part("slot1/output").text(), "Bathtub Tower \nHats: 1\nPants: 0");
    Main::deleteSaveSlot(1);
    // Deleting a slot overwrites it with the records of a new game and does not remove its files,
    // so scores1 exists afterwards although this test never stored it.
    EXPECT_EQ(StoreExtAdapter::cloudFileToSave("settings1")->get("loadit").text(), "Menus0-a");
    EXPECT_TRUE(StoreExtAdapter::cloudFileExists("scores1"));
    EXPECT_EQ(menu->part("slot1/output").text(), "\n- New File -") << "the emptied slot says so at once";
    Main::killLoadMenu();
}

}  // namespace
}  // namespace inkstride
