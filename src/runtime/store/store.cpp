#include "runtime/store/store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "runtime/core/log.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFileBytes = 1 << 20;  // a full profile takes a few thousand
constexpr std::string_view kBackupEnding = ".backup.json";
constexpr std::string_view kDraftEnding = ".draft";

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

Record readRecord(const fs::path& file) {
    if (fs::file_size(file) > kLargestFileBytes) throw std::runtime_error("it is far too large");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("it cannot be opened");

    std::string cause = "it does not hold a record";
    std::optional<Value> parsed = parseJson(std::string(std::istreambuf_iterator<char>(stream), {}), &cause);
    if (!parsed || !parsed->record()) throw std::runtime_error(cause);
    return std::move(*parsed->record());
}

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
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

Store::Store(fs::path folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {
    const bool hadFile = isPresent(file());
    if (load(file())) return;

    // With no file at all, a flush was cut short between its two renames.
    if (load(fileEnding(kBackupEnding)) && hadFile) logError("carrying on from {}", loadedFrom_.string());
}

bool Store::flush() {
    std::string json = toJson(data, true) + '\n';
    if (json == lastWritten_) return true;
    try {
        if (!mayWrite_) throw std::runtime_error("a damaged file is in the way");
        write(json, refusedOnDisk_);
    } catch (const std::runtime_error& failure) {
        const auto* systemFailure = dynamic_cast<const std::system_error*>(&failure);
        flushFailure_ = systemFailure ? systemFailure->code() : std::error_code();
        logError("{}: cannot save: {}", file().string(), failure.what());
        return false;
    }
    flushFailure_.clear();
    lastWritten_ = std::move(json);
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

bool Store::load(const fs::path& source) {
    if (!isPresent(source)) return false;
    try {
        data = readRecord(source);
    } catch (const std::runtime_error& failure) {
        setAside(source, failure.what());
        return false;
    }
    loadedFrom_ = source;
    return true;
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

// The new data is wholly on the disk before anything is renamed, and each rename is atomic.
void Store::write(const std::string& json, bool keepBackup) const {
    fs::create_directories(folder_);
    const OpenFile folder(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder.lock();  // a second copy of the game must not share the draft

    const OpenFile draft(fileEnding(kDraftEnding), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    draft.write(json);
    draft.waitForDisk();

    if (!keepBackup && isPresent(file())) fs::rename(file(), fileEnding(kBackupEnding));
    fs::rename(fileEnding(kDraftEnding), file());
    folder.waitForDisk();
}

}  // namespace inkstride
