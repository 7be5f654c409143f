/*
 * Checks how a save is read, repaired, migrated and written back, and how rewards, best times and
 * streaks are recorded. Most tests write a save as JSON, launch the game until Main is ready, and
 * then look at the statics of Main and Char or read the file again from disk. The save must be
 * written before the launch, and changes must be saved before the disk is read. Where the game
 * discards damaged records, the tests also expect a copy of the old file beside the new one and a
 * log entry naming it.
 */
#include <gmock/gmock.h>

#include "player/char.h"
#include "profile/achievements.h"
#include "profile/records.h"
#include "runtime/core/log.h"
#include "runtime/services/publisher_services.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

class Profile : public GameTest {
protected:
    // Up to where the records are loaded and the first level is asked for.
    void load(std::string_view json = "{}") {
        // Returns as soon as the status is Ready, so tests look at the level asked for in
        // Main::LoadIt and not at one being played.
        writeSave(json);
        launch();
        ASSERT_TRUE(until([] { return Main::pauseStatus == "Ready"; }));
    }
    // A new Store reads the file again, so this shows what was written and not what Main holds in
    // memory. The record is returned as a copy because the Store ends with the call. A key that is
    // missing or holds something else gives an empty record.
    Record onDisk(std::string_view key) const {
        const Store store(options.saveFolder, "TOVK");
        return store.data.get(key).record() ? *store.data.get(key).record() : Record();
    }
    // Gives an absent Value while nothing has been reported under the name, which lets a test tell
    // a streak still running from one that has ended.
    static Value lastStat(std::string_view name) {
        const Record* stat = Achievements::services()->stats().get(name).record();
        return stat ? stat->get("last") : Value();
    }
};

TEST_F(Profile, SurvivesQuittingAndARestart) {
    // A fatal failure inside the helper returns only from the helper. This macro stops the test as
    // well, so that the restart is not judged after a broken first session.
    ASSERT_NO_FATAL_FAILURE(playAndQuit([this] {
        start("Flat", 0, "Custom");
        Main::saveProgress("catIsDown", true);
        Main::saveLevelProgress("Yard", 2, "Custom");
        Main::localSettings.language = "German";  // none of these is flushed when it changes
        Main::localSettings.oneHanded = true;
        Main::localSettings.sfxVol = 0.25;
        Main::localSettings.musicVol = 1.5;
        // Hats are numbered from 1 and positions in the string from 0, so hat 3 is position 2. The
        // hat has to be owned, or it would be taken off at the next start.
        markItemOwned(Main::localSettings.hasHatsString, 3 - 1);  // hats are worn from the first one owned
        Main::localSettings.hatN = 3;
        Main::localSettings.pantsN = 2;
        hero().squiggleGet(7);
    }));

    launch();
    // The first session started in Flat, but saveLevelProgress moved the resume point to door 2 of
    // Yard.
    ASSERT_TRUE(untilIn("Yard"));
    EXPECT_EQ(Main::DoorLoaded, 2);
    EXPECT_TRUE(Main::world4Progress.catIsDown);
    EXPECT_EQ(Main::localSettings.language, "German");
    EXPECT_TRUE(Main::localSettings.oneHanded);
    EXPECT_DOUBLE_EQ(Main::localSettings.sfxVol, 0.25);
    EXPECT_DOUBLE_EQ(Main::localSettings.musicVol, 1.5);
    EXPECT_EQ(Main::localSettings.hatN, 3);
    EXPECT_EQ(Main::localSettings.pantsN, 2);
    EXPECT_EQ(Char::Squiggles, 7);
}

