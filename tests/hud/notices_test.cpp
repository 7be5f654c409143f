/*
 * Provokes failures in saving, in reading a save and in loading a level, and checks the message
 * cards that tell the player. A test prepares the files or the refusal, starts play, and collects
 * card texts while ticks pass. Expected texts come from the same text tables the game uses, with
 * the blanks filled in, so the language and the named file or folder are checked together. The
 * last test checks instead where the cards come to rest on various screens.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "hud/notices.h"
#include "hud/popup_message.h"
#include "hud/root_hud.h"
#include "runtime/package/texts.h"
#include "support/refused_writes.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class Notices : public GameOnTestLevels {
protected:
    // The texts of the message cards that come up within that many ticks of play.
    static std::vector<std::string> cardsShown(int within = 300) {
        std::vector<Ref<popupMessage>> seen;  // kept, so that no new card can take the place of one gone
        std::vector<std::string> texts;
        for (int tick = 0; tick < within; ++tick) {
            ticks(1);
            for (const Ref<popupMessage>& card : popupMessage::popupsArray) {
                // Cards are told apart by object and not by text, so the same message shown twice
                // would be listed twice.
                if (std::ranges::find(seen, card) != seen.end()) continue;
                seen.push_back(card);
                texts.push_back(card->part("smoke").text());
            }
        }
        return texts;
    }

    // The player's setting and the text tables each hold the language, so both are changed
    // together.
    static void speak(std::string_view language) {
        Main::localSettings.language = std::string(language);
        texts::setLanguage(language);
    }

    // Builds the expected text by replacing the first marker: the blank "folder" stands for
    // "{folder}" in the table. If the marker is missing, find returns npos and replace throws,
    // which fails the test.
    static std::string text(std::string_view key, std::string_view language, std::string_view blank,
                            const std::string& value) {
        std::string text = texts::get(key, language);
        const std::string marker = "{" + std::string(blank) + "}";
        return text.replace(text.find(marker), marker.size(), value);
    }
};

class SaveRefused : public Notices, public testing::WithParamInterface<Refusal> {
protected:
    std::string_view cause() const {
        return GetParam() == Refusal::FullDisk ? "notice.diskFull" : "notice.folderReadOnly";
    }
};

// Each failure is told once, however many flushes fail; once saving works again, the next one is told anew.
TEST_P(SaveRefused, IsToldOnceEachTimeInThePlayersLanguageNamingTheFolderOfTheLastSave) {
    writeSave(R"({"settings": {"squiggles": 5}})");
    play();
    const std::string folder = options.saveFolder.string();
    // The second round does more than change the language: its cards appear only if the save that
    // worked at the end of the first round made the failure worth telling again.
    for (const std::string_view language : {"English", "Russian"}) {
        speak(language);
        {
            // Writes are refused only while this object lives, so the save after the block
            // succeeds.
            const RefusedWrites refused(GetParam(), options.saveFolder);
            // Changes a setting so that there is something new to save. Two failing flushes
            // follow, yet only one pair of cards may appear.
            ++Main::localSettings.squiggles;
            Main::saveSettings();
            Main::saveSettings();
            EXPECT_THAT(cardsShown(), ElementsAre(texts::get(cause(), language),
                                                  text("notice.lastSaveKept", language, "folder", folder)));
            ++Main::localSettings.squiggles;
            Main::saveSettings();
            EXPECT_THAT(cardsShown(), IsEmpty()) << "told once";
        }
        Main::saveSettings();
        EXPECT_THAT(cardsShown(), IsEmpty()) << "a flush that works says nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveRefused, testing::Values(Refusal::FullDisk, Refusal::ReadOnlyFolder),
                         [](const auto& refusal) { return nameOf(refusal.param); });

TEST_F(Notices, AFirstSaveThatCannotBeWrittenSaysThatNothingIsSavedYet) {
    options.saveFolder /= "not a folder";
    // A plain file now occupies the path of the save folder, so no save can be written beneath it.
    std::ofstream(options.saveFolder) << "in the way";
    play();
    EXPECT_THAT(cardsShown(), ElementsAre(texts::get("notice.cannotSave"),
                                          text("notice.nothingSaved", "English", "folder", options.saveFolder)));
}

// A lost save took her language with it, so the system's is used; the game itself starts anew, in English.
class SaveLost : public Notices, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SaveLost, IsToldInTheSystemsLanguageNamingTheFileSetAside) {
    const auto [system, language] = GetParam();
    ASSERT_EQ(setenv("LANG", system, 1), 0);
    // LANGUAGE is cleared so that a value from the surrounding environment cannot sway the choice
    // made from LANG. Both are set before play starts.
    ASSERT_EQ(unsetenv("LANGUAGE"), 0);
    // The closing braces are missing, which makes the save unreadable. The Russian named in it
    // must not be used, and squiggles falls back to 0 instead of 4.
    writeSave(R"({"settings": {"language": "Russian", "squiggles": 4)");
    play();
    EXPECT_EQ(Main::localSettings.squiggles, 0);
    const fs::path aside = options.saveFolder / "TOVK.damaged-1.json";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_THAT(cardsShown(), ElementsAre(texts::get("notice.saveLost", language),
                                          text("notice.damagedKept", language, "file", aside)));
}

// A region and encoding after the language code are ignored, and a language without texts, such as
// "tlh", falls back to English.
INSTANTIATE_TEST_SUITE_P(Languages, SaveLost,
                         testing::Values(std::pair{"de", "German"}, std::pair{"pt_BR.UTF-8", "Portuguese"},
                                         std::pair{"tlh", "English"}),
                         [](const auto& language) { return std::string(language.param.second); });

TEST_F(Notices, ADamagedSaveWithASoundBackupIsNotToldOf) {
    std::ofstream(options.saveFolder / "TOVK.backup.json") << R"({"settings": {"squiggles": 4}})";
    // The save itself is broken, but the backup holds 4 squiggles. Nothing is lost, so nothing is
    // told.
    writeSave("{");
    play();
    EXPECT_EQ(Main::localSettings.squiggles, 4);
    EXPECT_THAT(cardsShown(), IsEmpty());
}

TEST_F(Notices, ARefusedLevelIsToldOnceInThePlayersLanguageAtTheHub) {
    // A refused level sends the player to the hub, so the hub level has to exist.
    write(kStoryFolder, kHubLevel);
    play();
    writeFile("Custom", "Broken", "<svg><g></svg>");
    goTo("Custom", "Broken");
    EXPECT_EQ(Main::LevelLoaded, kHubLevel);
    EXPECT_THAT(cardsShown(), ElementsAre(text("notice.levelRefused", "English", "level", "Custom/Broken"),
                                          "Broken.svg:1: malformed XML: Start-end tags mismatch"));
    goTo("Custom", "Broken");
    EXPECT_THAT(cardsShown(), IsEmpty()) << "told once";

    speak("Italian");
    // A different level is told of even though an earlier refusal was already reported. Only the
    // start of the second card is compared, leaving the wording of the cause open.
    goTo("Custom", "Missing");
    EXPECT_EQ(Main::LevelLoaded, kHubLevel);
    EXPECT_THAT(cardsShown(), ElementsAre(text("notice.levelRefused", "Italian", "level", "Custom/Missing"),
                                          testing::StartsWith("Missing.svg: ")));
}

struct Screen {
    const char* device;
    PixelSize size;
};

class NoticeLayout : public Notices, public testing::WithParamInterface<Screen> {};

// A notice's cards come to rest inside the view and off the counters, bars and touch buttons, whatever the screen.
TEST_P(NoticeLayout, RestsInsideTheViewAndClearOfTheHUD) {
    // Device and size have to be in place before play builds the display.
    options.app.device = findDeviceProfile(GetParam().device);
    options.app.size = GetParam().size;
    play();
    ticks(60);
    // Calls the notice directly with a long folder name, so that the card has much text to fit in.
    notices::saveFailed(std::make_error_code(std::errc::no_space_on_device),
                        "/home/somebody/.local/share/Inkstride/with a long name", true);
    // Gives the cards time to reach their resting place before they are measured.
    ticks(75);
    ASSERT_EQ(popupMessage::popupsArray.size(), 2U);

    const Rect view = {0, 0, 2.0 * Main::relativeStageX, 2.0 * Main::relativeStageY};
    for (const Ref<popupMessage>& card : popupMessage::popupsArray) {
        const Rect place = card->bounds();
        // The union with the view equals the view only if the card lies wholly inside it.
        EXPECT_EQ(place.united(view), view) << card->part("smoke").text();
        for (const Ref<Clip>& piece : rootHUD::HUD->children()) {
            // The cards are children of the HUD too and would otherwise be found to overlap
            // themselves; hidden pieces cannot be covered.
            if (piece->className() == "popupMessage" || !piece->visible) continue;
            EXPECT_FALSE(place.intersects(piece->visibleBounds())) << piece->name << " " << piece->className();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticeLayout,
                         testing::Values(Screen{"PC", {1280, 800}}, Screen{"PC", {1920, 1080}},
                                         Screen{"PC", {1024, 768}}, Screen{"Android", {1280, 720}},
                                         Screen{"Android", {2400, 1080}}, Screen{"iPhone", {1334, 750}},
                                         Screen{"iPad", {1024, 768}}),
                         [](const auto& screen) {
                             return fmt::format("{}{}x{}", screen.param.device, screen.param.size.width,
                                                screen.param.size.height);
                         });

}  // namespace
}  // namespace inkstride
