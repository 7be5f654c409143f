#pragma once

#include <memory>

#include "runtime/package/document.h"

namespace inkstride::svg {

// Turns a <symbol>, or a file's outermost element, into what clips are made from. Throws PackageError.
std::shared_ptr<const Symbol> compile(const Element& element);

}  // namespace inkstride::svg
