/*
 * Runs small closures through a BackgroundJobs and checks what its callers can count on: results,
 * exceptions, polling, destruction and the worker count. Jobs report through locals captured by
 * reference, so those locals are declared before the object and outlive it. Where a test needs a
 * known order of jobs, it uses a single worker.
 */
#include "Core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using Vantor::BackgroundJobs;

namespace {

TEST(BackgroundJobs, EveryJobRunsOnceAndWaitSeesItsResult)
{
    for (const unsigned workers : {1u, 2u, 8u}) {
        SCOPED_TRACE(workers);
        std::vector<int> results(50, 0);
        std::vector<std::function<void()>> jobs;
        // Adding i + 1 tells the cases apart: slot 4 reads 0 if its job never ran, 5 after one run
        // and 10 after two.
        for (size_t i = 0; i < results.size(); ++i)
            jobs.emplace_back([&results, i] { results[i] += static_cast<int>(i) + 1; });
        BackgroundJobs background(std::move(jobs), workers);
        // Waited for out of order: each wait is for its own job only.
        for (size_t i = results.size(); i-- > 0;) {
            background.Wait(i);
            EXPECT_EQ(results[i], static_cast<int>(i) + 1);
        }
    }
}

TEST(BackgroundJobs, WaitRethrowsWhatTheJobThrewAndTheOthersStillRun)
{
    std::atomic<int> ran{0};
    BackgroundJobs background({[&] { ++ran; }, [] { throw std::runtime_error("broken"); }, [&] { ++ran; }}, 1);
    EXPECT_THROW(background.Wait(1), std::runtime_error);
    // The only worker has passed job 0 and the throwing job 1 by the time job 2 is done, so the
    // count is exactly 2.
    background.Wait(2);
    EXPECT_EQ(ran, 2);
}

TEST(BackgroundJobs, IsDoneTellsWithoutWaitingWhetherAJobHasRun)
{
    std::atomic<bool> release{false};
    BackgroundJobs background({[&] {
                                   while (!release)
                                       std::this_thread::yield();
                               },
                               [] { throw std::runtime_error("broken"); }},
                              1);
    // Job 0 spins until released and holds the only worker, so job 1 cannot have started either.
    EXPECT_FALSE(background.IsDone(0));
    EXPECT_FALSE(background.IsDone(1));
    release = true;
    background.Wait(0);
    EXPECT_TRUE(background.IsDone(0));
    EXPECT_THROW(background.Wait(1), std::runtime_error);
    // A job that ended by throwing counts as done too.
    EXPECT_TRUE(background.IsDone(1));
}

TEST(BackgroundJobs, GoingOutOfScopeFinishesTheRunningJobAndDropsTheRest)
{
    std::atomic<bool> started{false};
    std::atomic<int> later{0};
    {
        std::vector<std::function<void()>> jobs = {[&] {
            started = true;
            // Keeps the job running while the scope below ends, so the ten queued jobs are still
            // waiting when the destructor starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }};
        for (int i = 0; i < 10; ++i)
            jobs.emplace_back([&] { ++later; });
        BackgroundJobs background(std::move(jobs), 1);
        while (!started)
            std::this_thread::yield();
    }
    EXPECT_EQ(later, 0);
}

// Held to some of the machine's cores, as taskset or a container holds it, the game starts
// workers for those alone.
TEST(BackgroundJobs, SpareCoresCountsOnlyTheCoresTheProcessMayUse)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    // The permitted cores need not start at 0 or be contiguous, so their numbers are collected
    // first.
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all))
            cores.push_back(cpu);
    }
    for (const size_t held : {size_t(1), size_t(2), size_t(3)}) {
        if (held > cores.size())
            break;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < held; ++i)
            CPU_SET(cores[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
        // One core is left out of the count, but the result stays at least 1: holding 1, 2 or 3
        // cores gives 1, 1 and 2.
        EXPECT_EQ(BackgroundJobs::SpareCores(), held > 1 ? held - 1 : 1) << held << " cores";
    }
    // The affinity mask outlasts the test body, so the original one is put back for whatever runs
    // next on this thread.
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
}

} // namespace