TEST_F(Profile, AFirstStartGetsEveryDefault) {
    load();
    EXPECT_EQ(Main::localSettings.loadit, "Menus0-a") << "the opening of a new game is its first resume point";
    EXPECT_FALSE(Char::hasPen || Char::hasShoot || Char::hasZip);
    Main::saveSettings();

    const Record settings = onDisk("settings");
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings.entries()) keys.push_back(key);
    // ElementsAre fixes the exact keys and their order, so adding, renaming or moving a stored
    // setting means changing this list. oneHanded is not in it, because it is not written until it
    // has been set.
    EXPECT_THAT(keys, testing::ElementsAre("gamerId", "W1RProgress", "W1RContProg", "squiggles", "lives", "pantsN",
                                           "hatN", "patternN", "colorN", "sfxVol", "musicVol", "language", "fullscreen",
                                           "hasPantsString", "hasHatsString", "hasPatternsString", "hasPen", "hasShoot",
                                           "hasZip", "updatedNumber", "loadit", "doorit", "dirit"));
    EXPECT_EQ(settings.text("gamerId"), "Local");
    EXPECT_EQ(settings.integer("updatedNumber"), 1);

    const Record progress = onDisk("world4Progress");
    // The count covers the keys not named below: a progress field added or dropped changes it.
    EXPECT_EQ(progress.entries().size(), 38U);
    for (const char* key : {"defeatBoss1", "messageOutline", "messageUpgradeAgain"}) EXPECT_TRUE(progress.flag(key));
    for (const char* key : {"defeatBoss2", "cutieLeftWindow", "beatGame"}) EXPECT_FALSE(progress.flag(key, true));
    const Record scores = onDisk("scores");
    EXPECT_TRUE(scores.entries().empty());
}

TEST_F(Profile, ClosingDuringStartUpLeavesItAlone) {
    writeSave(R"({"settings": {"squiggles": 99}})");
    // There is no wait for Ready here. The game is closed before its records are loaded, and the
    // defaults it holds at that point must not be written over the save.
    launch();
    app().quit();
    app().close();
    EXPECT_EQ(onDisk("settings").integer("squiggles"), 99);
}

TEST_F(Profile, KeepsUnknownKeysAndConsumesTheDebugRecord) {
    // The debug record overrides the saved resume point for this start: Yard replaces Flat, and
    // door -4 becomes 0. It is gone after the next save, while unknown keys and whole unknown
    // records are written back. Lives of -1 fall back to 3.
    load(R"({"settings": {"future": [1, 2], "loadit": "Flat", "lives": -1}, "other": {"a": 1},
             "world4Progress": {"cutieLeftWindow": true, "newFlag": true},
             "debug": {"loadit": "Yard", "doorit": -4, "dirit": "Custom"}})");
    EXPECT_EQ(Main::LoadIt, "Yard");
    EXPECT_EQ(Main::DoorIt, 0);
    Main::saveSettings();

    const Record settings = onDisk("settings");
    EXPECT_EQ(settings.get("future"), Value(ValueList{1, 2}));
    EXPECT_EQ(settings.text("gamerId"), "Local");
    EXPECT_EQ(settings.integer("lives"), 3);
    EXPECT_FALSE(settings.has("oneHanded"));
    EXPECT_TRUE(onDisk("world4Progress").flag("newFlag"));
    EXPECT_TRUE(onDisk("other").has("a"));
    EXPECT_FALSE(onDisk("debug").has("loadit"));
}

TEST_F(Profile, HostileValuesTakeTheirDefaultsAndTheFileIsKept) {
    // Values are judged one by one, so the 12 squiggles survive beside the bad ones. The resume
    // point is the exception: its door and folder would do, but the unusable level discards all
    // three and World 4 is opened. A volume of 1e99 becomes 1, and hat -7 becomes 0.
    load(R"({"settings": {"loadit": "../../x", "doorit": 3, "dirit": "Custom", "language": "../Klingon",
                          "lives": "many", "sfxVol": 1e99, "musicVol": 1.7, "hatN": -7, "squiggles": 12},
             "world4Progress": 5, "scores": {"Races1_Time": "fast"}, "controllers": []})");
    EXPECT_EQ(Main::DirIt, "World 4");
    EXPECT_EQ(Main::localSettings.loadit, "Menus0-a") << "a new game instead of the unusable resume point";
    EXPECT_EQ(Main::localSettings.language, "English");
    EXPECT_EQ(Main::localSettings.lives, 3);
    EXPECT_EQ(Main::localSettings.sfxVol, 1);
    EXPECT_EQ(Main::localSettings.musicVol, 1.7);  // the slider reaches past 1
    EXPECT_EQ(Main::localSettings.hatN, 0);
    EXPECT_EQ(Main::localSettings.squiggles, 12);
    EXPECT_FALSE(Main::localScores.has("Races1_Time"));

    // AllOf inside Contains asks for one message that names both the key and the kept copy, not
    // two messages with one each.
    EXPECT_THAT(loggedErrors(), Contains(AllOf(HasSubstr("loadit"), HasSubstr("TOVK.damaged-1.json"))));
    EXPECT_TRUE(exists(options.saveFolder / "TOVK.damaged-1.json"));
}

