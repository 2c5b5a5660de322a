/*
 * Checks that the last error is kept per thread, starts as ERROR_SUCCESS in a new one, and holds
 * all 32 bits.
 */
#include <gtest/gtest.h>

#include <thread>

#include "windows.h"

TEST(LastErrorTest, EachThreadKeepsItsOwnCode) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts with all bits set, so ERROR_SUCCESS afterwards must have been read by the thread.
    DWORD seenByOtherThreadAtStart = ~DWORD{0};
    std::thread other([&] {
        seenByOtherThreadAtStart = GetLastError();
        SetLastError(ERROR_INVALID_PARAMETER);
    });
    other.join();
    EXPECT_EQ(seenByOtherThreadAtStart, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(LastErrorTest, HoldsTheFullThirtyTwoBitCode) {
    SetLastError(0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), 0xFFFFFFFFu);
    SetLastError(ERROR_SUCCESS);
}
