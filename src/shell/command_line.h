#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "shell/launch.h"

// What the command lines of the game and of playtest have in common. Only their main files include this: it is
// slow to compile.
namespace inkstride {

inline constexpr int kExitBadUsage = 2;

inline void addLaunchOptions(CLI::App& commandLine, LaunchOptions& options, const std::string& defaultSaveFolder) {
    std::vector<std::string> devices;
    for (const DeviceProfile& device : deviceProfiles()) devices.emplace_back(device.name);

    const auto setDevice = [&options](const std::string& name) { options.app.device = findDeviceProfile(name); };
    const auto setSize = [&options](const std::string& size) {
        options.app.size = parsePixelSize(size);
        if (!options.app.size) throw CLI::ValidationError("--size", size + " is not a screen size such as 1280x800");
    };

    commandLine.add_option_function<std::string>("--device", setDevice, "Run as this kind of device (default: PC)")
        ->check(CLI::IsMember(devices));
    commandLine.add_option_function<std::string>("--size", setSize, "Size of the screen in pixels")->type_name("WxH");
    commandLine.add_option("--save-dir", options.saveFolder, "Folder of the save (default: " + defaultSaveFolder + ")")
        ->type_name("DIR");
    commandLine.add_option("--levels", options.levelFolders, "A Levels folder searched before the shipped one")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false);
}

// The exit code when the program is to end here, after --help or bad usage.
inline std::optional<int> parseCommandLine(CLI::App& commandLine, int argc, char** argv) {
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return commandLine.exit(error) == 0 ? 0 : kExitBadUsage;
    }
    return std::nullopt;
}

}  // namespace inkstride
