/*
 * Connects the game to the publisher's services and keeps timed streaks. startMurv sets the
 * services up, and their Ready event opens the gate for stats and starts the main program. Streaks
 * live in one shared list: track adds to them, counter runs their timers, and both a timeout and
 * clearTracked end one through spliceAll, which sends its final count if the streak has a row in
 * the stat table.
 */
#include "profile/achievements.h"

#include <algorithm>
#include <array>

#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/texts.h"
#include "runtime/services/build_settings.h"
#include "runtime/services/publisher_services.h"
#include "shell/main.h"

namespace inkstride {
namespace {

struct StreakStat {
    std::string_view name;
    std::string_view stat;  // gets the streak's final count
};

constexpr auto kStreakStats = std::to_array<StreakStat>({
    {"Floor_Is_Lava", "stompCombo"},
    {"Super_Slider", "slideBaddies"},
    {"Untouchable", "inklingsUntouched"},
    {"Inkinator", "theInkinator"},
});

std::unique_ptr<PublisherServices> mMurvale;

void onServiceEvent(PublisherServices::Event event) {
    logDebug("publisher services: {}", PublisherServices::nameOf(event));
    if (event == PublisherServices::Event::UserChanged) logDebug("{}", mMurvale->userName());
    if (event == PublisherServices::Event::Ready) {
        Achievements::sendMurv = true;
        Main::stageRoot->StartMain();
    }
}

}  // namespace

void Achievements::startMurv() {
    mMurvale = std::make_unique<PublisherServices>(buildSettings().publisher, Main::shared->folder());
    // Added before initialise so that an event raised during it is not missed.
    mMurvale->events.add("Achievements", onServiceEvent);
    mMurvale->initialise();
}

PublisherServices* Achievements::services() {
    return mMurvale.get();
}

void Achievements::MurvButton() {
    mMurvale->openPanel({.title = texts::get("stats.title"),
                         .best = texts::get("stats.best"),
                         .total = texts::get("stats.total"),
                         .empty = texts::get("stats.empty")});
}

void Achievements::SendScore(std::string_view stat, unsigned value) {
    logDebug("Send Score: {} {} {}", stat, value, sendMurv);
    if (sendMurv) mMurvale->submitStat(stat, value);
}

void Achievements::unlock(std::string_view name) {
    logDebug("{}", name);
}

void Achievements::track(std::string_view name, int window, unsigned target, bool reset) {
    const auto streak = std::ranges::find(streaks_, name, &Streak::name);
    if (streak == streaks_.end()) {
        streaks_.push_back({std::string(name), window, 1});
        return;
    }
    if (reset) streak->timer = window;
    // Equality makes the unlock happen once per streak: with a target of 3 the third event unlocks
    // and the fourth does not.
    if (++streak->count == target) unlock(name);
}

void Achievements::clearTracked(std::string_view name) {
    const auto streak = std::ranges::find(streaks_, name, &Streak::name);
    if (streak != streaks_.end()) spliceAll(static_cast<std::size_t>(streak - streaks_.begin()));
}

void Achievements::counter() {
    // Runs backwards because spliceAll erases the entry; the ones that move down have been counted
    // already.
    for (std::size_t index = streaks_.size(); index-- > 0;) {
        if (--streaks_[index].timer == 0) spliceAll(index);
    }
}

void Achievements::spliceAll(std::size_t index) {
    const auto streak = streaks_.begin() + static_cast<std::ptrdiff_t>(index);
    // Must come before the erase, which ends the life of the name and count read here.
    if (const StreakStat* row = findByName(kStreakStats, streak->name)) SendScore(row->stat, streak->count);
    streaks_.erase(streak);
}

}  // namespace inkstride
