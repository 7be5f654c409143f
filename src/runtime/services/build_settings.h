#pragma once

#include <string>

namespace inkstride {

struct PublisherSettings {
    std::string gameId;
    std::string apiKey;

    // For the attribution service.
    std::string environment = "production";
    std::string appToken;
    std::string installToken;
    std::string saleToken;
    std::string sessionToken;
};

// Local network play.
struct PeerSettings {
    std::string serviceAddress;  // host:port of the introduction service
    std::string developerKey;
};

// Ids, keys and addresses, given by whoever publishes a build (cmake/Settings.cmake) and empty by default.
struct BuildSettings {
    PublisherSettings publisher;
    std::string studioSite;
    std::string publisherSite;
    std::string portalSite;  // the home page behind the web portal edition's button
    PeerSettings peers;
};

const BuildSettings& buildSettings();

}  // namespace inkstride
