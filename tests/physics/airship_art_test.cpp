// The airship's art sets the pace of its fight, so its frames and labels must fall where the fight reads them.
#include "gpu/ship_interact.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class AirshipArt : public GameOnTestLevels {};

TEST_F(AirshipArt, FramesAndLabelsFallWhereTheFightReadsThem) {
    play({});
    const Ref<shipInteract> ship = make<shipInteract>();
    ship->gotoFrame(2);
    const Clip& pod = ship->part("ink0");
    EXPECT_GT(pod.totalFrames(), 31) << "a burst pod still sounds on frame 31";

    ship->gotoFrame(3);
    const Clip& figure = ship->part("ink0");
    const int b = figure.frameOfLabel("b");
    EXPECT_LT(68, b) << "the last cue before the spawning is on frame 68";
    EXPECT_LE(b, 75);
    EXPECT_LT(75, figure.frameOfLabel("d"));
    EXPECT_LT(figure.frameOfLabel("d"), figure.frameOfLabel("e"));
    EXPECT_LT(figure.frameOfLabel("e"), figure.frameOfLabel("f"));
    EXPECT_LT(figure.frameOfLabel("f"), figure.frameOfLabel("g"));
    EXPECT_GE(figure.totalFrames() - figure.frameOfLabel("g"), 100) << "the figures melt while the stab runs";
    EXPECT_GT(ship->part("ink1").frameOfLabel("c"), 48);

    const Ref<Clip> stab = make<Clip>("CharPenUpgradeStab");
    EXPECT_GT(stab->totalFrames(), 185) << "the ship leaves once the stab is past frame 185";
}

}  // namespace
}  // namespace inkstride
