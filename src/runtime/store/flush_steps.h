#pragma once

#include <array>
#include <functional>

namespace inkstride {

// The steps of a store's flush, in the order they happen; the save is replaced by one rename, at SaveReplaced.
// A start that finds a whole draft takes the steps from BackupMade on.
enum class FlushStep { DraftWritten, DraftOnDisk, BackupMade, BackupKept, SaveReplaced, FolderOnDisk };
inline constexpr std::array kFlushSteps = {FlushStep::DraftWritten, FlushStep::DraftOnDisk,  FlushStep::BackupMade,
                                           FlushStep::BackupKept,   FlushStep::SaveReplaced, FlushStep::FolderOnDisk};

// For tests that stop a flush between two steps: `watcher` is called after each step of every flush from now on.
// An empty one ends the watch.
void watchFlushSteps(std::function<void(FlushStep)> watcher);

// For tests: flushes make the backup as they do on a file system without hard links, by copying the save.
void flushWithoutLinks(bool without);

}  // namespace inkstride
