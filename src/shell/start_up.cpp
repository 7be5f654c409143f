// Start-up is a chain in which each step is started by an event, a timer or a callback:
// the constructor, WaitForStageAfter, StartMain, LoadGpu, StartAfterGpu, and then the first level's load.

#include <algorithm>
#include <array>

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/load_hud.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "objects/fades.h"
#include "objects/story/text_bubbles.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/app/application.h"
#include "runtime/app/timer.h"
#include "runtime/core/paths.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "runtime/store/store.h"
#include "shell/input_handlers.h"
#include "shell/main.h"
#include "shell/view.h"

namespace inkstride {
namespace {

constexpr double kSplashLeadMs = 10;  // lets the splash show before the GPU's slow start
constexpr double kTextRetryMs = 1000;
constexpr double kQuitDelayMs = 100;
constexpr int kBackdropExtraWidth = 90;
constexpr double kBackdropBlur = 5;
constexpr std::uint32_t kOpaqueBlack = 0xff000000;

struct DeviceRule {
    std::string_view inSystemName;
    std::string_view deviceID;
    bool touch;
};

// The first match wins.
constexpr auto kDeviceRules = std::to_array<DeviceRule>({
    {"iPad", "iPad", true},
    {"iPhone", "iPhone", true},
    {"tvOS", "AppleTV", false},
    {"Linux", "Android", true},
    {"", "PC", false},
});

std::unique_ptr<Store> saveStore;

void tellDevice() {
    const DeviceRule& rule = *std::ranges::find_if(kDeviceRules, [](const DeviceRule& candidate) {
        return app().osName().find(candidate.inSystemName) != std::string_view::npos;
    });
    Main::deviceID = rule.deviceID;
    Main::isTouchScreen = Char::isTouchScreen = rootHUD::isTouchScreen = rule.touch;
}

// A desktop keeps the bare 800 x 500 view until the screen scale is first applied.
void setupDevice() {
    const bool mobile = Main::deviceID != "PC";
    Main::stageRoot->addChild(make<rootHUD>());
    rootHUD::HUD->isReallyMobile = mobile;
    Main::member = Main::memberDisplay = "Local";

    if (mobile) app().setFullScreen(true);
    const PixelSize screen = mobile ? app().fullScreenSize() : PixelSize{Main::kViewWidth, Main::kViewHeight};
    fitViewTo(screen.width, screen.height);
}

void buildBackdrops() {
    GpuBackgrounds::addStaticBack(*drawStaticBackdrop());

    GpuBackgrounds::addVolcano();
    stretchBackdrops();
}

void listenToDevice() {
    Main* shell = Main::stageRoot;
    if (!Main::isTouchScreen) {
        Main::listenForMouseDown(true);
        listenForMouseUp();
    }
    if (Main::deviceID == "Android") {
        app().deactivated.add("onMinimize", [shell] { shell->onMinimize(); });
        app().activated.add("onResume", [shell] { shell->onResume(); });
    }
    if (!rootHUD::HUD->isReallyMobile) app().resized.add("onFullscreen", [shell] { shell->onFullscreen(); });
}

// The splash doubles as the first fade-in, except for the levels that open from white or from black.
void chooseFirstFade() {
    if (Main::fadeInClass() != "FadeIn") Main::dropFade();
    Main::showFade(Main::FadeClip ? Main::FadeClip.get() : Main::makeFadeIn());
}

void postTextSetup() {
    Main::loadGameBlock4();
    Sounds::startLoadSounds();
}

void tryTextSetup() {
    if (!textBubbles::setupTextBubble()) {
        delayCall(kTextRetryMs, tryTextSetup);
        return;
    }
    postTextSetup();
}

void saveBeforeLeaving() {
    if (PauseMenu::pausemenu && PauseMenu::pausemenu->visible) PauseMenu::pausemenu->settings();
    Main::flushSaveData();
}

}  // namespace

// Only the top left 800 x 500 of it ever shows, stretched over the screen.
Bitmap* drawStaticBackdrop() {
    const int side = std::max(2 * Main::originalStageX, Main::kViewWidth);
    auto* picture = make<Bitmap>(side + kBackdropExtraWidth, side, kOpaqueBlack);
    picture->draw(*library().create("staticBackgroundClip"));
    picture->blur(picture->rect(), kBackdropBlur, kBackdropBlur);
    return picture;
}

Main::Main(const std::string& saveFolder) {
    saveStore = std::make_unique<Store>(saveFolder, "TOVK");
    shared = saveStore.get();
    const Value& controllers = shared->data.get("controllers");
    if (!controllers.record()) {
        if (!controllers.isAbsent()) shared->keepCopyAside("ignoring the unusable controller layouts");
        shared->data.set("controllers", Record());
    }

    stageRoot = this;
    fauxContainer = make<Clip>();
    tellDevice();
    listenForControllers();
    listenForBackKey();
    app().enterFrame.add("frameHandler", [this] { run(frameHandler_); });
    app().closing.add("saveBeforeLeaving", saveBeforeLeaving);
}

void Main::WaitForStageAfter() {
    Achievements::startMurv();
}

void Main::StartMain() {
    if (std::exchange(startAllTheThings_, true)) return;
    setupDevice();
    if (!shared->data.has("forceuncompressed")) shared->data.set("forceuncompressed", false);
    LoadGpu();
}

void Main::LoadGpu() {
    const PixelSize screen = app().fullScreenSize();
    showFade(make<FadeIn>(isTallScreen(screen.width, screen.height) ? "FadeInSplashPad" : "FadeInSplashPhone"));
    // The GPU's start moves it to the screen centre; a desktop's screen scale is applied only later.
    FadeClip->moveTo(kViewWidth / 2.0, kViewHeight / 2.0);
    delayCall(kSplashLeadMs, GpuBackgrounds::startGpu);
}

void Main::StartAfterGpu() {
    collision::relativeStageY = relativeStageY;
    GpuBackgrounds::onResize();
    buildBackdrops();
    listenToDevice();

    onSite = "Local";
    loadGameBlockA();
    whereAt = (paths::content() / "").string();

    chooseFirstFade();
    myLoadHUD = make<loadHUD>();
    addChild(myLoadHUD);
    tryTextSetup();
    listenForDebugKeys();
}

void Main::closeHandler() {
    saveBeforeLeaving();
    delayCall(kQuitDelayMs, [] { app().quit(); });
    showFade(make<FadeIn>());
}

}  // namespace inkstride
