/*
 * Moves a player's profile between the store, the records in memory, the running game and the
 * cloud copies of the save slots. At the start loadGameBlockA leads through loadGameBlockB to
 * LoadSaveFile, which reads the records of the current slot and lets fillUndefined complete them
 * and apply them to the game. Later changes go into the records first, and flushSaveData then
 * writes all three together. The load menu works on slots by number and fills missing cloud files
 * from the store.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "audio/sounds.h"
#include "hud/notices.h"
#include "hud/root_hud.h"
#include "levels/level_names.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "profile/store_ext_adapter.h"
#include "profile/web_portal.h"
#include "runtime/app/application.h"
#include "runtime/core/log.h"
#include "runtime/package/texts.h"
#include "runtime/services/publisher_services.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kStartingLives = 3;
constexpr double kMusicLevel = 0.7;  // of the music setting

// What is not named here survives resetWorld, such as the shop upgrades, canMapAround and
// volcanoUnlocked. defeatBoss1 becomes false, although a fresh Progress starts with it true.
constexpr auto kFlagsResetAfterEnding = std::to_array<std::string_view>({
    "cutieLeftWindow", "cutieIsGone",  "cutieHasHeyLady", "catIsDown",     "volcanoBlown", "talkToIceCream",
    "talkToAssist",    "iceCreamShop", "defeatBoss1",     "defeatBigBad1", "talkToMayor0", "talkToCapt0",
    "bentPipe0",       "bentPipe1",    "bentPipe2",       "bentPipe3",     "peekBoss2",    "peekBoss3",
    "freePirateShip",  "defeatBoss2",  "gotPushed",
});

// Until then the records in memory are mere defaults, which must not replace the stored ones.
bool recordsLoaded = false;

// Slot 0 uses the bare name: "settings" for slot 0, but "settings2" for slot 2.
std::string slotKey(std::string_view record, int slot) {
    return slot == 0 ? std::string(record) : fmt::format("{}{}", record, slot);
}

// Gives a copy, which is empty both for an absent key and for one that holds something else; only
// the second is added to the rejected keys.
Record storedRecord(const std::string& key, RejectedKeys& rejected) {
    const Value& stored = Main::shared->data.get(key);
    if (stored.record()) return *stored.record();
    if (!stored.isAbsent()) rejected.push_back(key);
    return {};
}

void reportRejected(const RejectedKeys& rejected) {
    if (rejected.empty()) return;
    Main::shared->keepCopyAside(fmt::format("ignoring the unusable values of {}", fmt::join(rejected, ", ")));
}

void takeRecordsFromStore() {
    RejectedKeys rejected;
    const int slot = Main::saveSlot;
    Main::localSettings = Settings::from(storedRecord(slotKey("settings", slot), rejected), rejected);
    const std::string progressKey = slotKey("world4Progress", slot);
    const Record storedProgress = storedRecord(progressKey, rejected);
    Main::world4Progress = Progress::from(storedProgress, rejected);
    // Without its marker the story progress starts afresh, so what it held must not vanish with the next flush.
    if (!storedProgress.entries().empty() && !storedProgress.has("cutieLeftWindow")) {
        rejected.push_back(progressKey + " (it lacks cutieLeftWindow, so the story starts afresh)");
    }
    Main::localScores = Scores::from(storedRecord(slotKey("scores", slot), rejected), rejected);
    reportRejected(rejected);
    // Set last, once all three records are in place, since flushSaveData writes nothing before
    // this.
    recordsLoaded = true;
}

constexpr std::array<std::string_view, 3> kSlotRecords = {"settings", "world4Progress", "scores"};

// The cloud files always carry the slot's digit: "settings0" for the first slot.
std::string cloudName(std::string_view record, int slot) {
    return fmt::format("{}{}", record, slot);
}

int countOwned(std::string_view ownedItems) {
    return toInt(std::ranges::count(ownedItems, 'y'));
}

void putRecordsInStore(int slot) {
    Record& store = Main::shared->data;
    store.set(slotKey("settings", slot), Main::localSettings.toRecord());
    store.set(slotKey("world4Progress", slot), Main::world4Progress.toRecord());
    store.set(slotKey("scores", slot), Main::localScores.toRecord());
}

// A resume point left in the store for one start only.
void consumeDebugRecord() {
    RejectedKeys rejected;
    Main::localSettings.takeResumePoint(storedRecord("debug", rejected), rejected);
    Main::shared->data.erase("debug");
    reportRejected(rejected);
}

// A part that the settings lack leaves the game's current target as it is. A negative door becomes
// 0.
void aimAtResumePoint() {
    const Settings& settings = Main::localSettings;
    Main::LoadIt = settings.loadit.value_or(Main::LoadIt);
    Main::DoorIt = std::max(settings.doorit.value_or(Main::DoorIt), 0);
    Main::DirIt = settings.dirit.value_or(Main::DirIt);
}

// Two story flags are younger than the oldest saves; later ones tell whether they were earned.
void migrate() {
    // updatedNumber makes this run once per profile. A second run would do harm: with the airship
    // freed but canMapAround still false it would clear freePirateShip, and resumeAirshipFlight
    // could no longer recognise that state.
    if (Main::localSettings.updatedNumber) return;
    Main::localSettings.updatedNumber = 1;
    Progress& progress = Main::world4Progress;
    progress.freePirateShip = progress.canMapAround;
    progress.defeatBoss2 = progress.volcanoUnlocked;
}

// Whoever quit between freeing the airship and parking it has no other way on.
void resumeAirshipFlight() {
    if (!Main::world4Progress.freePirateShip || Main::world4Progress.canMapAround) return;
    Main::LoadIt = "Level3-a";
    Main::DoorIt = 0;
    Main::DirIt = "World 4";
}

void handOverAbilities() {
    const Settings& settings = Main::localSettings;
    if (settings.hasPen) {
        Char::givePens();
    } else {
        Char::takePens();
    }
    Char::hasShoot = settings.hasShoot;
    Char::hasZip = settings.hasZip;
    // Takes the final level and folder, so this has to come after the resume point is settled.
    Main::debugGivePen(Main::LoadIt, Main::DirIt);
}

void applyVolumes() {
    Sounds::setVolume(Main::localSettings.sfxVol);
    Sounds::musicVol = Main::localSettings.musicVol * kMusicLevel;
    if (Sounds::musicPlaying == "nothing") return;
    Sounds::setMusic(Main::localSettings.musicVol);
    Sounds::updateMusic(1);
}

}  // namespace

void Main::loadGameBlockA() {
    LevelStatus = pageParameters.text("challenge", "Normal");
    StatusName = pageParameters.text("challenge", "nothing");
    takeLevelChoiceFromPage();
    worldPrefix = DirIt == "World 1" ? "_W1R" : "_W4A";
    loadGameBlockB();
}

void Main::loadGameBlockB() {
    rootHUD::HUD->appendDebugText("\n block A");
    isOnline = memberDisplay != "Guest" && member != "Local" && member != "not_logged_in_HG";
    if (isOnline) {
        rootHUD::spawnPopup("Logged in as " + memberDisplay +
                            ", your game being saved online, log in from any computer to play!");
    } else {
        sendAnalytics("not_logged_in");
    }
    LoadSaveFile();
}

void Main::LoadSaveFile() {
    takeRecordsFromStore();
    // A loss is announced only when no sound copy turned up and some file was damaged; front()
    // also needs the list not to be empty.
    if (!shared->foundSoundCopy() && !shared->damagedFiles().empty()) notices::saveLost(shared->damagedFiles().front());
    fillUndefined();
    if (deviceID == "PC" && localSettings.fullscreen && pageAddress.find(".com") == std::string::npos) goFullscreen();
    Char::Squiggles = localSettings.squiggles;
    applyVolumes();
    pauseStatus = "Ready";
}

// Works on the records in memory; with reset it first replaces them by the defaults. An empty
// gamerId and negative lives are filled in, while 0 lives are kept.
void Main::fillUndefined(bool reset) {
    if (reset) {
        localSettings = {};
        world4Progress = {};
        localScores = {};
    }
    if (localSettings.gamerId.empty()) localSettings.gamerId = member;
    if (localSettings.lives < 0) localSettings.lives = kStartingLives;
    texts::setLanguage(localSettings.language);

    // The order matters: the debug record changes the resume point before it is read, migrate may
    // change the flag that resumeAirshipFlight tests, that step may override the level, and the
    // abilities depend on the level finally chosen.
    consumeDebugRecord();
    aimAtResumePoint();
    migrate();
    resumeAirshipFlight();
    handOverAbilities();
}

void Main::loadGameBlock4() {
    rootHUD::HUD->appendDebugText("\n block 4");
    if (!localSettings.ownsWornPattern()) localSettings.pantsN = 0;
    localSettings.takeOffUnownedClothes();
    cacheEffects();
    changeRes(app().displaySize().width, app().displaySize().height);
    Sounds::fadeOutMusic(Sounds::getMusic(LoadIt, DoorIt));
    stageRoot->startLoad(LoadIt, DirIt);
}

void Main::flushSaveData() {
    if (!recordsLoaded) return;
    putRecordsInStore(saveSlot);
    if (shared->flush()) {
        notices::saveWorks();
    } else {
        logDebug("*** save flush fail");
        std::error_code unknown;
        // The error code keeps exists() from throwing; if the check itself fails, the file is
        // reported as not there.
        notices::saveFailed(shared->flushFailure(), shared->folder(), std::filesystem::exists(shared->file(), unknown));
    }
    if (PublisherServices* services = Achievements::services()) services->flush();
}

void Main::saveSettings() {
    logDebug("save settings");
    flushSaveData();
}

// The argument's type picks the overload: true sets a flag, 1 sets a level. Either one writes the
// whole profile at once.
void Main::saveProgress(std::string_view key, bool value) {
    world4Progress.set(key, value);
    logDebug("{} {}", key, value);
    flushSaveData();
}

void Main::saveProgress(std::string_view key, int level) {
    world4Progress.set(key, level);
    logDebug("{} {}", key, level);
    flushSaveData();
}

void Main::resetWorld() {
    // Sets the flags directly instead of through saveProgress, which would flush 21 times.
    for (const std::string_view flag : kFlagsResetAfterEnding) world4Progress.set(flag, false);
    flushSaveData();
}

// Resets the records in memory as well, whichever slot is given. The resume point is set after
// fillUndefined, so LoadIt, DoorIt and DirIt do not follow it, and "Menus0-a" with door 1 is what
// describeSaveSlot shows as a new file.
void Main::deleteSaveSlot(int slot) {
    fillUndefined(true);
    localSettings.loadit = "Menus0-a";
    localSettings.doorit = 1;
    localSettings.dirit = "World 4";
    StoreExtAdapter::saveFileToCloud(cloudName("settings", slot), localSettings.toRecord());
    StoreExtAdapter::saveFileToCloud(cloudName("world4Progress", slot), world4Progress.toRecord());
    StoreExtAdapter::saveFileToCloud(cloudName("scores", slot), localScores.toRecord());
    putRecordsInStore(slot);
    if (myLoadMenu) setupSaveSlot(myLoadMenu->part(fmt::format("slot{}", slot)), slot);
}

// A slot that the cloud does not know yet is given this computer's copy of it.
void Main::setupSaveSlot(Clip& slotClip, int slot) {
    // This call also enables the cloud, ahead of the existence test. It gives nothing for an
    // unreadable file too, so the separate test is what keeps such a file from being overwritten
    // by the local copy.
    std::optional<Record> settings = StoreExtAdapter::cloudFileToSave(cloudName("settings", slot));
    if (!StoreExtAdapter::cloudFileExists(cloudName("settings", slot))) {
        RejectedKeys rejected;
        for (const std::string_view record : kSlotRecords) {
            const Record local = storedRecord(slotKey(record, slot), rejected);
            if (!local.entries().empty()) StoreExtAdapter::saveFileToCloud(cloudName(record, slot), local);
        }
        const Record local = storedRecord(slotKey("settings", slot), rejected);
        settings = local.entries().empty() ? std::nullopt : std::optional(local);
    }
    slotClip.part("output").setText(describeSaveSlot(settings));
}

std::string Main::describeSaveSlot(const std::optional<Record>& record) {
    if (!record) return "\n- New File -";
    RejectedKeys rejected;
    const Settings settings = Settings::from(*record, rejected);
    if (!settings.loadit || (*settings.loadit == "Menus0-a" && settings.doorit == 1)) return "\n- New File -";
    // Pants and patterns share one count: two owned pants and three owned patterns show as 5.
    return fmt::format("{} \nHats: {}\nPants: {}", levelTitle(*settings.loadit), countOwned(settings.hasHatsString),
                       countOwned(settings.hasPantsString) + countOwned(settings.hasPatternsString));
}

// Plays this computer's first slot, and makes it the cloud's.
void Main::forceLocal() {
    // Unlike setupSaveSlot, this writes an empty record to the cloud when the store holds none.
    RejectedKeys rejected;
    StoreExtAdapter::saveFileToCloud("settings0", storedRecord("settings", rejected));
    StoreExtAdapter::saveFileToCloud("world4Progress0", storedRecord("world4Progress", rejected));
    killLoadMenu();
    stageRoot->LoadGpu();
}

void Main::killLoadMenu() {
    if (myLoadMenu) myLoadMenu->removeFromParent();
    myLoadMenu = nullptr;
}

}  // namespace inkstride
