/*
 * Checks web addresses and hands those that pass to the desktop through SDL, but only in a run
 * with a window.
 */
#include "runtime/app/links.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/app/application.h"
#include "runtime/core/log.h"

namespace inkstride {

bool isWebLink(std::string_view url) {
    // Bytes above 127 fail whether `char` is signed or not: they are either negative or greater
    // than '~'.
    const auto printable = [](char letter) { return letter > ' ' && letter <= '~'; };
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) {
            return std::isalnum(static_cast<unsigned char>(url[scheme.size()])) && std::ranges::all_of(url, printable);
        }
    }
    return false;
}

bool openLink(std::string_view url) {
    if (!isWebLink(url)) {
        logError("not a web link: {}", url);
        return false;
    }
    logDebug("open {}", url);
    // SDL hands the address to the desktop's opener as one argument.
    if (app().output() != Output::Window || SDL_OpenURL(std::string(url).c_str()) == 0) return true;
    logError("cannot open {}: {}", url, SDL_GetError());
    return false;
}

}  // namespace inkstride
