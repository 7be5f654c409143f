#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace inkstride {

enum class Refusal { FullDisk, ReadOnlyFolder };

// Until it goes, the save folder takes no writes, as a full disk or a folder without write permission would.
class RefusedWrites {
public:
    RefusedWrites(Refusal refusal, const std::filesystem::path& folder) : folder_(folder) {
        namespace fs = std::filesystem;
        if (refusal == Refusal::FullDisk) {
            // Every write to it fails for want of space.
            fs::create_symlink("/dev/full", folder_ / "TOVK.draft");
            return;
        }
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The super-user writes whatever the permissions say, so the test plays as nobody meanwhile.
        if (geteuid() == 0) droppedRoot_ = seteuid(65534) == 0;
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
    ~RefusedWrites() {
        if (droppedRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove(folder_ / "TOVK.draft");
    }

private:
    std::filesystem::path folder_;
    bool droppedRoot_ = false;
};

inline std::string nameOf(Refusal refusal) {
    return refusal == Refusal::FullDisk ? "FullDisk" : "ReadOnlyFolder";
}

}  // namespace inkstride
