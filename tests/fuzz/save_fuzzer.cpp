// Any bytes in the save file give a profile, as the game takes it from the store at start, that saves and reads back
// as it was saved, with nothing refused.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "profile/records.h"
#include "runtime/store/scratch_folder.h"
#include "runtime/store/store.h"

using namespace inkstride;

namespace {

namespace fs = std::filesystem;

Record recordAt(const Store& store, std::string_view key) {
    const Value& stored = store.data.get(key);
    return stored.record() ? *stored.record() : Record();
}

Record profileOf(const Store& store, RejectedKeys& rejected) {
    Settings settings = Settings::from(recordAt(store, "settings"), rejected);
    settings.takeResumePoint(recordAt(store, "debug"), rejected);
    if (!settings.ownsWornPattern()) settings.pantsN = 0;
    settings.takeOffUnownedClothes();
    return {{"settings", settings.toRecord()},
            {"world4Progress", Progress::from(recordAt(store, "world4Progress"), rejected).toRecord()},
            {"scores", Scores::from(recordAt(store, "scores"), rejected).toRecord()}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "saves";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "profile.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Store store(folder, "profile");
    RejectedKeys rejected;
    const Record profile = profileOf(store, rejected);
    for (const auto& [key, record] : profile.entries()) store.data.set(key, record);
    store.data.erase("debug");

    // What a flush writes, and what the next start reads.
    const std::optional<Value> reread = parseJson(toJson(store.data, true));
    if (!reread || !reread->record() || *reread->record() != store.data) std::abort();
    rejected.clear();
    Store next(folder, "none");
    next.data = *reread->record();
    if (profileOf(next, rejected) != profile || !rejected.empty()) std::abort();
    return 0;
}
