/*
 * Turns flat lists of values, led by a kind number, into checked structs and back. Each read
 * function matches the kind and the length first and then takes the elements in order through a
 * Reader, which remembers a bad element and lets the reading go on, so one test of ok() at the end
 * decides for the whole record. The limits on numbers and names apply only when reading; the write
 * functions put out what they are given. A writer and its reader must keep the same order of
 * elements, and the length constants must change with them. Kind 0 serves both a level name and a
 * respawn pose, which are told apart by length.
 */
#include "player/peer_records.h"

#include <algorithm>
#include <cmath>

namespace inkstride {
namespace {

// The 19 elements that poseUpToWeapon writes, kind included, and four for the weapon.
constexpr std::size_t kPoseLength = 23;
constexpr std::size_t kRespawnPoseLength = 19;
// The kind and the eight fields of a hurt.
constexpr std::size_t kHurtLength = 9;
constexpr std::size_t kLocationLength = 2;
constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestLevelName = 64;
constexpr std::size_t kDeepestFrames = 8;
// Bounds everything whole() reads, in both directions, so that its cast to int cannot overflow.
constexpr double kLargestFrame = 100000;

// A peer's hurt may not ask for more than any hazard or blow of the game deals. A knock outside this range would
// also ask the physics for an endless number of sub-steps.
constexpr double kMostHurtDamage = 1000;
constexpr double kMostHurtShake = 100;
constexpr double kMostHitPause = 30;
constexpr double kFastestKnock = 100;

// Nor may a pose lie, move or turn beyond anything in play: the puppet coasts on it, and would leave every level for
// an endless place.
constexpr double kFarthest = 1e7;
constexpr double kFastestMove = 1e4;
constexpr double kLargestScale = 1e3;

// peerKindOf knows only what is listed here, so a kind added to the enum must be added to this
// list as well.
constexpr PeerKind kKinds[] = {PeerKind::Location, PeerKind::Spawn, PeerKind::Leave, PeerKind::State, PeerKind::Hurt};

// Reads the elements of a record in order; the first that is not as expected spoils the whole record.
class Reader {
public:
    // Keeps a reference, so the record must outlive the reader.
    explicit Reader(const ValueList& record) : record_(record) {}

    bool ok() const { return ok_; }
    // Needed only for lists of varying length; the other records have their length checked before
    // reading starts.
    bool atEnd() const { return next_ == record_.size(); }

