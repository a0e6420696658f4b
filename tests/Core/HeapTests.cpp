#include "Core/Heap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Huge pages are given to the memory that asks for them unless the system turns them off.
bool HugePagesOffered()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool OwnAllocator = true; // the sanitizer's allocator stands in for glibc's
#else
constexpr bool OwnAllocator = false;
#endif

// Each test case runs in a process of its own, so the heap is as the process started it.
TEST(Heap, LargeBlocksAfterTheReserveAreFaultedInHugePagesAndReused)
{
    if (OwnAllocator || !HugePagesOffered())
        GTEST_SKIP() << "no glibc heap with huge pages here";
    constexpr size_t MiB = size_t(1) << 20;
    constexpr size_t BlockSize = 16 * MiB; // 4096 pages of 4 KiB
    Vantor::ReserveHeap(128 * MiB);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const long before = PageFaults();
        char* const block = static_cast<char*>(std::malloc(BlockSize));
        ASSERT_NE(block, nullptr);
        std::memset(block, round + 1, BlockSize);
        const long faults = PageFaults() - before;
        EXPECT_EQ(block[BlockSize - 1], round + 1);
        std::free(block);
        // 4096 faults in 4 KiB pages. In huge pages: eight, and the first time up to 2 MiB of
        // small pages where the block starts short of a huge page's boundary.
        EXPECT_LT(faults, 1024);
    }
}

} // namespace
