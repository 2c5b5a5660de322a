#ifndef KOVMSCSMOREDATAGUARD_H
#define KOVMSCSMOREDATAGUARD_H

#include <cstdint>

#include "KOVMSCSBuffer.h"
#include "KOVMSCSErrors.h"
#include "windows.h"

// Decides whether a reader may ask again after ERROR_MORE_DATA. The first
// answer is always followed; a later one only when the cluster reports a
// larger size than before (the data grew between the calls), and never more
// than a few times. A cluster that keeps answering ERROR_MORE_DATA with the
// same size would otherwise keep the reader asking for ever.
class KOVMSCSMoreDataGuard {
public:
    bool accept(DWORD reportedSize)
    {
        if (answers == maxAnswers || (answers > 0 && reportedSize <= lastSize)) {
            return false;
        }
        ++answers;
        lastSize = reportedSize;
        return true;
    }

    // After ERROR_MORE_DATA from `function`: the buffer becomes a heap buffer
    // of `units` units. A reader that may not ask again fails with the
    // cluster's answer (KOVZ0003E, 234); a failed allocation raises KOVY0010E.
    template <class Unit, DWORD InlineCount>
    void growBuffer(KOVMSCSBuffer<Unit, InlineCount>& buffer, DWORD reportedSize, uint64_t units,
                    const char* className, const char* methodName, const char* fileName, int lineNumber,
                    const char* function)
    {
        if (!accept(reportedSize)) {
            KOVMSCSErrors::throwClusterFailure(className, methodName, fileName, lineNumber, ERROR_MORE_DATA,
                                               function, 4012, false);
        }
        if (!buffer.grow(units)) {
            KOVMSCSErrors::throwOutOfMemory(className, methodName, fileName, lineNumber, units * sizeof(Unit),
                                            4012);
        }
    }

private:
    static constexpr unsigned maxAnswers = 8;
    unsigned answers = 0;
    DWORD lastSize = 0;
};

#endif
