// Any text is either refused with a PackageError, or gives clips that can be stepped, tested and drawn.
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto package = Package::fromText({reinterpret_cast<const char*>(data), size});
        exercise(*package->createRoot());
        for (const std::string& name : package->classNames()) exercise(*package->create(name));
    } catch (const PackageError&) {
    }
    destroyUnowned();
    return 0;
}
