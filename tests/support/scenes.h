#pragma once

#include <string>

#include "runtime/display/clip.h"
#include "runtime/package/package.h"

namespace inkstride {

// A package of these elements, which start on line 2 of its file.
inline std::shared_ptr<Package> packageOf(const std::string& elements) {
    return Package::fromText("<svg xmlns='http://www.w3.org/2000/svg'>\n" + elements + "</svg>");
}

inline Clip& sceneOf(const std::string& elements) {
    return *packageOf(elements)->createRoot();
}

}  // namespace inkstride