    // Infinity and NaN are refused here, so the range checks and casts built on this see only
    // finite numbers. A failure gives 0.
    double real() {
        const Value* value = take();
        if (!value || !value->isNumber() || !std::isfinite(value->number())) return fail();
        return value->number();
    }
    // A 0 that comes from a failed real() may pass the range test, but ok_ has already been
    // cleared and nothing sets it again.
    double realWithin(double least, double most) {
        const double number = real();
        return number >= least && number <= most ? number : fail();
    }
    // A fraction spoils the record: 2.5 truncates to 2 and differs, while 2.0 passes.
    int whole() {
        const double number = realWithin(-kLargestFrame, kLargestFrame);
        return number == std::trunc(number) ? static_cast<int>(number) : static_cast<int>(fail());
    }
    // fail() returns 0, so a bad element reads as false.
    bool flag() {
        const Value* value = take();
        if (!value || !value->isFlag()) return fail() != 0;
        return value->flag();
    }
    // Takes letters, digits, underscore and hyphen, at least one and at most the given length.
    // "PencilAir" passes; a blank, a space, a dot or a slash fails.
    std::string name(std::size_t longest = kLongestName) {
        const Value* value = take();
        if (!value || !value->isText()) return fail(), std::string();
        std::string text = value->text();
        const bool plain = !text.empty() && text.size() <= longest && std::ranges::all_of(text, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        return plain ? text : (fail(), std::string());
    }
    // Any name a clip may carry, blank too, but never a path.
    std::string childName() {
        const Value* value = take();
        if (!value || !value->isText()) return fail(), std::string();
        std::string text = value->text();
        return text.size() <= kLongestName && text.find('/') == std::string::npos ? text : (fail(), std::string());
    }
    // The pointer leads into the record itself and is valid only as long as that is.
    const ValueList* list() {
        const Value* value = take();
        if (!value || !value->list()) return fail(), nullptr;
        return value->list();
    }

private:
    // Past the end this gives null and stays put, which each reading method turns into a failure
    // instead of reading beyond the list.
    const Value* take() { return next_ < record_.size() ? &record_[next_++] : nullptr; }
    double fail() {
        ok_ = false;
        return 0;
    }

    const ValueList& record_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

// An empty list is a valid path with no nested clips and gives an empty vector; nullopt means the
// path was refused.
std::optional<std::vector<std::pair<std::string, int>>> readDeepFrames(const ValueList* path) {
    // The size must be even, so that in the loop below a frame follows each name. Sixteen elements
    // pass; 15 and 18 do not.
    if (!path || path->size() % 2 != 0 || path->size() > 2 * kDeepestFrames) return std::nullopt;
    Reader reader(*path);
    std::vector<std::pair<std::string, int>> frames;
    while (reader.ok() && !reader.atEnd()) {
        std::string child = reader.childName();
        const int frame = reader.whole();
        frames.emplace_back(std::move(child), frame);
    }
    if (!reader.ok()) return std::nullopt;
    return frames;
}

// The nested clips go in as one list element, so the record has 19 elements however deep the path
// is.
ValueList poseUpToWeapon(int kind, const PoseRecord& pose) {
    ValueList path;
    for (const auto& [child, frame] : pose.deepFrames) {
        path.emplace_back(child);
        path.emplace_back(frame);
    }
    return {kind,          pose.x,         pose.y,     pose.clipY,      pose.moveRL,   pose.moveUD,     pose.scaleX,
            pose.rotation, pose.rotter,    pose.headx, pose.heady,      pose.headrot,  pose.headScaleX, pose.headFrame,
            pose.Status,   pose.subStatus, pose.frame, std::move(path), pose.pencilOut};
}

}  // namespace

std::optional<PeerKind> peerKindOf(const ValueList& record) {
    if (record.empty() || !record.front().isNumber()) return std::nullopt;
    const double kind = record.front().number();
    // Compares as doubles without casting the input, so 10.5 is not taken for State and a huge
    // number matches nothing.
    for (const PeerKind known : kKinds) {
        if (kind == static_cast<double>(known)) return known;
    }
    return std::nullopt;
}

std::optional<PoseRecord> readPose(const ValueList& record) {
    const std::optional<PeerKind> kind = peerKindOf(record);
    const bool full = (kind == PeerKind::Spawn || kind == PeerKind::State) && record.size() == kPoseLength;
    // A two-element record of this kind names a level and is left to readLocation.
    const bool respawn =
        kind == PeerKind::Location && (record.size() == kRespawnPoseLength || record.size() == kPoseLength);
    if (!full && !respawn) return std::nullopt;

    Reader reader(record);
    // Steps over the kind, which has been checked above.
    reader.real();
    PoseRecord pose;
    for (double* place : {&pose.x, &pose.y, &pose.clipY}) *place = reader.realWithin(-kFarthest, kFarthest);
    for (double* speed : {&pose.moveRL, &pose.moveUD}) *speed = reader.realWithin(-kFastestMove, kFastestMove);
    pose.scaleX = reader.realWithin(-kLargestScale, kLargestScale);
    pose.rotation = reader.realWithin(-kFarthest, kFarthest);
    pose.rotter = reader.realWithin(-kFastestMove, kFastestMove);
    for (double* head : {&pose.headx, &pose.heady, &pose.headrot}) *head = reader.realWithin(-kFarthest, kFarthest);
    pose.headScaleX = reader.realWithin(-kLargestScale, kLargestScale);
    pose.headFrame = reader.whole();
    pose.Status = reader.name();
    pose.subStatus = reader.name();
    pose.frame = reader.whole();
    // The path has a Reader of its own, so a fault in it does not show in reader.ok(); it comes
    // back as an empty optional, tested separately at the end.
    const std::optional deepFrames = readDeepFrames(reader.list());
    pose.pencilOut = reader.flag();
    if (record.size() == kPoseLength) {
        // The weapon is set only for the long form. After a respawn record it stays empty, which
        // showWeapon takes as a sign to leave the position alone.
        PoseRecord::Weapon& weapon = *(pose.weapon = PoseRecord::Weapon{});
        for (double* field : {&weapon.x, &weapon.y, &weapon.rotation})
            *field = reader.realWithin(-kFarthest, kFarthest);
        weapon.scaleY = reader.realWithin(-kLargestScale, kLargestScale);
    }
    if (!reader.ok() || !deepFrames) return std::nullopt;
    pose.deepFrames = *deepFrames;
    return pose;
}

// Writes 23 elements even when the pose has no weapon, filling in 0, 0, 0 and a scale of 1,
// because readPose refuses a Spawn or State record of any other length.
ValueList writePose(PeerKind kind, const PoseRecord& pose) {
    ValueList record = poseUpToWeapon(static_cast<int>(kind), pose);
    const PoseRecord::Weapon weapon = pose.weapon.value_or(PoseRecord::Weapon{});
    for (const double field : {weapon.x, weapon.y, weapon.rotation, weapon.scaleY}) record.emplace_back(field);
    return record;
}

ValueList respawnPose(const PoseRecord& pose) {
    return poseUpToWeapon(static_cast<int>(PeerKind::Location), pose);
}

std::optional<Char::HurtRecord> readHurt(const ValueList& record) {
    if (peerKindOf(record) != PeerKind::Hurt || record.size() != kHurtLength) return std::nullopt;
    Reader reader(record);
    reader.real();
    Char::HurtRecord hurt{};
    hurt.damage = reader.realWithin(0, kMostHurtDamage);
    hurt.shake = reader.realWithin(0, kMostHurtShake);
    const int pause = reader.whole();
    // whole() allows far more than a pause may be. A pause of -1 or 31 becomes 0 here, so that no
    // negative number is cast to unsigned, and the test below then refuses the record.
    hurt.pause = pause >= 0 && pause <= kMostHitPause ? static_cast<unsigned>(pause) : 0;
    hurt.knockRL = reader.realWithin(-kFastestKnock, kFastestKnock);
    hurt.knockUp = reader.realWithin(-kFastestKnock, kFastestKnock);
    hurt.faceAway = reader.flag();
    hurt.fatal = reader.flag();
    hurt.withSound = reader.flag();
    if (!reader.ok() || pause < 0 || pause > kMostHitPause) return std::nullopt;
    return hurt;
}

// The order must be the one in which readHurt takes the fields.
ValueList writeHurt(const Char::HurtRecord& hurt) {
    return {static_cast<int>(PeerKind::Hurt),
            hurt.damage,
            hurt.shake,
            hurt.pause,
            hurt.knockRL,
            hurt.knockUp,
            hurt.faceAway,
            hurt.fatal,
            hurt.withSound};
}

// The length of two is what keeps a respawn pose, which has the same kind, from being read as a
// level name.
std::optional<std::string> readLocation(const ValueList& record) {
    if (peerKindOf(record) != PeerKind::Location || record.size() != kLocationLength) return std::nullopt;
    Reader reader(record);
    reader.real();
    std::string level = reader.name(kLongestLevelName);
    if (!reader.ok()) return std::nullopt;
    return level;
}

}  // namespace inkstride
