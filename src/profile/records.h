#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"

// The three records of a player's profile. Each is read from a stored record and written back to one:
// a key that is missing or holds a value of the wrong type takes its default, and keys that this version
// of the game does not know are written back untouched.
namespace inkstride {

// In the order of the frames of localised clips.
inline constexpr std::array<std::string_view, 7> kLanguages = {"English",    "Spanish", "French", "Italian",
                                                               "Portuguese", "German",  "Russian"};
inline constexpr std::array<std::string_view, 7> kWorldFolders = {"World 1", "World 4", "Arcade", "Extra",
                                                                  "Golf",    "Retro",   "Custom"};

// Stored names become paths and class names, so they are checked before use.
bool isLanguage(std::string_view name);
bool isWorldFolder(std::string_view name);
bool isPlainLevelName(std::string_view name);

// Owned-item strings hold "y" at the index of each owned item and only ever grow.
bool ownsItem(std::string_view ownedItems, int index);
void markItemOwned(std::string& ownedItems, int index);

// Collects the keys whose stored values could not be used.
using RejectedKeys = std::vector<std::string>;

struct Settings {
    std::string gamerId;
    int W1RProgress = 0;  // highest world digit reached in "World 1"; 8 once beaten
    int W1RContProg = 0;  // world digit from which "World 1" continues
    int squiggles = 0;
    int lives = 3;

    int pantsN = 0;
    int hatN = 0;
    int patternN = 0;
    int colorN = 0;  // colour of the worn pattern
    std::string hasPantsString;
    std::string hasHatsString;
    std::string hasPatternsString;
    bool canColor = false;

    double sfxVol = 1;  // the sliders reach above 1
    double musicVol = 1;
    std::string language = "English";
    bool fullscreen = true;
    bool oneHanded = false;

    bool hasPen = false;
    bool hasShoot = false;
    bool hasZip = false;

    // The resume point.
    std::optional<std::string> loadit;
    std::optional<int> doorit;
    std::optional<std::string> dirit;

    std::optional<int> updatedNumber;  // set once the story flags are migrated

    static Settings from(const Record& stored, RejectedKeys& rejected);
    Record toRecord() const;

    // Takes over the parts of a resume point that `source` holds, provided that all of them are valid.
    void takeResumePoint(const Record& source, RejectedKeys& rejected);
    // The owned-item string of a kind, in the singular or the plural ("Hat", "Hats"); null for any other word.
    std::string* ownedItems(std::string_view kind);
    bool ownsWornPattern() const;
    void takeOffUnownedClothes();

    Record asStored;
};

struct Progress {
    bool cutieLeftWindow = false;
    bool cutieIsGone = false;
    bool cutieHasHeyLady = false;
    bool catIsDown = false;
    bool volcanoBlown = false;
    bool talkToIceCream = false;
    bool talkToAssist = false;
    bool iceCreamShop = false;
    bool defeatBoss1 = true;
    bool defeatBoss2 = false;
    bool defeatBigBad1 = false;
    bool talkToMayor0 = false;
    bool talkToCapt0 = false;
    bool bentPipe0 = false;
    bool bentPipe1 = false;
    bool bentPipe2 = false;
    bool bentPipe3 = false;
    bool peekBoss2 = false;
    bool freePirateShip = false;
    bool canMapAround = false;
    bool volcanoUnlocked = false;
    bool centerUnlocked = false;
    bool gotPushed = false;
    bool realUnlocked = false;
    bool beatGame = false;

    bool messageOutline = true;
    bool messageSpinner = true;
    bool messageUpgrade = true;
    bool messageUpgradeAgain = true;

    // Bought in the upgrade shop.
    int healthLevel = 0;
    int powerLevel = 0;
    int threeLevel = 0;
    int fourLevel = 0;
    int fiveLevel = 0;
    int sixLevel = 0;
    bool canBuzzSaw = false;
    bool canPokeDown = false;
    bool canRising = false;

    // A stored record without "cutieLeftWindow" is no progress record and gives the defaults.
    static Progress from(const Record& stored, RejectedKeys& rejected);
    Record toRecord() const;

    // By name, for keys that come from level data. An unknown key reads as false or 0 until it is set.
    bool flag(std::string_view key) const;
    int level(std::string_view key) const;
    void set(std::string_view key, bool value);
    void set(std::string_view key, int value);

    Record asStored;
};

// Best race times in seconds under "<level>_Time", and the best combo under "maxCombo".
class Scores {
public:
    static Scores from(const Record& stored, RejectedKeys& rejected);
    const Record& toRecord() const { return record_; }

    bool has(std::string_view key) const;
    double best(std::string_view key) const;  // 0 when there is none yet
    void set(std::string_view key, double value);
    void dropIfNotANumber(std::string_view key);

private:
    Record record_;
};

}  // namespace inkstride
