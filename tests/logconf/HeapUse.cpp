/*
 * Adds a block's usable size to a running total on new and takes it off on delete, raising a peak
 * that PeakRise compares with the start value.
 */
#include "HeapUse.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> sInUse{0};
std::atomic<std::size_t> sPeak{0};
std::atomic<std::size_t> sStart{0};

void Count(void* p)
{
    const std::size_t now = sInUse += malloc_usable_size(p);
    std::size_t peak = sPeak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    while (now > peak && !sPeak.compare_exchange_weak(peak, now))
    {
    }
}
}

void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    Count(p);
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr)
        sInUse -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

namespace HeapUse
{
void StartMeasure()
{
    sStart = sInUse.load();
    sPeak = sStart.load();
}

std::size_t PeakRise()
{
    return sPeak.load() - sStart.load();
}
}
