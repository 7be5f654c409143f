#include "runtime/store/store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "runtime/core/log.h"
#include "runtime/store/flush_steps.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFileBytes = 1 << 20;  // a full profile takes a few thousand
constexpr std::string_view kBackupEnding = ".backup.json";
constexpr std::string_view kNextBackupEnding = ".backup.new";
constexpr std::string_view kDraftEnding = ".draft";
// Each flush numbers its file one above the copy it came from, so that a start can tell the newest copy. Older
// builds keep the number as a key of their own and write it back unchanged.
constexpr std::string_view kFlushNumberKey = "flushNumber";

// The standard streams can neither wait for the disk nor lock.
class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : path_(path), descriptor_(::open(path.c_str(), flags, 0644)) {
        check(descriptor_ >= 0);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }

    void write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            check(written >= 0 || errno == EINTR);
            if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    void waitForDisk() const { check(::fsync(descriptor_) == 0 || errno == EINVAL); }
    // Until it is closed. On a file system without locks we go on without one.
    void lock() const { ::flock(descriptor_, LOCK_EX); }

private:
    void check(bool succeeded) const {
        if (!succeeded) throw std::system_error(errno, std::generic_category(), path_.string());
    }

    fs::path path_;
    int descriptor_;
};

std::string wholeFile(const fs::path& file) {
    if (fs::file_size(file) > kLargestFileBytes) throw std::runtime_error("it is far too large");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("it cannot be opened");
    return {std::istreambuf_iterator<char>(stream), {}};
}

Record readRecord(const fs::path& file) {
    std::string cause = "it does not hold a record";
    std::optional<Value> parsed = parseJson(wholeFile(file), &cause);
    if (!parsed || !parsed->record()) throw std::runtime_error(cause);
    return std::move(*parsed->record());
}

// A number that the file had, or 0 for one from before flushes were numbered; the data never sees the key.
double takeFlushNumber(Record& record) {
    const double number = record.number(kFlushNumberKey, 0);
    record.erase(kFlushNumberKey);
    return std::isfinite(number) && number > 0 ? number : 0;
}

std::string numbered(const Record& data, double flushNumber) {
    Record file = {{std::string(kFlushNumberKey), flushNumber}};
    for (const auto& [key, value] : data.entries()) file.set(key, value);
    return toJson(file, true) + '\n';
}

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::function<void(FlushStep)>& flushWatcher() {
    static std::function<void(FlushStep)> watcher;
    return watcher;
}

bool linksForbidden = false;

void reached(FlushStep step) {
    if (flushWatcher()) flushWatcher()(step);
}

struct Names {
    fs::path save, backup, nextBackup, draft;
};

Names namesOf(const fs::path& folder, const std::string& name) {
    return {folder / (name + ".json"), folder / (name + std::string(kBackupEnding)),
            folder / (name + std::string(kNextBackupEnding)), folder / (name + std::string(kDraftEnding))};
}

void copyToDisk(const fs::path& from, const fs::path& to) {
    const OpenFile copy(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    copy.write(wholeFile(from));
    copy.waitForDisk();
}

// The save becomes the backup while it keeps its own name: by a second name for the same file, or by a copy on the
// disk where the file system has no such names, swapped in whole either way.
void keepAsBackup(const Names& names) {
    std::error_code ignored;
    fs::remove(names.nextBackup, ignored);  // left by a flush cut short
    if (linksForbidden || ::link(names.save.c_str(), names.nextBackup.c_str()) != 0) {
        copyToDisk(names.save, names.nextBackup);
    }
    reached(FlushStep::BackupMade);
    fs::rename(names.nextBackup, names.backup);
    reached(FlushStep::BackupKept);
}

// The save's name holds the old file or the new one at every instant, never neither.
void putDraftInPlace(const Names& names, const OpenFile& folder, bool keepBackupAsItIs) {
    if (!keepBackupAsItIs && isPresent(names.save)) keepAsBackup(names);
    fs::rename(names.draft, names.save);
    reached(FlushStep::SaveReplaced);
    folder.waitForDisk();
    reached(FlushStep::FolderOnDisk);
}

}  // namespace

fs::path userDataFolder() {
    char* path = SDL_GetPrefPath("", "Inkstride");
    if (!path) {
        logError("there is no folder for user data ({}); saving in the working directory", SDL_GetError());
        return "inkstride-save";
    }
    fs::path folder = path;
    SDL_free(path);
    return folder;
}

void watchFlushSteps(std::function<void(FlushStep)> watcher) {
    flushWatcher() = std::move(watcher);
}

