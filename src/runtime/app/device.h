#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// A kind of device that the program can present itself as.
struct DeviceProfile {
    std::string_view name;    // as given to --device
    std::string_view osName;  // the system's name, with the model where the system gives one
    PixelSize defaultSize;
    double diagonalInches = 0;
    bool isDesktop = false;
    bool hasTouchScreen = false;
};

// "PC" (first), "Android", "iPad", "iPhone" and "AppleTV".
std::span<const DeviceProfile> deviceProfiles();

// Null for an unknown name.
const DeviceProfile* findDeviceProfile(std::string_view name);

// The languages that the system's user reads, the best first, as two-letter codes such as "de".
std::vector<std::string> systemLanguages();

}  // namespace inkstride
