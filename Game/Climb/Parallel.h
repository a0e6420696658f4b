#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Whether a stop or cancel flag, which a caller may not give, is set.
inline bool IsRaised(const std::atomic<bool>* flag)
{
    return flag && flag->load();
}

// Calls `work(i)` for every i below `count`, on `threads` threads (this one
// among them), each taking the next index as it becomes free. What is done
// with index i must not depend on which thread did it. Once `stop` is set, no
// more indices are taken.
template <typename Work>
void ForEachIndex(size_t count, int threads, const Work& work, const std::atomic<bool>* stop = nullptr)
{
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t i = next++; i < count && !IsRaised(stop); i = next++)
            work(i);
    };
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i)
        others.emplace_back(worker);
    worker();
    for (std::thread& other : others)
        other.join();
}
