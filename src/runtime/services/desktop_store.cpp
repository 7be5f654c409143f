/*
 * Provides a store's cloud files, achievements and tickets from one local folder. Starting makes
 * the folder and loads the achievements into memory, where changes stay until storeStats writes
 * them out. File calls first pass their name through one check that keeps them inside the folder.
 * Requests are answered through a delayed call, so the response comes after the request has
 * returned.
 */
#include "runtime/services/desktop_store.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "runtime/app/timer.h"
#include "runtime/core/log.h"
#include "runtime/core/value.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestFileName = 128;
constexpr std::string_view kStatsFile = "stats.json";

// Writes beside the file and then renames over it, so a write that fails halfway leaves the
// earlier content whole.
bool writeWhole(const fs::path& file, std::string_view bytes) {
    const fs::path partial = fs::path(file).concat(".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a late write error before the rename, and the end of the block
        // closes the file, which Windows wants before renaming it.
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(partial, file, error);
    return !error;
}

}  // namespace

// With no separators allowed, and "." and ".." refused, a name cannot lead out of the folder.
bool isPlainFileName(std::string_view name) {
    const bool allowed = std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
    return allowed && !name.empty() && name.size() <= kLongestFileName && name != "." && name != "..";
}

DesktopStore::DesktopStore(fs::path folder, Account account)
    : folder_(std::move(folder)), account_(std::move(account)) {}

bool DesktopStore::start() {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_)) {
        logError("{}: the store's cloud folder cannot be made: {}", folder_.string(), error.message());
        return false;
    }
    std::ifstream in(folder_ / kStatsFile);
    const std::optional<Value> stats = parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    // Stats that do not parse, or have no such list, add no names, and the start still succeeds.
    if (const ValueList* names = stats && stats->record() ? stats->record()->get("achievements").list() : nullptr) {
        for (const Value& name : *names) achievements_.insert(name.text());
    }
    return started_ = true;
}

std::optional<fs::path> DesktopStore::fileFor(std::string_view name) const {
    if (isPlainFileName(name)) return folder_ / name;
    logError("\"{}\" is no cloud file name: it must be a plain name", name);
    return std::nullopt;
}

bool DesktopStore::fileExists(std::string_view name) const {
    const std::optional<fs::path> file = fileFor(name);
    return file && fs::is_regular_file(*file);
}

bool DesktopStore::fileWrite(std::string_view name, std::string_view bytes) {
    const std::optional<fs::path> file = fileFor(name);
    return file && writeWhole(*file, bytes);
}

std::optional<std::string> DesktopStore::fileRead(std::string_view name) const {
    const std::optional<fs::path> file = fileFor(name);
    // A missing file gives nothing, while an empty one gives an empty string.
    if (!file || !fs::is_regular_file(*file)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool DesktopStore::fileDelete(std::string_view name) {
    const std::optional<fs::path> file = fileFor(name);
    std::error_code error;
    // Removing a file that is not there is no error but returns false, so this reports false as
    // well.
    return file && fs::remove(*file, error) && !error;
}

void DesktopStore::respond(Response response) {
    // The store may be gone by the time the call runs. The weak pointer is tested before `this` is
    // touched.
    delayCall(0, [this, alive = std::weak_ptr<int>(alive_), response = std::move(response)] {
        if (!alive.expired()) responses.emit(response);
    });
}

void DesktopStore::requestStats() {
    respond({Response::Type::Stats});
}

bool DesktopStore::hasAchievement(std::string_view name) const {
    return achievements_.contains(std::string(name));
}

void DesktopStore::setAchievement(std::string_view name) {
    achievements_.insert(std::string(name));
}

bool DesktopStore::storeStats() {
    ValueList names(achievements_.begin(), achievements_.end());
    return writeWhole(folder_ / kStatsFile, toJson(Value(Record{{"achievements", std::move(names)}}), true));
}

unsigned DesktopStore::requestTicket() {
    const unsigned handle = ++lastTicket_;
    std::vector<std::uint8_t> ticket(account_.userId.begin(), account_.userId.end());
    // Appends the handle lowest byte first, so 258 adds 2, 1, 0, 0 after the user id, and one
    // user's successive tickets differ.
    for (int shift = 0; shift < 32; shift += 8) ticket.push_back(static_cast<std::uint8_t>(handle >> shift));
    // The response carries the handle returned below, so the caller can match the two.
    respond({Response::Type::Ticket, true, handle, std::move(ticket)});
    return handle;
}

}  // namespace inkstride
