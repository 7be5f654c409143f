// Any text is either refused with a PackageError, or gives clips that can be stepped, tested and drawn. Read as a
// level, it is refused with a LevelError or gives a layout whose rails and bounds the camera can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "levels/level_package.h"
#include "runtime/display/clip.h"
#include "runtime/package/package.h"
#include "runtime/raster/bitmap.h"

using namespace inkstride;

namespace {

void exercise(Clip& clip) {
    Bitmap picture(48, 32);
    for (const int frame : {clip.totalFrames(), 2}) {
        clip.gotoFrame(frame);
        clip.hitTestPoint(10, 10);
        clip.pick({10, 10});
        picture.draw(clip, Matrix::scaling(0.1, 0.1));
    }
}

// As the loader does once the package has been read.
void readAsLevel(const Clip& outermost) {
    LevelLayout layout;
    try {
        layout = readLevelLayout(outermost, {});
    } catch (const LevelError&) {
        return;
    }
    for (const double depth : layout.table.depths) {
        if (!std::isfinite(perspectiveScale(depth)) || perspectiveScale(depth) <= 0) std::abort();
    }
    if (const std::optional<Rect> bounds = layout.bounds) {
        if (!std::isfinite(bounds->x) || !std::isfinite(bounds->y) || !std::isfinite(bounds->right()) ||
            !std::isfinite(bounds->bottom())) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto package = Package::fromText({reinterpret_cast<const char*>(data), size});
        Clip& root = *package->createRoot();
        readAsLevel(root);
        exercise(root);
        for (const std::string& name : package->classNames()) exercise(*package->create(name));
    } catch (const PackageError&) {
    }
    destroyUnowned();
    return 0;
}
