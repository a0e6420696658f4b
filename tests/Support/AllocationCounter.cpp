/*
 * Replaces the global allocation operators with malloc and free, and bumps one shared atomic
 * counter per request so a test can compare AllocationsSoFar before and after a piece of code.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> Allocations{0};

long AllocationsSoFar()
{
    return Allocations.load();
}

static void* CountedAllocate(std::size_t size)
{
    ++Allocations;
    // A request for 0 bytes becomes 1, because malloc(0) may return null and would then look like
    // a failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}

// The nothrow forms report failure as null, so they cannot go through CountedAllocate, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
