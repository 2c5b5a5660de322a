// Links the library's objects directly, so that the array allocations of the
// conversions reach the replacement operator below and can be made to fail.
#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "KOVOutOfMemoryException.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;
using Utils = KOVUnicodeStringUtils;

namespace {

// Armed right before the call under test. It is atomic because the replaced operator serves
// nothrow array allocations of the whole program, not just those of the conversions.
std::atomic<bool> failNextArrayAllocation{false};
std::atomic<std::size_t> failedRequest{0};

} // namespace

// Fails once when armed and records the size asked for; otherwise the
// ordinary allocation (the sanitizers' one in that build).
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    // Reading and clearing in one step lets a single allocation fail, so those that follow, such
    // as any made while the exception is built, succeed.
    if (failNextArrayAllocation.exchange(false)) {
        failedRequest = size;
        return nullptr;
    }
    // The ordinary form reports failure by throwing. An exception leaving this noexcept function
    // would end the program, so it becomes the null result that callers of the nothrow form check
    // for.
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

struct OutOfMemoryCase : KOVTestCase {
    std::function<void()> call;
    const char* method;
    const char16_t* trace;
    std::size_t requestedBytes;
};

class OutOfMemoryTest : public ::testing::TestWithParam<OutOfMemoryCase> {
protected:
    // If a call never reaches the operator, the flag is still armed; clearing it keeps the failure
    // from striking a later test or GoogleTest itself.
    void TearDown() override { failNextArrayAllocation = false; }
};

TEST_P(OutOfMemoryTest, FailedAllocationRaisesWithTheBytesRequested)
{
    const OutOfMemoryCase& c = GetParam();
    // Cleared so that a size left by an earlier row cannot satisfy the comparison below.
    failedRequest = 0;
    // Armed as the last step, so that no allocation of the test's own uses up the failure.
    failNextArrayAllocation = true;
    try {
        c.call();
        FAIL() << "no exception";
    } catch (const KOVOutOfMemoryException& e) {
        EXPECT_EQ(failedRequest.load(), c.requestedBytes);
        EXPECT_EQ(e.getRequestedMemorySize(), c.requestedBytes);
        EXPECT_EQ(e.getMethodName(), UnicodeString(c.method, ""));
        EXPECT_EQ(e.getTrace(), UnicodeString(c.trace));
        EXPECT_EQ(e.getRC(), 0);
        EXPECT_TRUE(e.getKOVMessageId().isEmpty());
        // The comparison ends at the method name, because what follows it in the text, the file
        // name and line number, depends on the build and on edits to the library.
        const UnicodeString prefix = UnicodeString(u"KOVOutOfMemoryException - requestedMemorySize=")
                                     + UnicodeString(std::to_string(c.requestedBytes).c_str(), "")
                                     + u" / KOVNativeException - KOVUnicodeStringUtils::" + UnicodeString(c.method, "")
                                     + u"() / ";
        EXPECT_TRUE(e.toUnicodeString().startsWith(prefix)) << ::testing::PrintToString(e.toUnicodeString());
    }
    EXPECT_FALSE(failNextArrayAllocation.load()) << "the conversion did not allocate through new[]";
}

// The room holds the converted length plus a NUL, in units of the target:
// UTF-16 units 2 bytes, UTF-8 units 1, wchar_t 4 on Linux (a code point) and
// 2 on Windows (a UTF-16 unit, two for a code point beyond the BMP).
const std::size_t WIDE_UNITS_PER_NON_BMP = std::numeric_limits<wchar_t>::digits <= 16 ? 2 : 1;

INSTANTIATE_TEST_SUITE_P(
    Table, OutOfMemoryTest,
    ::testing::Values(
        OutOfMemoryCase{"WideWriter", [] { Utils::createWStringFromUnicodeString(u"abc"); },
                        "createWStringFromUnicodeString", u"NULL == new wchar_t[wcharBufferLength]",
                        4 * sizeof(wchar_t)},
        OutOfMemoryCase{"WideWriterCountsCodePoints", [] { Utils::createWStringFromUnicodeString(u"\U0001F600"); },
                        "createWStringFromUnicodeString", u"NULL == new wchar_t[wcharBufferLength]",
                        (WIDE_UNITS_PER_NON_BMP + 1) * sizeof(wchar_t)},
        OutOfMemoryCase{"Utf8Writer", [] { Utils::createUTF8StringFromUnicodeString(u"\u00e4b"); },
                        "createUTF8StringFromUnicodeString", u"NULL == new char[charBufferLength]", 4},
        OutOfMemoryCase{"WideReader", [] { Utils::createUnicodeStringFromWString(L"ab"); },
                        "createUnicodeStringFromWString", u"NULL == new UChar[ucharBufferLength]", 6},
        OutOfMemoryCase{"WideStringReader", [] { Utils::createUnicodeStringFromWString(std::wstring(L"\U0001F600")); },
                        "createUnicodeStringFromWString", u"NULL == new UChar[ucharBufferLength]", 6},
        OutOfMemoryCase{"Utf8Reader", [] { Utils::createUnicodeStringFromUTF8String("abcd"); },
                        "createUnicodeStringUTF8String", u"NULL == new UChar[ucharBufferLength]", 10}),
    KOVTestCaseName());

TEST(OutOfMemoryRecoveryTest, ConversionsWorkAgainAfterAFailedAllocation)
{
    // The first conversion uses up the failure, so the second allocates normally and must return
    // the complete text. There is no fixture here to disarm the flag.
    failNextArrayAllocation = true;
    EXPECT_THROW(Utils::createUTF8StringFromUnicodeString(u"abc"), KOVOutOfMemoryException);
    EXPECT_EQ(Utils::createUTF8StringFromUnicodeString(u"abc"), "abc");
}

} // namespace
