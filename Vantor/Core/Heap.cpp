#include "Core/Heap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Vantor {

#if defined(__GLIBC__)

namespace {

constexpr size_t MiB = size_t(1) << 20;
// Blocks up to this size come from the heap instead of a mapping of their own, which would be
// fresh memory every time. It is the largest glibc accepts.
constexpr size_t LargestHeapBlock = 32 * MiB;
constexpr uintptr_t HugePage = 2 * MiB;
// glibc's own padding of each growth of the heap, put back once the reserve is in place.
constexpr int DefaultTopPad = 128 * 1024;

// mallopt takes an int; a larger size is held at the largest int.
int MalloptBytes(size_t bytes) { return static_cast<int>(std::min<size_t>(bytes, INT_MAX)); }

uintptr_t RoundDown(uintptr_t address) { return address & ~(HugePage - 1); }
uintptr_t RoundUp(uintptr_t address) { return RoundDown(address + HugePage - 1); }

void Reserve(size_t bytes)
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, MalloptBytes(LargestHeapBlock));
    mallopt(M_TRIM_THRESHOLD, MalloptBytes(2 * (bytes + LargestHeapBlock)));

    // A block larger than the heap's free top makes it grow, by the block and the padding: the
    // whole reserve in one step. Its pages are not touched until used, so they cost nothing yet.
    mallopt(M_TOP_PAD, MalloptBytes(bytes));
    void* const block = std::malloc(LargestHeapBlock - MiB);
    const uintptr_t first = RoundUp(reinterpret_cast<uintptr_t>(block));
    const uintptr_t last = RoundDown(reinterpret_cast<uintptr_t>(sbrk(0)));
    // A block that did not come from the heap (it could not grow, or another allocator stands in
    // for glibc's) lies above the heap's end, and nothing is advised.
    if (block && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::free(block);
    mallopt(M_TOP_PAD, DefaultTopPad);
}

} // namespace

void ReserveHeap(size_t bytes)
{
    // The heap is the process's: the first call sets it up, and later ones find it done.
    static std::once_flag reserved;
    std::call_once(reserved, [bytes] { Reserve(bytes); });
}

#else

void ReserveHeap(size_t) {}

#endif

} // namespace Vantor
