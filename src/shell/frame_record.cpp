/*
 * Writes a line of timings to a file after each presented frame, by listening to the application's
 * presented event from construction to destruction.
 */
#include "shell/frame_record.h"

#include <fmt/format.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "runtime/app/application.h"
#include "shell/launch.h"

namespace inkstride {
namespace {

// A reader that follows the file while the game runs sees it at most this many frames late.
constexpr int kFramesBetweenFlushes = 30;

// Adds up all threads of the process, so it can grow faster than real time.
double cpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace

FrameRecord::FrameRecord(const std::filesystem::path& file) : out_(file) {
    if (!out_)
        throw std::runtime_error(
            fmt::format("{}: cannot write the frame record: {}", file.string(), std::strerror(errno)));
    app().presented.add("frameRecord", [this] { note(); });
}

FrameRecord::~FrameRecord() {
    // The listener holds this, so it must go before the object does.
    app().presented.remove("frameRecord");
    out_.flush();
}

void FrameRecord::note() {
    out_ << fmt::format("{:.3f} {:.3f} {}\n", app().timeMs(), cpuMs(), isPlaying() ? 1 : 0);
    if (++unflushed_ < kFramesBetweenFlushes) return;
    out_.flush();
    unflushed_ = 0;
}

}  // namespace inkstride
