#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace Vantor {

// Runs a fixed list of jobs, in list order, on worker threads that start at construction, so the
// caller's thread can do other work meanwhile. Each job's completion is waited for on its own.
// Jobs must not touch the OpenGL context, which belongs to the main thread.
class BackgroundJobs {
public:
    BackgroundJobs(std::vector<std::function<void()>> jobs, unsigned workers);
    // Jobs not yet begun are dropped; those running are finished.
    ~BackgroundJobs();

    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Blocks until job `index` has run. Rethrows what the job threw.
    void Wait(size_t index);
    // Whether job `index` has run (or thrown), without waiting for it.
    bool IsDone(size_t index) const;

    // One worker per core the process may run on, less the caller's own thread, but at least one.
    static unsigned SpareCores();

private:
    void Work();

    std::vector<std::function<void()>> Jobs;
    std::vector<std::promise<void>> Done;
    std::vector<std::shared_future<void>> Results;
    std::atomic<size_t> Next{0};
    std::atomic<bool> Stopping{false};
    std::vector<std::thread> Workers;
};

} // namespace Vantor
