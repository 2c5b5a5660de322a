#ifndef KOV_PLATFORM_KERNEL_LOCALHEAP_H
#define KOV_PLATFORM_KERNEL_LOCALHEAP_H

#include <cstddef>

// The heap behind LocalFree: memory that system calls allocate for their
// callers. It remembers what it handed out, so that freeing anything else
// (or freeing twice) is refused as on Windows instead of corrupting the heap.
class LocalHeap {
public:
    // Fixed, zeroed memory; nullptr when none can be had.
    static void* allocate(std::size_t bytes);
    // False, with nothing freed, for memory this heap did not hand out.
    static bool release(void* memory);
};

#endif
