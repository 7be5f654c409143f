#include "runtime/raster/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace inkstride {
namespace {

// Every job runs once and is done on return, however the calls are nested or come from other threads at once.
TEST(Workers, RunEveryJobOnceBeforeReturning) {
    constexpr int kJobs = 200;
    const auto batch = [](bool parallel) {
        std::vector<std::atomic<int>> runs(kJobs);
        runJobs(kJobs, parallel, [&](int job) {
            std::atomic<int> inner = 0;
            runJobs(3, true, [&](int) { ++inner; });
            runs[job] += inner;
        });
        for (const std::atomic<int>& count : runs) ASSERT_EQ(count, 3);
    };
    for (int round = 0; round < 20; ++round) {
        batch(false);
        std::jthread other([&] { batch(true); });
        batch(true);
    }
}

// The caller takes jobs alongside the workers, and nested jobs stay on the thread that asked for them.
TEST(Workers, ShareJobsAmongThreadsAndKeepNestedOnesInline) {
    if (jobThreads() < 2) GTEST_SKIP() << "one core";
    std::mutex guard;
    std::condition_variable joined;
    std::set<std::thread::id> takers;
    bool nestedMoved = false;
    const std::thread::id caller = std::this_thread::get_id();
    const auto sharedOut = [&] { return takers.contains(caller) && takers.size() > 1; };
    // Each job holds its thread until the caller and some other thread have both taken one, so however slowly the
    // workers wake, the jobs cannot all go to one thread; with more jobs than threads, the caller always gets one.
    runJobs(4 * jobThreads(), true, [&](int) {
        const std::thread::id self = std::this_thread::get_id();
        runJobs(4, true, [&](int) {
            const std::scoped_lock lock(guard);
            nestedMoved |= std::this_thread::get_id() != self;
        });
        std::unique_lock lock(guard);
        takers.insert(self);
        joined.notify_all();
        joined.wait_for(lock, std::chrono::seconds(20), sharedOut);
    });
    EXPECT_TRUE(takers.contains(caller));
    EXPECT_GT(takers.size(), 1U);
    EXPECT_FALSE(nestedMoved);

    std::set<std::thread::id> alone;
    runJobs(8, false, [&](int) { alone.insert(std::this_thread::get_id()); });
    EXPECT_EQ(alone, std::set{caller});
}

}  // namespace
}  // namespace inkstride