TEST_F(Profile, ControllerLayoutsOfTheWrongKindAreKeptAside) {
    load(R"({"controllers": "Pad 1", "settings": {"squiggles": 3}})");
    EXPECT_THAT(loggedErrors(), Contains(AllOf(HasSubstr("controller"), HasSubstr("TOVK.damaged-1.json"))));
    // The wrong value is replaced by a record, so code that reads the layouts afterwards finds the
    // kind it expects. The settings in the same file are kept.
    EXPECT_TRUE(Main::shared->data.get("controllers").record());
    EXPECT_EQ(Main::localSettings.squiggles, 3);
}

TEST_F(Profile, StoryProgressWithoutItsMarkerStartsAfreshAndTheFileIsKept) {
    // Without cutieLeftWindow the whole progress record is refused, including values that are
    // usable by themselves, such as the 200.
    load(R"({"world4Progress": {"canMapAround": true, "healthLevel": 200}})");
    EXPECT_EQ(Main::world4Progress.healthLevel, 0);
    EXPECT_FALSE(Main::world4Progress.canMapAround);
    EXPECT_THAT(loggedErrors(), Contains(AllOf(HasSubstr("cutieLeftWindow"), HasSubstr("TOVK.damaged-1.json"))));

    // Saving rewrites the main file with the fresh progress. The old value must still be readable
    // afterwards from the copy, which opens as a Store under its own name.
    Main::saveProgress("catIsDown", true);
    const Store kept(options.saveFolder, "TOVK.damaged-1");
    const Record* progress = kept.data.get("world4Progress").record();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->integer("healthLevel"), 200);
}

TEST_F(Profile, AnOldOneIsMigrated) {
    // The marker is present, so the record is accepted. The two flags checked below are missing
    // from it and are filled in by the migration, and updatedNumber records that it has been done.
    load(R"({"world4Progress": {"cutieLeftWindow": true, "canMapAround": true, "volcanoUnlocked": true}})");
    EXPECT_TRUE(Main::world4Progress.freePirateShip);
    EXPECT_TRUE(Main::world4Progress.defeatBoss2);
    EXPECT_EQ(Main::localSettings.updatedNumber, 1);
}

TEST_F(Profile, AnUnfinishedAirshipFlightIsResumed) {
    load(R"({"settings": {"loadit": "Flat", "dirit": "Custom"}})");
    Main::world4Progress.freePirateShip = true;
    // load has already run this step once with the ship not freed, so it is called again after the
    // flag is set. The resume point in Flat then gives way to the flight level.
    Main::fillUndefined();
    EXPECT_EQ(Main::LoadIt, "Level3-a");
    EXPECT_EQ(Main::DirIt, "World 4");
    EXPECT_TRUE(Char::hasShoot);
}

TEST_F(Profile, ClothesThatAreNotOwnedComeOff) {
    // Hat 2 is the y in "ny" and stays on. Pants 5 and pattern 2 lie past the end of their
    // strings, which counts as not owned, so they fall back to 0, as does colour 5.
    load(R"({"settings": {"hatN": 2, "hasHatsString": "ny", "pantsN": 5, "hasPantsString": "ny", "patternN": 2,
                          "hasPatternsString": "y", "colorN": 5}})");
    const Settings& worn = Main::localSettings;
    EXPECT_EQ((std::array{worn.hatN, worn.pantsN, worn.patternN, worn.colorN}), (std::array{2, 0, 0, 0}));
}

