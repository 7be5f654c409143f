/*
 * Hands out the build's publisher, site and peer settings, whose values come from macros fixed at
 * compile time.
 */
#include "runtime/services/build_settings.h"

namespace inkstride {

const BuildSettings& buildSettings() {
    // Made once, on the first call, even with several threads; the reference lasts until exit. The
    // environment is not set here and keeps its default.
    static const BuildSettings settings = {
        .publisher = {.gameId = INKSTRIDE_GAME_ID,
                      .apiKey = INKSTRIDE_API_KEY,
                      .appToken = INKSTRIDE_APP_TOKEN,
                      .installToken = INKSTRIDE_INSTALL_TOKEN,
                      .saleToken = INKSTRIDE_SALE_TOKEN,
                      .sessionToken = INKSTRIDE_SESSION_TOKEN},
        .studioSite = INKSTRIDE_STUDIO_SITE,
        .publisherSite = INKSTRIDE_PUBLISHER_SITE,
        .portalSite = INKSTRIDE_PORTAL_SITE,
        .peers = {.serviceAddress = INKSTRIDE_PEER_SERVICE, .developerKey = INKSTRIDE_PEER_KEY},
    };
    return settings;
}

}  // namespace inkstride
