#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride {

// Where this user's saves live by default.
std::filesystem::path userDataFolder();

// A named set of records, kept as "<name>.json" in a folder.
//
// However the program ends, "<name>.json" holds the data of the last finished flush, or of the one under way once
// that has replaced it. The flush before stays as "<name>.backup.json", unless it held refused values. A start takes
// the newest whole copy it finds, the draft of a flush cut short too. A file that cannot be read is reported and
// renamed to "<name>.damaged-<n>.json", never overwritten, and the next newest copy is used in its place.
class Store {
public:
    Store(std::filesystem::path folder, std::string name);

    Record data;

    // False, with the cause logged, when the data could not be written. Unchanged data is not written again.
    bool flush();
    // Why the last flush failed, when the system said: a full disk, a folder that takes no writes. Empty after a
    // flush that succeeded.
    std::error_code flushFailure() const { return flushFailure_; }

    // For a store that reads well but holds values that its owner refuses: copies the file aside before a flush
    // replaces it, and reports `problem`. One copy serves however many problems are reported. The next flush keeps
    // the backup as it is, since that may be the last good copy.
    void keepCopyAside(std::string_view problem);

    // Where the damaged files that opening met now lie, newest first, and whether a sound copy was found after all.
    const std::vector<std::filesystem::path>& damagedFiles() const { return damagedFiles_; }
    bool foundSoundCopy() const { return !loadedFrom_.empty(); }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return fileEnding(".json"); }

private:
    std::filesystem::path fileEnding(std::string_view ending) const;
    std::filesystem::path unusedDamagedName() const;
    bool load(const std::filesystem::path& source);
    void finishCutShortFlush();
    void setAside(const std::filesystem::path& damaged, std::string_view cause);
    void write(const std::string& json, bool keepBackup) const;

    std::filesystem::path folder_;
    std::string name_;
    std::filesystem::path loadedFrom_;
    std::filesystem::path copyAside_;
    std::string lastWritten_;
    std::error_code flushFailure_;
    std::vector<std::filesystem::path> damagedFiles_;
    double flushNumber_ = 0;      // of the copy loaded or last written
    bool mayWrite_ = true;        // false while a damaged file is in the way
    bool refusedOnDisk_ = false;  // the file holds values that were copied aside
};

}  // namespace inkstride
