#pragma once

#include <string_view>

namespace inkstride {

// True for an http or https address with a host and nothing but printable ASCII in it.
bool isWebLink(std::string_view url);

// Opens a web link in the user's browser; no shell sees it. Anything else is logged and refused. A run without a
// window only logs the link.
bool openLink(std::string_view url);

}  // namespace inkstride
