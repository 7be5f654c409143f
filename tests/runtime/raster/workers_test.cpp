#include "runtime/raster/workers.h"

#include <gtest/gtest.h>

#include <atomic>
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
    std::set<std::thread::id> takers;
    bool nestedMoved = false;
    const std::thread::id caller = std::this_thread::get_id();
    runJobs(64, true, [&](int) {
        const std::thread::id self = std::this_thread::get_id();
        runJobs(4, true, [&](int) {
            const std::scoped_lock lock(guard);
            nestedMoved |= std::this_thread::get_id() != self;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::scoped_lock lock(guard);
        takers.insert(self);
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
