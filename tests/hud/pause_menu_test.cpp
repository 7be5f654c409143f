#include "hud/pause_menu.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <array>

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

}  // namespace
}  // namespace inkstride
