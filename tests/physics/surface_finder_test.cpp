#include <gtest/gtest.h>

#include "support/physics_world.h"

namespace inkstride {
namespace {

class SurfaceFinder : public testing::Test {
protected:
    SurfaceFinder() { world.addBox("ground", {-2000, 0, 4000, 200}); }

    PhysicsWorld world;
};

// Of a runner's 20 samples, 18 are solid with her centre 40 inside the ground, and 16 at 30.
TEST_F(SurfaceFinder, ABuriedBodyBacksOffUntilFewerThanSeventeenSamplesAreSolid) {
    collision* runner = world.addRunner(0, 40);
    EXPECT_TRUE(runner->getGroundRot(false, true));
    EXPECT_EQ(runner->y, 30);
    EXPECT_NEAR(runner->tempWallRot, 0.0456, 0.0001);
}

// A body that was running on the ground and is now shut in by another layer stops, is lifted clear and measures
// again; out in the open it finds nothing under it.
TEST_F(SurfaceFinder, ARunnerShutInIsStoppedAndLiftedOutOfTheOtherLayer) {
    world.addBox("platforms", {-500, -500, 1000, 520});
    collision* runner = world.addRunner(0, -25);
    runner->lastGround = "ground";
    runner->moveRL = runner->fakeRL = 12;
    EXPECT_FALSE(runner->getGroundRot(true, true));
    EXPECT_EQ(runner->y, -501);
    EXPECT_EQ(runner->moveRL + runner->fakeRL + runner->moveUD + runner->fakeUD, 0);
}

}  // namespace
}  // namespace inkstride