TEST_F(Profile, ASignedInMemberLoadsItTooAndAPageCannotNameAPath) {
    load(R"({"settings": {"squiggles": 12, "hasHatsString": "ny", "hatN": 2}})");
    // The opening's resume point would take the place of the page's level.
    Main::localSettings.loadit.reset();
    Main::localSettings.doorit.reset();
    Main::localSettings.dirit.reset();
    // The local records are handed to the member between this call and finishLocalToNetwork. The
    // settings are then emptied, so the 12 squiggles found after loading must come from what was
    // handed over.
    Main::localToNetwork("Ada");
    Main::localSettings.hasHatsString = "y";
    Main::finishLocalToNetwork();
    Main::localSettings = {};

    Main::LoadIt = "Flat";
    // A level name with path parts is ignored, and the Flat set just before stays. The proper name
    // further down replaces both the level and the door.
    Main::pageAddress = "https://example.org/?level=../../up";
    Main::loadGameBlockA();
    EXPECT_EQ(Main::LoadIt, "Flat");
    EXPECT_TRUE(Main::isOnline);
    EXPECT_EQ(Main::localSettings.squiggles, 12);
    // Ownership is joined position by position: "ny" from the save and "y" set during the move
    // give "yy", so neither side loses a hat.
    EXPECT_EQ(Main::localSettings.hasHatsString, "yy");

    Main::pageAddress = "https://example.org/?level=Level2-c&door=3";
    Main::loadGameBlockA();
    EXPECT_EQ(Main::LoadIt, "Level2-c");
    EXPECT_EQ(Main::DoorIt, 3);
}

TEST_F(Profile, ThePagesOwnEditionsChooseTheirLevelsAndWorlds) {
    load();
    // A resume point would take the place of the page's level.
    Main::localSettings.loadit.reset();
    Main::localSettings.doorit.reset();
    Main::localSettings.dirit.reset();
    Main::saveSettings();
    // The same address means different things to different editions. Without a level, W4 opens
    // Trans1 and remix opens Menus0, and a bare 3 in remix becomes Level3.
    const struct {
        const char* address;
        const char* edition;
        const char* level;
        const char* folder;
    } cases[] = {
        {"https://example.org/?level=sx", "W4", "Arena0", "World 4"},
        {"https://example.org/?level=qx", "W4", "Trans1", "World 4"},
        {"https://example.org/", "W4", "Trans1", "World 4"},
        {"https://example.org/?level=3", "remix", "Level3", "Custom"},
        {"https://example.org/", "remix", "Menus0", "World 1"},
    };
    for (const auto& [address, edition, level, folder] : cases) {
        SCOPED_TRACE(address + std::string(" ") + edition);
        // Reset in each pass, so that a world folder in the result was chosen by this load and not
        // left by the one before.
        Main::DirIt = "Custom";
        Main::pageAddress = address;
        Main::pageParameters = Record{{"loadFrom", edition}};
        Main::loadGameBlockA();
        EXPECT_EQ(Main::LoadIt, level);
        EXPECT_EQ(Main::DirIt, folder);
    }
    // pageParameters is a static of Main and would otherwise outlast this test.
    Main::pageParameters = {};
}

TEST_F(Profile, RewardsAreLookedUpAndReportedByWorld) {
    // The string has a y at places 7 and 10, so the tenth hat, the reward of Bonus2-h, counts as
    // owned.
    load(R"({"settings": {"hasHatsString": "nnnnnnynny"}})");
    EXPECT_EQ(Main::getRewardType("Bonus2-h"), "Hat");
    EXPECT_EQ(Main::getRewardNumber("Bonus2-h"), 10);
    EXPECT_TRUE(Main::hasReward("Bonus2-h"));
    for (const char* level : {"Bonus2-c", "Bonus3-d", "Bonus5-a", "Level1-a"}) EXPECT_FALSE(Main::hasReward(level));
    EXPECT_EQ(Main::challengesOf("Level0-a").size(), 7U);
    EXPECT_EQ(Main::challengesOf("Villa0-b").size(), 0U);

    Main::LevelLoaded = "Bonus2-h";
    Main::challengeAchievements();
    // The statistics have a store of their own, named stats. They are flushed before a second
    // Store reads that file.
    Main::flushSaveData();
    EXPECT_EQ(Store(options.saveFolder, "stats").data.get("challengesPirate").record()->integer("last"), 2);
}

