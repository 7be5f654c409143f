#include "hud/pause_menu.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "hud/pause_icon_cache.h"
#include "runtime/input/input.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class PauseMenuTest : public GameTest {
protected:
    static PauseMenu& menu() { return *PauseMenu::pausemenu; }

    static Point onMenu(double x, double y) { return menu().localToGlobal({x, y}); }
};

// The knob's travel follows the pointer along the slider, snaps at the ends of its range, and sets the volume.
TEST_F(PauseMenuTest, AVolumeKnobSnapsAndSetsTheCurve) {
    startOn("PC");
    press("Escape", 240);
    const Clip& slider = menu().part("volumeSlider");
    const Clip& knob = menu().part("volumeSlider/knob");
    EXPECT_NEAR(knob.y, -100.05, 0.005);

    const Point grip = knob.localToGlobal({0, 0});
    input().sendMouse(PointerPhase::Begin, grip.x, grip.y);
    struct Case {
        double travel, knobY, volume;
    };
    for (const auto& [travel, knobY, volume] : std::to_array<Case>({{96, -100, 0.9992},
                                                                    {104.9, -100, 0.9992},
                                                                    {4.9, 0, 0},
                                                                    {-30, 0, 0},
                                                                    {50, -50, 0.2926},
                                                                    {400, -150, 1.7063}})) {
        SCOPED_TRACE(travel);
        const Point at = onMenu(slider.x + travel, slider.y);
        input().sendMouse(PointerPhase::Move, at.x, at.y);
        EXPECT_NEAR(knob.y, knobY, 1e-9);
        EXPECT_NEAR(Main::localSettings.sfxVol, volume, 5e-5);
    }
    input().sendMouse(PointerPhase::End, grip.x, grip.y);
    const Point later = onMenu(slider.x + 50, slider.y);
    input().sendMouse(PointerPhase::Move, later.x, later.y);
    EXPECT_EQ(knob.y, -150);
}

// A press in a row's band drags the row, so only the rows, the knobs and the help may lie there.
TEST_F(PauseMenuTest, NoControlLiesInTheRowsBands) {
    startOn("PC");
    press("Escape", 240);
    for (const int layout : {1, 2, 3}) {
        menu().gotoFrame(layout);
        for (const Clip* child : menu().children()) {
            if (child->name.empty() || child->name == "customize" || child->name == "noHats" ||
                child->name == "confirm" || child->name == "tutorial" || !child->mouseEnabled) {
                continue;
            }
            SCOPED_TRACE(fmt::format("{} in layout {}", child->name, layout));
            const Rect box = child->boundsIn(menu());
            EXPECT_TRUE(box.bottom() <= 100 || box.y >= 260) << box.y << ".." << box.bottom();
        }
    }
}

// Icons slide in one after another, and a row too short to scroll rests at offset 0.
TEST_F(PauseMenuTest, IconsArriveInTurnAndAShortRowRestsAtItsStart) {
    writeSave(R"({"settings": {"hasHatsString": "y", "hatN": 1}})");
    startOn("PC");
    press("Escape");
    std::map<double, std::vector<double>> delaysByRow;
    for (const Clip* child : menu().children()) {
        const auto* icon = dynamic_cast<const PauseIconCache*>(child);
        if (icon && child->parent() == &menu()) delaysByRow[icon->y].push_back(icon->downtime);
    }
    // The key's frames have already counted every waiting icon down by the same amount.
    ASSERT_EQ(delaysByRow[140].size(), 2U);
    const double elapsed = 2 - delaysByRow[140][1];
    const std::map<double, std::vector<double>> expected = {{140, {0, 2}}, {220, {4, 6, 8, 10}}};
    for (const auto& [rowY, delays] : expected) {
        ASSERT_EQ(delaysByRow[rowY].size(), delays.size()) << rowY;
        for (std::size_t i = 1; i < delays.size(); ++i) EXPECT_NEAR(delaysByRow[rowY][i], delays[i] - elapsed, 1e-9);
    }

    frames(240);
    std::vector<double> hats;
    for (const Clip* child : menu().children()) {
        if (child->name == "customize" && child->y == 140) hats.push_back(std::round(child->x));
    }
    EXPECT_EQ(hats, (std::vector<double>{72, 136}));
}

// Only a press on an entry's button picks its language; any press closes the list. The menu is redrawn in the new
// language without the note that stands in for a missing hats row.
TEST_F(PauseMenuTest, TheLanguageListTakesThePressedButtonsLanguage) {
    startOn("PC");
    Main::localSettings.hasHatsString = "y";
    press("Escape", 240);
    struct Case {
        std::string_view path;
        std::string_view language;
    };
    for (const auto& [path, language] : std::to_array<Case>(
             {{"German/button", "German"}, {"Russian", "German"}, {"", "German"}, {"Russian/button", "Russian"}})) {
        SCOPED_TRACE(path);
        menu().clickLanguage();
        ASSERT_EQ(Main::pauseStatus, "Language");
        Clip& list = *menu().myLanguageSelector;
        menu().selectLanguage(path.empty() ? &list : &list.part(path));
        EXPECT_EQ(Main::localSettings.language, language);
        EXPECT_EQ(Main::pauseStatus, "Menu");
        EXPECT_EQ(menu().myLanguageSelector, nullptr);
        EXPECT_EQ(menu().part("language").text(), language);
        EXPECT_FALSE(menu().part("noHats").visible);
    }
}

}  // namespace
}  // namespace inkstride
