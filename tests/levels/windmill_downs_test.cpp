#include "physics/a_plat.h"
#include "player/char.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

using WindmillDowns = GameTest;

// The drifting cloud over the kicker holds her still, so that it carries her through the standing puff, and lets her go
// over the bank, where she lands and may move again. Held still, she cannot jump: the squiggles on the way lie at her
// height.
TEST_F(WindmillDowns, TheDriftingCloudCarriesHerThroughThePuffToTheBank) {
    start("Level1-b");
    Char& she = hero();
    she.x = 4090;
    she.y = -960;
    she.moveRL = she.moveUD = 0;
    aPlat::resetplatSides(she.x, she.y, &she);
    const auto before = Char::Squiggles;
    ASSERT_TRUE(until([&] { return she.aPlatOn != nullptr; }, 120));

    ASSERT_TRUE(until([&] { return she.x > 4700; }, 600)) << she.x;
    EXPECT_TRUE(she.Still);
    ASSERT_TRUE(until([&] { return she.aPlatOn == nullptr && she.onGround && !she.Still; }, 600))
        << she.x << " " << she.y << " " << she.Status << " " << she.lastGround;
    EXPECT_GT(she.x, 4950);
    EXPECT_LT(she.y, -850);
    EXPECT_EQ(Char::Squiggles - before, 5);
}

}  // namespace
}  // namespace inkstride
