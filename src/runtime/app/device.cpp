/*
 * Holds the fixed table of devices that the program can present itself as, and asks SDL for the
 * user's languages. The table lives as long as the program, so callers may keep the pointers and
 * spans they get.
 */
#include "runtime/app/device.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace inkstride {
namespace {

// The game takes any system named "Linux" for a phone, so a desktop goes by a name of its own.
constexpr auto kProfiles = std::to_array<DeviceProfile>({
    {.name = "PC", .osName = "Desktop", .defaultSize = {1280, 800}, .diagonalInches = 15, .isDesktop = true},
    {.name = "Android", .osName = "Linux", .defaultSize = {1280, 720}, .diagonalInches = 6, .hasTouchScreen = true},
    {.name = "iPad",
     .osName = "iOS iPad7,5",
     .defaultSize = {1024, 768},
     .diagonalInches = 9.7,
     .hasTouchScreen = true},
    {.name = "iPhone",
     .osName = "iOS iPhone10,1",
     .defaultSize = {1334, 750},
     .diagonalInches = 4.7,
     .hasTouchScreen = true},
    {.name = "AppleTV", .osName = "tvOS", .defaultSize = {1280, 720}, .diagonalInches = 40},
});

}  // namespace

std::span<const DeviceProfile> deviceProfiles() {
    return kProfiles;
}

// The match is exact and minds upper and lower case: "pc" finds nothing.
const DeviceProfile* findDeviceProfile(std::string_view name) {
    const auto* found = std::ranges::find(kProfiles, name, &DeviceProfile::name);
    return found == kProfiles.end() ? nullptr : found;
}

std::vector<std::string> systemLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The array ends with an entry whose language is null, and the array itself is null on
    // failure, which gives an empty list. Countries are dropped, so en_US and en_GB yield "en"
    // twice.
    for (const SDL_Locale* locale = locales; locale && locale->language; ++locale) {
        languages.emplace_back(locale->language);
    }
    SDL_free(locales);
    return languages;
}

}  // namespace inkstride
