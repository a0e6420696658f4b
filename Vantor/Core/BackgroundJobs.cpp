/*
 * Workers claim jobs through one shared atomic counter. Each job reports its end through its own
 * promise, whose shared future Wait and IsDone read. Destruction raises a stop flag, then joins
 * the workers.
 */
#include "Core/BackgroundJobs.h"

#include <algorithm>
#include <chrono>
#include <exception>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Vantor {

BackgroundJobs::BackgroundJobs(std::vector<std::function<void()>> jobs, unsigned workers)
    : Jobs(std::move(jobs)), Done(Jobs.size())
{
    Results.reserve(Done.size());
    for (std::promise<void>& done : Done)
        Results.push_back(done.get_future().share());
    // Zero workers count as one; 8 workers for 3 jobs start 3 threads, and an empty list starts
    // none.
    const size_t threads = std::min<size_t>(std::max(1u, workers), Jobs.size());
    Workers.reserve(threads);
    for (size_t i = 0; i < threads; ++i)
        Workers.emplace_back([this] { Work(); });
}

BackgroundJobs::~BackgroundJobs()
{
    Stopping = true;
    for (std::thread& worker : Workers)
        worker.join();
}

void BackgroundJobs::Wait(size_t index)
{
    // Throws std::out_of_range for an index past the list; a shared future can be read repeatedly.
    Results.at(index).get();
}

bool BackgroundJobs::IsDone(size_t index) const
{
    return Results.at(index).wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

namespace {

// The cores this process may run on: a process held to some of the machine's (by taskset, or a
// container's CPU set) gains nothing from threads for the others.
unsigned UsableCores()
{
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

unsigned BackgroundJobs::SpareCores()
{
    const unsigned cores = UsableCores();
    // An unknown count, reported as 0, also gives 1.
    return cores > 1 ? cores - 1 : 1;
}

void BackgroundJobs::Work()
{
    for (size_t index = Next++; index < Jobs.size() && !Stopping; index = Next++) {
        try {
            Jobs[index]();
            Done[index].set_value();
        } catch (...) {
            // An exception leaving the thread's function would end the process.
            Done[index].set_exception(std::current_exception());
        }
    }
}

} // namespace Vantor
