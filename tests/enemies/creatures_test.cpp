#include "enemies/arena.h"

namespace inkstride {
namespace {

// A level whose floor runs 4000 deep.
class DeepFloor : public Arena {
protected:
    void SetUp() override {
        start("Level1", 0, "Custom");
        ticks(2);
    }
};

TEST_F(DeepFloor, ABlobIsRaisedOutOfTheGroundOnlyFromNearItsTop) {
    struct Row {
        double y, expectedY;
    };
    for (const Row& row : {Row{1500, -16}, Row{3000, 3000}}) {
        const Ref<Baddies> blob = put("Baddie1", 1400, row.y);
        EXPECT_NEAR(blob->y, row.expectedY, 1.01) << "placed at " << row.y;
    }
}

}  // namespace
}  // namespace inkstride
