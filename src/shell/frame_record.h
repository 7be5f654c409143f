#pragma once

#include <filesystem>
#include <fstream>

namespace inkstride {

// The game's own record of the frames it has shown, for measuring how a real window paces them. One line a presented
// frame: the milliseconds since launch, the milliseconds of CPU the whole process has used so far, and 1 while a
// level is being played (0 in menus and loads).
class FrameRecord {
public:
    // Throws std::runtime_error, naming the file and the cause, when it cannot be written.
    explicit FrameRecord(const std::filesystem::path& file);
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;
    ~FrameRecord();

private:
    void note();

    std::ofstream out_;
    int unflushed_ = 0;
};

}  // namespace inkstride
