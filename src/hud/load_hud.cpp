#include "hud/load_hud.h"

#include "hud/root_hud.h"
#include "shell/main.h"

namespace inkstride {

loadHUD::loadHUD() : Clip("loadHUD") {
    place(2.0 * Main::originalStageX, 2.0 * Main::originalStageY);
}

// Its art is laid out about the middle of an 800 x 500 view that sits in the bottom right corner.
void loadHUD::place(double screenWidth, double screenHeight) {
    x = screenWidth - Main::kViewWidth / 2.0 * Main::overRatio - rootHUD::HUD->screenBorder;
    y = screenHeight - Main::kViewHeight / 2.0 * Main::overRatio;
    setScale(Main::overRatio);
}

}  // namespace inkstride
