#include "KOVFailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Replaces the global allocation functions of the program; exported so that
// every library of the program uses them.

namespace {

std::atomic<bool> failNext{false};

} // namespace

void failNextAllocation()
{
    failNext = true;
}

__attribute__((visibility("default"))) void* operator new(std::size_t size)
{
    if (failNext.exchange(false)) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

__attribute__((visibility("default"))) void operator delete(void* memory) noexcept
{
    std::free(memory);
}

__attribute__((visibility("default"))) void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
