// Threads, environment, the current folder and the memory wipe of the kernel stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "windows.h"

namespace {

// Atomic because the test thread sets it while the started thread polls it.
std::atomic<bool> released{false};

// The argument is the exit code itself, not a pointer to one, so nothing has to outlive the
// thread: 7 goes in as an LPVOID and comes back as the DWORD 7.
DWORD WINAPI waitThenReturn(LPVOID result) {
    while (!released.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(result));
}

TEST(KernelThreadTest, ReportsStillActiveUntilTheProcedureReturns) {
    HANDLE thread = CreateThread(nullptr, 0, waitThenReturn, reinterpret_cast<LPVOID>(uintptr_t{7}), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // The thread is let go only after the still-active reading; any earlier and it might have
    // ended before that check.
    released.store(true);
    // Waits in steps of 1 ms and gives up after 5000 of them, so a thread that never ends fails
    // the test instead of hanging it.
    for (int i = 0; i < 5000 && code == STILL_ACTIVE; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        GetExitCodeThread(thread, &code);
    }
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(EnvironmentTest, FollowsTheBufferProtocol) {
    ASSERT_TRUE(SetEnvironmentVariableA("KOV_TEST_VARIABLE", "value"));
    char small[3];
    // Three bytes cannot hold the value, so the answer is the size needed with the NUL, 5 + 1 = 6.
    // On success the NUL is not counted, hence 5 below.
    EXPECT_EQ(GetEnvironmentVariableA("KOV_TEST_VARIABLE", small, sizeof(small)), 6u);
    char buffer[6];
    EXPECT_EQ(GetEnvironmentVariableA("KOV_TEST_VARIABLE", buffer, sizeof(buffer)), 5u);
    EXPECT_STREQ(buffer, "value");
    // A null value removes the variable.
    ASSERT_TRUE(SetEnvironmentVariableA("KOV_TEST_VARIABLE", nullptr));
    EXPECT_EQ(GetEnvironmentVariableA("KOV_TEST_VARIABLE", buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
    EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
}

TEST(CurrentDirectoryTest, ChangesOnlyToAFolder) {
    EXPECT_FALSE(SetCurrentDirectoryA("/no/such/folder"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // This path exists but is a file, which gets a code of its own.
    EXPECT_FALSE(SetCurrentDirectoryA("/etc/hostname"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    ASSERT_TRUE(SetCurrentDirectoryA("/tmp"));
    char folder[64];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(folder), folder), 4u);
    EXPECT_STREQ(folder, "/tmp");
}

TEST(SecureZeroMemoryTest, ZeroesExactlyTheBlockAndReturnsIt) {
    unsigned char bytes[16];
    std::fill(std::begin(bytes), std::end(bytes), 0xA5);
    // The block is bytes 4 to 11; four bytes on either side keep 0xA5, so an overrun in either
    // direction shows.
    EXPECT_EQ(SecureZeroMemory(bytes + 4, 8), bytes + 4);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bytes[i], (i >= 4 && i < 12) ? 0x00 : 0xA5) << "byte " << i;
    }
    EXPECT_EQ(SecureZeroMemory(bytes, 0), bytes);
    EXPECT_EQ(bytes[0], 0xA5);
}

}  // namespace
