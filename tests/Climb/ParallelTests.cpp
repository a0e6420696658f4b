// The climb library's one way of sharing work among threads.
#include "Parallel.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(ForEachIndex, OnceStoppedNoThreadTakesAnotherIndex)
{
    for (const int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        std::atomic<bool> stop{false};
        std::atomic<int> done{0};
        ForEachIndex(1000, threads, [&](size_t i) {
            if (i == 10)
                stop = true;
            ++done;
        }, &stop);
        // Index 10 and those before it, less any another thread had taken but not yet begun; and at
        // most the one each other thread had under way.
        if (threads == 1) {
            EXPECT_EQ(done, 11);
        }
        EXPECT_LE(done, 10 + threads);
    }
}

} // namespace