TEST_F(Profile, OnlyABetterTimeIsKept) {
    load();
    // The level and the status name are joined into the key under which the time is kept, here
    // Races1_Time.
    Main::LevelLoaded = "Races1";
    Main::StatusName = "Time";
    int calls = 0;
    // 12.5 is the first time and is kept, 13.1 is slower, 0 does not count as a time, and 12.4
    // beats the 12.5. The callback runs in all four cases, whether or not the time is kept.
    for (const auto& [seconds, best] : {std::pair{12.5, 12.5}, {13.1, 12.5}, {0, 12.5}, {12.4, 12.4}}) {
        Main::updateTime(seconds, [&] { ++calls; });
        EXPECT_EQ(onDisk("scores").number("Races1_Time"), best);
    }
    EXPECT_EQ(calls, 4);
}

TEST_F(Profile, AStreakUnlocksOnceAtItsTarget) {
    load();
    // The unlock is seen through the debug output on stderr, so that has to be on before the
    // capture starts.
    showDebugOutput(true);
    testing::internal::CaptureStderr();
    // Six stomps go one past the target of 5, which would show a second unlock. The two deaths
    // pass Untouchable's target of 1, and still its name must not appear.
    for (int stomp = 0; stomp < 6; ++stomp) Achievements::track("Floor_Is_Lava", 150, 5, true);
    for (int death = 0; death < 2; ++death) Achievements::track("Untouchable", -1, 1, true);
    const std::string said = testing::internal::GetCapturedStderr();
    showDebugOutput(false);

    // Equal first and last positions mean one mention, but they are also equal when the name is
    // missing altogether. The next check rules that out.
    EXPECT_EQ(said.find("Floor_Is_Lava"), said.rfind("Floor_Is_Lava"));
    EXPECT_THAT(said, HasSubstr("Floor_Is_Lava"));
    EXPECT_THAT(said, testing::Not(HasSubstr("Untouchable")));
    Achievements::clearTracked("Floor_Is_Lava");
    // The count goes on after the unlock, so the streak reports 6 and not its target.
    EXPECT_EQ(lastStat("stompCombo"), Value(6));
}

TEST_F(Profile, AStreakReportsItsCountWhenItEnds) {
    load();
    // Each call of counter is one step of the time that the streaks' limits are measured in.
    const auto wait = [](int count) {
        for (; count > 0; --count) Achievements::counter();
    };
    // Events fall at steps 0, 100 and 200. Super_Slider passes true, so each event renews its
    // limit of 120 and the gaps of 100 never end it. Inkinator does not renew: its 150 run from
    // the first event and end with 2 counted, and the event at 200 begins a new streak.
    for (int event = 0; event < 3; ++event) {
        Achievements::track("Super_Slider", 120, 4, true);
        Achievements::track("Inkinator", 150, 10);
        Achievements::track("Untouchable", -1, 20, true);
        wait(100);
    }
    EXPECT_EQ(lastStat("theInkinator"), Value(2));
    // The loop has already waited 100 steps since the last slide. 19 more make 119, still inside
    // the limit, and the one after that reaches 120 and reports all 3.
    wait(19);
    EXPECT_TRUE(lastStat("slideBaddies").isAbsent());
    wait(1);
    EXPECT_EQ(lastStat("slideBaddies"), Value(3));

    // A limit of -1 does not run out: after 320 steps nothing has been reported, and clearing the
    // streak is what reports its 3 events.
    EXPECT_TRUE(lastStat("inklingsUntouched").isAbsent());
    Achievements::clearTracked("Untouchable");
    EXPECT_EQ(lastStat("inklingsUntouched"), Value(3));
}

}  // namespace
}  // namespace inkstride
