#include "hud/notices.h"

#include <array>
#include <cerrno>
#include <set>
#include <string>

#include "hud/root_hud.h"
#include "runtime/app/device.h"
#include "runtime/core/lists.h"
#include "runtime/package/texts.h"

namespace inkstride::notices {
namespace {

namespace fs = std::filesystem;

struct SystemLanguage {
    std::string_view name;  // the system's code
    std::string_view game;
};

constexpr auto kSystemLanguages = std::to_array<SystemLanguage>({
    {"en", "English"},
    {"es", "Spanish"},
    {"fr", "French"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"de", "German"},
    {"ru", "Russian"},
});

// Why a flush can fail, as far as the player can do something about it.
struct FlushFailure {
    int why;  // the system's error number
    std::string_view cause;
};

constexpr auto kFlushFailures = std::to_array<FlushFailure>({
    {ENOSPC, "notice.diskFull"},
    {EDQUOT, "notice.diskFull"},  // full, as far as this user goes
    {EFBIG, "notice.diskFull"},
    {EROFS, "notice.folderReadOnly"},
    {EACCES, "notice.folderReadOnly"},
    {EPERM, "notice.folderReadOnly"},
});
constexpr std::string_view kOtherFlushFailure = "notice.cannotSave";

std::set<std::string, std::less<>> told;

std::string filledIn(std::string text, std::string_view blank, std::string_view value) {
    const std::string marker = "{" + std::string(blank) + "}";
    if (const std::size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

// Once for each cause: its cards come in the order given.
void tell(std::string_view cause, std::initializer_list<std::string> cards) {
    if (!told.emplace(cause).second) return;
    for (const std::string& card : cards) rootHUD::toPopupArray.push_back(card);
}

std::string_view causeOf(std::error_code why) {
    for (const FlushFailure& failure : kFlushFailures) {
        if (why.default_error_condition() == std::error_condition(failure.why, std::generic_category())) {
            return failure.cause;
        }
    }
    return kOtherFlushFailure;
}

// A lost save took the player's language with it; the system may still know it.
std::string languageOfLostSave() {
    for (const std::string& code : systemLanguages()) {
        if (const SystemLanguage* language = findByName(kSystemLanguages, code)) return std::string(language->game);
    }
    return texts::language();
}

// A cause begins with the path of its file, which the folder it lies in makes too long for a card.
std::string_view fromTheFileOn(std::string_view why) {
    const std::size_t file = why.find(".svg:");
    if (file == std::string_view::npos) return why;
    const std::size_t folder = why.rfind('/', file);
    return folder == std::string_view::npos ? why : why.substr(folder + 1);
}

}  // namespace

void saveFailed(std::error_code why, const fs::path& folder, bool saveOnDisk) {
    const std::string_view cause = causeOf(why);
    const std::string_view kept = saveOnDisk ? "notice.lastSaveKept" : "notice.nothingSaved";
    tell(cause, {texts::get(cause), filledIn(texts::get(kept), "folder", folder.string())});
}

void saveWorks() {
    for (const FlushFailure& failure : kFlushFailures) told.erase(std::string(failure.cause));
    told.erase(std::string(kOtherFlushFailure));
}

void saveLost(const fs::path& keptAs) {
    const std::string language = languageOfLostSave();
    tell("notice.saveLost", {texts::get("notice.saveLost", language),
                             filledIn(texts::get("notice.damagedKept", language), "file", keptAs.string())});
}

void levelRefused(std::string_view folder, std::string_view level, std::string_view why) {
    const std::string name = std::string(folder) + "/" + std::string(level);
    tell("notice.levelRefused " + name,
         {filledIn(texts::get("notice.levelRefused"), "level", name), std::string(fromTheFileOn(why))});
}

}  // namespace inkstride::notices
