/*
 * Brings the game up from its launch options, and answers two small questions: whether a level is
 * running, and what screen size a text names.
 */
#include "shell/launch.h"

#include <sstream>

#include "runtime/core/random.h"
#include "runtime/raster/bitmap.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kShortestSide = 100;
constexpr int kLongestSide = 8192;

}  // namespace

void launchGame(const LaunchOptions& options) {
    app().open(options.app);
    Bitmap::drawingEnabled = options.app.output != Output::None;
    seedRandom(options.seed);
    Main::extraLevelFolders = options.levelFolders;

    Main* shell = make<Main>(options.saveFolder.string());
    // Written once the shell is constructed, as Main::shared starts out null, and before
    // WaitForStageAfter takes start-up further.
    if (const auto& start = options.start) {
        Main::shared->data.set("debug",
                               Record{{"loadit", start->level}, {"doorit", start->door}, {"dirit", start->folder}});
    }
    app().stage().addChild(shell);
    shell->WaitForStageAfter();
}

bool isPlaying() {
    // One frame handler runs at a time, so the map or the warp, which install their own, make this
    // false.
    return Main::stageRoot && Main::stageRoot->isFrameHandler(&Main::MainEnterFrame60);
}

std::optional<PixelSize> parsePixelSize(const std::string& text) {
    PixelSize size;
    char separator = 0;
    std::istringstream stream(text);
    stream >> size.width >> separator >> size.height;
    const auto fits = [](int side) { return side >= kShortestSide && side <= kLongestSide; };
    // Reading the height must reach the end of the text: "1280x800" does, "1280x800px" leaves "px"
    // and is refused. "99x800" fails the range, whose ends are allowed.
    if (stream.fail() || !stream.eof() || separator != 'x' || !fits(size.width) || !fits(size.height)) return {};
    return size;
}

}  // namespace inkstride
