// The content tools: list, sheet and check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/geometry.h"

namespace inkstride {
class Clip;
}

namespace inkstride::inkpack {

struct LevelFile {
    std::string folder;  // "World 4"
    std::string name;    // "Level1-b"
    std::filesystem::path file;
};

std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder, const char* extension);
std::vector<LevelFile> shippedLevels();

// The folder that a package may refer within: the Levels folder that holds it, or else its own.
std::filesystem::path homeOf(const std::filesystem::path& file);

// The level that a file is, by its place in a Levels folder.
LevelFile levelIn(const std::filesystem::path& file);

struct SheetOptions {
    std::string subject;
    std::string output;
    std::string frames;  // "3-9"; all when empty
    int step = 1;
    double scale = 0;  // 0 fits the sheet
    bool plain = false;
    std::string paper = "#e4eef2";
    std::vector<double> area;
    int rail = 0;
};

struct ShowOptions {
    std::string subject;  // FILE.svg or FILE.svg#class
    int width = 1280;
    int height = 800;
    std::string shot;  // with a file: off screen, a picture after that many frames
    int frames = 120;
};

struct IconOptions {
    std::string file;  // an SVG file
    int size = 256;
    std::string output;
};

// Each returns the program's exit status; a sheet that cannot be made throws.
int list();
int sheet(const SheetOptions& options);
int check(const std::vector<std::string>& files);
int show(const ShowOptions& options);
int icon(const IconOptions& options);

}  // namespace inkstride::inkpack
