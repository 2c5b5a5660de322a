/*
 * Checks CloseHandle against the table that gives out kernel handles. The tests open small objects
 * that raise a flag in their destructor, so closing a handle can be seen to destroy exactly the
 * object behind it. A handle is good for one close; after that, or if it was never opened, the
 * call fails with ERROR_INVALID_HANDLE.
 */
#include <gtest/gtest.h>

#include <memory>

#include "KernelHandleTable.h"
#include "windows.h"

namespace {

class Tracked : public KernelObject {
public:
    // Keeps a reference, so the flag must outlive the object; in these tests it is a local
    // declared before the handle is opened.
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(CloseHandleTest, ClosingAHandleDestroysItsObjectOnce) {
    // Compared relative to this count, since other handles may already be open in the process.
    const std::size_t before = KernelHandleTable::openCount();
    bool destroyed = false;
    const HANDLE handle = KernelHandleTable::open(std::make_unique<Tracked>(destroyed));
    EXPECT_NE(handle, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(KernelHandleTable::openCount(), before + 1);

    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(KernelHandleTable::openCount(), before);
    // Clears the code so that the one checked below must come from the second close.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CloseHandle(handle)) << "closed twice";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(CloseHandleTest, HandlesThatWereNeverOpenAreRefused) {
    for (const HANDLE handle : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x4444)}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

TEST(CloseHandleTest, AClosedHandleIsNeverGivenOutAgain) {
    bool destroyed = false;
    const HANDLE first = KernelHandleTable::open(std::make_unique<Tracked>(destroyed));
    ASSERT_TRUE(CloseHandle(first));
    // A flag of its own for the second object shows whether the stale handle closed the wrong one.
    bool laterDestroyed = false;
    const HANDLE later = KernelHandleTable::open(std::make_unique<Tracked>(laterDestroyed));
    EXPECT_NE(later, first);
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_FALSE(laterDestroyed) << "a stale handle does not reach a later object";
    EXPECT_TRUE(CloseHandle(later));
}

DWORD WINAPI returnSeven(LPVOID) { return 7; }

TEST(CloseHandleTest, ThreadHandlesAndOtherObjectsCloseThroughTheSameCall) {
    bool destroyed = false;
    const HANDLE object = KernelHandleTable::open(std::make_unique<Tracked>(destroyed));
    // The thread's exit does not matter here; only its handle is closed, and it must be refused on
    // a second try just like the object's.
    const HANDLE thread = CreateThread(nullptr, 0, returnSeven, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(destroyed) << "closing a thread closes nothing else";
    EXPECT_TRUE(CloseHandle(object));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_FALSE(CloseHandle(object));
}

}  // namespace