void flushWithoutLinks(bool without) {
    linksForbidden = without;
}

Store::Store(fs::path folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {
    const Names names = namesOf(folder_, name_);
    // In the order a flush makes them, so that of two copies with one number the newer is taken.
    for (const fs::path& copy : {names.draft, names.save, names.backup}) load(copy);
    if (loadedFrom_ == names.draft) {
        finishCutShortFlush();
    } else if (!loadedFrom_.empty() && loadedFrom_ != names.save) {
        logError("carrying on from {}", loadedFrom_.string());
    }
}

bool Store::flush() {
    std::string json = toJson(data, true) + '\n';
    if (json == lastWritten_) return true;
    try {
        if (!mayWrite_) throw std::runtime_error("a damaged file is in the way");
        write(numbered(data, flushNumber_ + 1), refusedOnDisk_);
    } catch (const std::runtime_error& failure) {
        const auto* systemFailure = dynamic_cast<const std::system_error*>(&failure);
        flushFailure_ = systemFailure ? systemFailure->code() : std::error_code();
        logError("{}: cannot save: {}", file().string(), failure.what());
        return false;
    }
    flushFailure_.clear();
    lastWritten_ = std::move(json);
    flushNumber_ += 1;
    refusedOnDisk_ = false;
    return true;
}

void Store::keepCopyAside(std::string_view problem) {
    if (copyAside_.empty()) {
        const fs::path copy = unusedDamagedName();
        std::error_code failure;
        fs::copy_file(loadedFrom_, copy, failure);
        if (!failure) copyAside_ = copy;
    }
    refusedOnDisk_ = loadedFrom_ == file() && lastWritten_.empty();
    logError("{}: {}{}", file().string(), problem,
             copyAside_.empty() ? "" : "; the file as it was is kept as " + copyAside_.string());
}

fs::path Store::fileEnding(std::string_view ending) const {
    return folder_ / (name_ + std::string(ending));
}

fs::path Store::unusedDamagedName() const {
    for (int number = 1;; ++number) {
        fs::path candidate = fileEnding(fmt::format(".damaged-{}.json", number));
        if (!isPresent(candidate)) return candidate;
    }
}

// Takes the copy in `source` when it is whole and newer than the one taken so far.
bool Store::load(const fs::path& source) {
    if (!isPresent(source)) return false;
    Record copy;
    try {
        copy = readRecord(source);
    } catch (const std::runtime_error& failure) {
        // A draft that does not read was cut short as it was written; the save and the backup are older and whole.
        if (source != fileEnding(kDraftEnding)) setAside(source, failure.what());
        return false;
    }
    const double number = takeFlushNumber(copy);
    if (!loadedFrom_.empty() && number <= flushNumber_) return false;
    data = std::move(copy);
    flushNumber_ = number;
    loadedFrom_ = source;
    return true;
}

// The whole draft of a flush cut short is the newest copy: it takes the save's place before a new draft can
// overwrite it.
void Store::finishCutShortFlush() {
    if (!mayWrite_) return;
    const Names names = namesOf(folder_, name_);
    try {
        const OpenFile folder(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder.lock();
        putDraftInPlace(names, folder, false);
        loadedFrom_ = names.save;
        logDebug("{}: finished the save that was cut short", names.save.string());
    } catch (const std::runtime_error& failure) {
        logError("{}: cannot finish the save that was cut short: {}", names.save.string(), failure.what());
    }
}

void Store::setAside(const fs::path& damaged, std::string_view cause) {
    const fs::path aside = unusedDamagedName();
    std::error_code failure;
    fs::rename(damaged, aside, failure);
    damagedFiles_.push_back(failure ? damaged : aside);
    if (failure) {
        mayWrite_ = false;
        logError("{} is damaged ({}) and cannot be moved ({}); nothing will be saved", damaged.string(), cause,
                 failure.message());
    } else {
        logError("{} is damaged ({}); it is kept as {}", damaged.string(), cause, aside.string());
    }
}

// The new data is wholly on the disk before it takes the save's place, in one rename.
void Store::write(const std::string& json, bool keepBackup) const {
    fs::create_directories(folder_);
    const OpenFile folder(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder.lock();  // a second copy of the game must not share the draft

    const Names names = namesOf(folder_, name_);
    {
        const OpenFile draft(names.draft, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
        draft.write(json);
        reached(FlushStep::DraftWritten);
        draft.waitForDisk();
        reached(FlushStep::DraftOnDisk);
    }
    putDraftInPlace(names, folder, keepBackup);
}

}  // namespace inkstride
