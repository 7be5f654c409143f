#include <fmt/core.h>

#include <stdexcept>

#include "inkpack/inkpack.h"
#include "runtime/core/log.h"
#include "runtime/display/symbol.h"
#include "runtime/package/package.h"
#include "runtime/raster/bitmap.h"

namespace inkstride::inkpack {

// The picture fills the square edge to edge, on a clear ground, as a desktop wants an application's icon.
int icon(const IconOptions& options) {
    const std::shared_ptr<Package> package = Package::read(options.file, homeOf(options.file));
    Clip* root = package->createRoot();
    const Rect bounds = root->localBounds();
    if (bounds.empty()) throw std::runtime_error(fmt::format("{}: there is nothing to draw", options.file));
    const double scale = options.size / std::max(bounds.width, bounds.height);
    const Matrix fitted = Matrix::translation(-bounds.x, -bounds.y).then(Matrix::scaling(scale, scale));
    Bitmap picture(options.size, options.size);
    picture.draw(*root, fitted);
    if (!picture.savePng(options.output)) throw std::runtime_error(fmt::format("cannot write {}", options.output));
    return loggedErrors().empty() ? 0 : 1;
}

}  // namespace inkstride::inkpack
