/*
 * Turns stored records into settings, progress and scores and back again. Tables tie a stored key
 * to a member and, where needed, to a test; readKeys and writeKeys walk them, so loading and
 * saving follow the same rows. A value that fails its type or its test leaves the default in
 * place, and its name goes into the list of rejected keys. Settings and progress also keep the
 * record they came from, and saving starts from that copy, so keys without a table row survive.
 * Scores have no table and stay in a record.
 */
#include "profile/records.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/core/lists.h"

namespace inkstride {
namespace {

constexpr std::size_t kLongestLevelName = 64;
constexpr double kLargestCount = 1e9;  // leaves room to count on without overflow
constexpr double kLoudestVolume = 2;
constexpr int kFirstRewardPants = 4;
constexpr int kFirstRewardColor = 5;
constexpr double kHighestUpgradeLevel = 1000;

// Each read() stores the value and answers true only when it is of the right type.

bool read(const Value& value, bool& field) {
    if (value.isFlag()) field = value.flag();
    return value.isFlag();
}

bool read(const Value& value, int& field) {
    // The limit also keeps the conversion within an int, and a NaN fails the comparison.
    const bool fits = value.isNumber() && std::abs(value.number()) <= kLargestCount;
    if (fits) field = value.integer();
    return fits;
}

bool read(const Value& value, double& field) {
    if (value.isNumber()) field = value.number();
    return value.isNumber();
}

bool read(const Value& value, std::string& field) {
    if (value.isText()) field = value.text();
    return value.isText();
}

template <class T>
bool read(const Value& value, std::optional<T>& field) {
    // Read into a temporary first, so that a rejected value does not turn an empty field into a
    // filled one.
    T content{};
    if (!read(value, content)) return false;
    field = std::move(content);
    return true;
}

template <class T>
Value asValue(const T& field) {
    return field;
}

template <class T>
Value asValue(const std::optional<T>& field) {
    return field ? Value(*field) : Value();
}

// One key of a stored record and the member that holds it in memory.
template <class Owner>
struct Key {
    std::string_view name;
    // One table can hold members of different types this way; std::visit picks the read or asValue
    // that fits the member.
    std::variant<bool Owner::*, int Owner::*, double Owner::*, std::string Owner::*, std::optional<int> Owner::*,
                 std::optional<std::string> Owner::*>
        member;
    bool (*accepts)(const Value&) = nullptr;  // a test beyond the type

