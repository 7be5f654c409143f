#include "runtime/raster/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace inkstride {
namespace {

thread_local bool insideJob = false;
bool workersStopped = false;  // at exit, for raster work done by what is torn down after them

// Takes jobs until none are left.
void takeJobs(std::atomic<int>& next, int count, const std::function<void(int)>& job) {
    const bool wasInside = std::exchange(insideJob, true);
    for (int index = next++; index < count; index = next++) job(index);
    insideJob = wasInside;
}

// One batch of jobs at a time, shared by the caller and up to `helpers` of the workers.
class Workers {
public:
    explicit Workers(int count) {
        threads.reserve(count);
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { serve(); });
    }

    ~Workers() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        threads.clear();
        workersStopped = true;
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int size() const { return static_cast<int>(threads.size()); }

    // False, having run nothing, when another thread's batch holds the workers.
    bool run(int count, int helpers, const std::function<void(int)>& job) {
        {
            const std::scoped_lock lock(mutex);
            if (batch != nullptr) return false;
            batch = &job;
            batchSize = count;
            next = 0;
            wanted = std::min(helpers, size());
            ++generation;
        }
        for (int i = 0; i < helpers; ++i) wake.notify_one();
        // The jobs live on the caller's stack: whatever happens, no worker may still be in one on the way out.
        struct Finish {
            Workers& workers;
            ~Finish() {
                std::unique_lock lock(workers.mutex);
                workers.wanted = 0;
                workers.finished.wait(lock, [&] { return workers.working == 0; });
                workers.batch = nullptr;
            }
        } finish{*this};
        takeJobs(next, count, job);
        return true;
    }

private:
    void serve() {
        std::unique_lock lock(mutex);
        std::uint64_t joined = 0;
        for (;;) {
            wake.wait(lock, [&] { return stopping || (wanted > 0 && generation != joined); });
            if (stopping) return;
            joined = generation;
            --wanted;
            ++working;
            const std::function<void(int)>& job = *batch;
            const int count = batchSize;
            lock.unlock();
            takeJobs(next, count, job);
            lock.lock();
            if (--working == 0) finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    const std::function<void(int)>* batch = nullptr;
    int batchSize = 0;
    std::atomic<int> next = 0;
    int wanted = 0;   // how many more workers may join the batch
    int working = 0;  // workers inside it
    std::uint64_t generation = 0;
    bool stopping = false;
    std::vector<std::jthread> threads;  // last, so that they stop before the rest goes
};

Workers& workers() {
    static Workers shared(jobThreads() - 1);
    return shared;
}

}  // namespace

// The system is asked once: it reads the count from a file each time, which would cost each batch a few system calls.
int jobThreads() {
    static const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return threads;
}

void runJobs(int count, bool parallel, const std::function<void(int)>& job) {
    const int helpers = std::min(count, jobThreads()) - 1;
    if (!parallel || insideJob || helpers <= 0 || workersStopped || !workers().run(count, helpers, job)) {
        std::atomic<int> next = 0;
        takeJobs(next, count, job);
    }
}

}  // namespace inkstride
