// A graphics context that the system takes away, as a driver reset or a phone sent to the background does.

#include "player/char.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class LostContext : public GameTest {};

TEST_F(LostContext, TheNextFrameShowsTheSamePictureAndPlayGoesOn) {
    options.app.output = Output::Screenshots;
    options.app.size = PixelSize{640, 400};
    start("Level1-b", 0, "World 4");
    ticks(30);
    const Ref<Bitmap> before = app().screenshot();

    app().disposeGraphicsContext();
    const Bitmap& after = *app().screenshot();
    ASSERT_EQ(std::pair(after.width(), after.height()), std::pair(before->width(), before->height()));
    int differing = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) differing += after.pixelAt(x, y) != before->pixelAt(x, y);
    }
    EXPECT_EQ(differing, 0);

    const double startX = hero().x;
    down("Right");
    ticks(60);
    EXPECT_GT(hero().x, startX + 100);
    app().disposeGraphicsContext();
    ticks(30);
    EXPECT_TRUE(isPlaying());
    EXPECT_NE(app().screenshot(), nullptr);
}

}  // namespace
}  // namespace inkstride
