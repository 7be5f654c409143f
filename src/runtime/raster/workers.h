// Worker threads for raster work, started on first use and kept until the program ends.
#pragma once

#include <functional>

namespace inkstride {

// Runs job(0) to job(count - 1), on worker threads when `parallel`, and returns when all are done. The calling
// thread takes jobs too. A job that calls this again runs the inner jobs itself, as does a caller that finds the
// workers busy with another thread's jobs.
void runJobs(int count, bool parallel, const std::function<void(int)>& job);

// How many threads, the caller's included, can take jobs at once.
int jobThreads();

}  // namespace inkstride