    Value get(const Owner& owner) const {
        return std::visit([&](auto field) { return asValue(owner.*field); }, member);
    }
    bool set(Owner& owner, const Value& value) const {
        // The test runs before the type check, so it can be handed a value of any type; read still
        // decides on the type. A false answer means the member is unchanged, which Progress::set
        // relies on.
        if (accepts && !accepts(value)) return false;
        return std::visit([&](auto field) { return read(value, owner.*field); }, member);
    }
};

template <class Owner, class Keys>
void readKeys(const Keys& keys, const Record& stored, Owner& owner, RejectedKeys& rejected) {
    for (const Key<Owner>& key : keys) {
        // A missing key is no error: the member keeps what it had. Only a key that is there and
        // refused is reported.
        if (stored.has(key.name) && !key.set(owner, stored.get(key.name))) rejected.emplace_back(key.name);
    }
}

template <class Owner, class Keys>
void writeKeys(const Keys& keys, const Owner& owner, Record& stored) {
    for (const Key<Owner>& key : keys) stored.set(key.name, key.get(owner));
}

bool notNegative(const Value& value) {
    return value.number() >= 0;
}

bool isUpgradeLevel(const Value& value) {
    return value.number() >= 0 && value.number() <= kHighestUpgradeLevel;
}

bool isPantsNumber(const Value& value) {
    return value.number() >= -1;  // -1 is no colour
}

bool isVolume(const Value& value) {
    return value.number() >= 0 && value.number() <= kLoudestVolume;
}

template <bool (*isKnown)(std::string_view)>
bool isName(const Value& value) {
    return isKnown(value.text());
}

// One row is enough for a key to be loaded, tested and saved. The member's type decides which
// stored type is accepted.
const auto kSettingsKeys = std::to_array<Key<Settings>>({
    {"gamerId", &Settings::gamerId},
    {"W1RProgress", &Settings::W1RProgress, notNegative},
    {"W1RContProg", &Settings::W1RContProg, notNegative},
    {"squiggles", &Settings::squiggles, notNegative},
    {"lives", &Settings::lives},
    {"pantsN", &Settings::pantsN, isPantsNumber},
    {"hatN", &Settings::hatN, notNegative},
    {"patternN", &Settings::patternN, notNegative},
    {"colorN", &Settings::colorN, notNegative},
    {"sfxVol", &Settings::sfxVol, isVolume},
    {"musicVol", &Settings::musicVol, isVolume},
    {"language", &Settings::language, isName<isLanguage>},
    {"fullscreen", &Settings::fullscreen},
    {"hasPantsString", &Settings::hasPantsString},
    {"hasHatsString", &Settings::hasHatsString},
    {"hasPatternsString", &Settings::hasPatternsString},
    {"hasPen", &Settings::hasPen},
    {"hasShoot", &Settings::hasShoot},
    {"hasZip", &Settings::hasZip},
    {"updatedNumber", &Settings::updatedNumber},
});

// Kept apart from the other settings because these three are taken together or not at all.
const auto kResumePointKeys = std::to_array<Key<Settings>>({
    {"loadit", &Settings::loadit, isName<isPlainLevelName>},
    {"doorit", &Settings::doorit},
    {"dirit", &Settings::dirit, isName<isWorldFolder>},
});

// These stay absent from the store until they are first switched on.
const auto kLateSettingsKeys = std::to_array<Key<Settings>>({
    {"oneHanded", &Settings::oneHanded},
    {"canColor", &Settings::canColor},
});

// A key without a row can still be read and set through Progress, but it then lives in `asStored`
// and is not tested.
const auto kProgressKeys = std::to_array<Key<Progress>>({
    {"cutieLeftWindow", &Progress::cutieLeftWindow},
    {"cutieIsGone", &Progress::cutieIsGone},
    {"cutieHasHeyLady", &Progress::cutieHasHeyLady},
    {"catIsDown", &Progress::catIsDown},
    {"volcanoBlown", &Progress::volcanoBlown},
    {"talkToIceCream", &Progress::talkToIceCream},
    {"talkToAssist", &Progress::talkToAssist},
    {"iceCreamShop", &Progress::iceCreamShop},
    {"defeatBoss1", &Progress::defeatBoss1},
    {"defeatBoss2", &Progress::defeatBoss2},
    {"defeatBigBad1", &Progress::defeatBigBad1},
    {"talkToMayor0", &Progress::talkToMayor0},
    {"talkToCapt0", &Progress::talkToCapt0},
    {"bentPipe0", &Progress::bentPipe0},
    {"bentPipe1", &Progress::bentPipe1},
    {"bentPipe2", &Progress::bentPipe2},
    {"bentPipe3", &Progress::bentPipe3},
    {"peekBoss2", &Progress::peekBoss2},
    {"freePirateShip", &Progress::freePirateShip},
    {"canMapAround", &Progress::canMapAround},
    {"volcanoUnlocked", &Progress::volcanoUnlocked},
    {"centerUnlocked", &Progress::centerUnlocked},
    {"gotPushed", &Progress::gotPushed},
    {"realUnlocked", &Progress::realUnlocked},
    {"beatGame", &Progress::beatGame},
    {"messageOutline", &Progress::messageOutline},
    {"messageSpinner", &Progress::messageSpinner},
    {"messageUpgrade", &Progress::messageUpgrade},
    {"messageUpgradeAgain", &Progress::messageUpgradeAgain},
    {"healthLevel", &Progress::healthLevel, isUpgradeLevel},
    {"powerLevel", &Progress::powerLevel, isUpgradeLevel},
    {"threeLevel", &Progress::threeLevel, isUpgradeLevel},
    {"fourLevel", &Progress::fourLevel, isUpgradeLevel},
    {"fiveLevel", &Progress::fiveLevel, isUpgradeLevel},
    {"sixLevel", &Progress::sixLevel, isUpgradeLevel},
    {"canBuzzSaw", &Progress::canBuzzSaw},
    {"canPokeDown", &Progress::canPokeDown},
    {"canRising", &Progress::canRising},
});

// The numbers below the first reward are everybody's.
bool mayWear(int worn, int firstReward, std::string_view ownedItems) {
    // Pants 6 with a first reward of 4 look at index 2 of the owned string. A worn number of -1
    // passes as one of everybody's.
    return worn < firstReward || ownsItem(ownedItems, worn - firstReward);
}

}  // namespace

bool isLanguage(std::string_view name) {
    return contains(kLanguages, name);
}

bool isWorldFolder(std::string_view name) {
    return contains(kWorldFolders, name);
}

bool isPlainLevelName(std::string_view name) {
    const auto isPlain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    // Dots, slashes and spaces fail, as does an empty name: "level_2-b" passes, "a/b" does not.
    return !name.empty() && name.size() <= kLongestLevelName && std::ranges::all_of(name, isPlain);
}

bool ownsItem(std::string_view ownedItems, int index) {
    return hasIndex(ownedItems, index) && ownedItems[index] == 'y';
}

void markItemOwned(std::string& ownedItems, int index) {
    if (index < 0) return;
    // Fills the gap with 'n': marking index 3 in "y" gives "ynnn" here and "ynny" after the next
    // line.
    if (!hasIndex(ownedItems, index)) ownedItems.resize(index + 1, 'n');
    ownedItems[index] = 'y';
}

Settings Settings::from(const Record& stored, RejectedKeys& rejected) {
    Settings settings;
    // Keeps keys that no table knows, so that toRecord can write them back.
    settings.asStored = stored;
    readKeys(kSettingsKeys, stored, settings, rejected);
    readKeys(kLateSettingsKeys, stored, settings, rejected);
    settings.takeResumePoint(stored, rejected);
    return settings;
}

Record Settings::toRecord() const {
    Record record = asStored;
    writeKeys(kSettingsKeys, *this, record);
    writeKeys(kResumePointKeys, *this, record);
    for (const Key<Settings>& key : kLateSettingsKeys) {
        // A late setting is written when it is on or when the store already had it, so switching
        // off a stored one is saved as false.
        if (key.get(*this).flag() || record.has(key.name)) record.set(key.name, key.get(*this));
    }
    return record;
}

// A door or a folder means nothing without its level, so one bad part spoils the whole.
void Settings::takeResumePoint(const Record& source, RejectedKeys& rejected) {
    Settings resumed = *this;
    // The list may already hold names from other keys, so growth is what counts, not whether it is
    // empty. The names rejected here stay in it even though nothing is taken over.
    const std::size_t rejectedBefore = rejected.size();
    readKeys(kResumePointKeys, source, resumed, rejected);
    if (rejected.size() == rejectedBefore) *this = std::move(resumed);
}

// Null for an unknown kind; otherwise the pointer leads into this object, so writing through it
// changes the settings.
std::string* Settings::ownedItems(std::string_view kind) {
    if (kind == "Hat" || kind == "Hats") return &hasHatsString;
    if (kind == "Pattern" || kind == "Patterns") return &hasPatternsString;
    return kind == "Pants" ? &hasPantsString : nullptr;
}

bool Settings::ownsWornPattern() const {
    return mayWear(patternN, 1, hasPatternsString);
}

void Settings::takeOffUnownedClothes() {
    if (!mayWear(pantsN, kFirstRewardPants, hasPantsString)) pantsN = 0;
    if (!mayWear(hatN, 1, hasHatsString)) hatN = 0;
    if (!ownsWornPattern()) patternN = 0;
    // Colours have no string of their own: colour 5 and pants 4 both look at the first letter of
    // the pants string.
    if (!mayWear(colorN, kFirstRewardColor, hasPantsString)) colorN = 0;
}

Progress Progress::from(const Record& stored, RejectedKeys& rejected) {
    Progress progress;
    // This key marks a record as holding progress: without it the whole record is ignored, other
    // keys included. toRecord writes it each time, so saved progress passes.
    if (!stored.has("cutieLeftWindow")) return progress;
    progress.asStored = stored;
    readKeys(kProgressKeys, stored, progress, rejected);
    return progress;
}

Record Progress::toRecord() const {
    Record record = asStored;
    writeKeys(kProgressKeys, *this, record);
    return record;
}

bool Progress::flag(std::string_view key) const {
    return level(key) != 0;
}

int Progress::level(std::string_view key) const {
    const Key<Progress>* known = findByName(kProgressKeys, key);
    return known ? known->get(*this).integer() : asStored.integer(key);
}

void Progress::set(std::string_view key, bool value) {
    const Key<Progress>* known = findByName(kProgressKeys, key);
    if (!known) {
        asStored.set(key, value);
    } else if (!known->set(*this, value)) {
        // The first try fails when the member is a number, because the types must match; the
        // second passes 1 or 0 instead.
        known->set(*this, value ? 1 : 0);
    }
}

void Progress::set(std::string_view key, int value) {
    const Key<Progress>* known = findByName(kProgressKeys, key);
    if (!known) {
        asStored.set(key, value);
    } else if (!known->set(*this, value)) {
        // Turns a number into a flag for members that are flags. A level that failed its test,
        // such as 1001, fails here too and stays as it was.
        known->set(*this, value != 0);
    }
}

Scores Scores::from(const Record& stored, RejectedKeys& rejected) {
    Scores scores;
    for (const auto& [key, value] : stored.entries()) {
        const bool isScore = key.ends_with("_Time") || key == "maxCombo";
        // Scores must be numbers; other keys are carried along untested.
        if (isScore && !value.isNumber()) {
            rejected.push_back(key);
        } else {
            scores.record_.set(key, value);
        }
    }
    return scores;
}

bool Scores::has(std::string_view key) const {
    return record_.get(key).isNumber();
}

double Scores::best(std::string_view key) const {
    // Zero also stands for no score, so has() tells the two apart.
    return has(key) ? record_.number(key) : 0;
}

void Scores::set(std::string_view key, double value) {
    record_.set(key, value);
}

void Scores::dropIfNotANumber(std::string_view key) {
    if (!has(key)) record_.erase(key);
}

}  // namespace inkstride
