#ifndef KOVMSCSBUFFER_H
#define KOVMSCSBUFFER_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "windows.h"

// A buffer that the cluster API writes into: a small inline buffer first, and
// a heap buffer of the size that the cluster reports when that is too small.
// The heap buffer is released with the buffer, also when an exception leaves.
template <class Unit, DWORD InlineCount>
class KOVMSCSBuffer {
public:
    KOVMSCSBuffer() = default;
    KOVMSCSBuffer(const KOVMSCSBuffer&) = delete;
    KOVMSCSBuffer& operator=(const KOVMSCSBuffer&) = delete;

    Unit* data() { return heap ? heap.get() : inlineUnits; }
    DWORD capacity() const { return units; }
    bool isInline() const { return !heap; }

    // Replaces the buffer by a heap buffer of that many units. False when it
    // cannot be had; the inline buffer is then in place again.
    bool grow(uint64_t count)
    {
        release();
        if (count > std::numeric_limits<DWORD>::max()) {
            return false;
        }
        heap.reset(new (std::nothrow) Unit[count]());
        if (!heap) {
            return false;
        }
        units = static_cast<DWORD>(count);
        return true;
    }

    void release()
    {
        heap.reset();
        units = InlineCount;
    }

    // The first `count` units (the count the cluster returned), cut at a NUL
    // among them and never beyond the buffer's end: an answer without its NUL
    // does not reach into units the cluster did not write.
    std::u16string text(DWORD count)
    {
        const Unit* begin = data();
        const Unit* end = begin + std::min(count, units);
        const Unit* nul = begin;
        while (nul != end && *nul != Unit()) {
            ++nul;
        }
        return std::u16string(begin, nul);
    }

private:
    Unit inlineUnits[InlineCount] = {};
    std::unique_ptr<Unit[]> heap;
    DWORD units = InlineCount;
};

#endif
