/*
 * Checks small static helpers of Main: the clamp on plain numbers, and the pop effects and session
 * counters inside a running level.
 */
#include "gpu/gpu_effect.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

TEST(ShellUtilities, LimitVarCapsOnlyTheSize) {
    // The limit works on both sides of zero: -35 becomes -20, while -20 and 12 stay as they are.
    for (const auto& [value, limited] : {std::pair{-35.0, -20.0}, {12, 12}, {20, 20}, {20.5, 20}, {-20, -20}}) {
        EXPECT_EQ(Main::limitVar(value, 20), limited) << value;
    }
}

TEST_F(GameTest, APopBurstsMidwayOnTheFirstOnesRail) {
    start("Yard", 0, "Custom");
    struct Thing {
        double x, y;
        int onRail;
    };
    // The odd sums make the midpoint 200.5, 300.5, and the effects are expected at the whole
    // numbers 200, 300.
    const Thing first{101, 200, 1};
    const Thing second{300, 401, 0};
    // Effects the level has already made would upset the count and the indexes below.
    GpuEffect::clearAllEffects();
    Main::popBetween(&first, &second);

    ASSERT_EQ(GpuEffect::effectsArray.size(), 2U);
    for (const auto& [effect, kind, scale] : {std::tuple{GpuEffect::effectsArray[0].get(), "flashEffect", 5.0},
                                              {GpuEffect::effectsArray[1].get(), "popEffect", 1.0}}) {
        EXPECT_EQ(effect->ItIs, kind);
        EXPECT_EQ(effect->scaleX, scale);
        EXPECT_EQ(effect->onRail, 1);
        EXPECT_EQ(effect->x, 200);
        EXPECT_EQ(effect->y, 300);
    }
    EXPECT_GE(GpuEffect::effectsArray[1]->rotation, 0);
    EXPECT_LT(GpuEffect::effectsArray[1]->rotation, 3);

    Main::baddiesSession = 4;
    Main::rockonsSession = 2;
    Main::sendSessions();
    EXPECT_EQ(Main::baddiesSession + Main::squigglesSession + Main::rockonsSession, 0U);
}

}  // namespace
}  // namespace inkstride
