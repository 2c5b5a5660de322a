#include <climits>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "KOVCharacterConversionException.h"
#include "KOVNativeException.h"
#include "KOVOutOfMemoryException.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using icu::UnicodeString;
using FillIns = std::list<UnicodeString>;

namespace {

// Rows are filled by position: the first string goes to the base class and the others to the
// fields in the order declared here. Adding or moving a field means changing each row. The three
// names are plain pointers so that a row can pass null, which gives another text than an empty
// string.
struct ExceptionCase : KOVTestCase {
    const char* className;
    const char* methodName;
    const char* fileName;
    int line;
    UnicodeString trace;
    int rc;
    UnicodeString package;
    UnicodeString catalogue;
    UnicodeString id;
    FillIns fillIns;
    UnicodeString expected; // the text of KOVNativeException itself
};

// Builds the exceptions anew from the current row on each call, so a test can throw or compare one
// without affecting another.
class ExceptionTextTest : public ::testing::TestWithParam<ExceptionCase> {
protected:
    KOVNativeException native() const
    {
        const ExceptionCase& c = GetParam();
        return KOVNativeException(c.className, c.methodName, c.fileName, c.line, c.trace, c.rc, c.package,
                                  c.catalogue, c.id, c.fillIns);
    }
    KOVCharacterConversionException conversion() const
    {
        const ExceptionCase& c = GetParam();
        return KOVCharacterConversionException(c.className, c.methodName, c.fileName, c.line, c.trace, c.rc,
                                               c.package, c.catalogue, c.id, c.fillIns);
    }
    // The size is not part of the table; it sits between line and trace in the constructor, and
    // each test chooses its own.
    KOVOutOfMemoryException outOfMemory(uint32_t size) const
    {
        const ExceptionCase& c = GetParam();
        return KOVOutOfMemoryException(c.className, c.methodName, c.fileName, c.line, size, c.trace, c.rc,
                                       c.package, c.catalogue, c.id, c.fillIns);
    }
};

TEST_P(ExceptionTextTest, NativeText)
{
    EXPECT_EQ(native().toUnicodeString(), GetParam().expected);
}

// The subclass puts its label in front of the complete base text, which keeps its own label.
TEST_P(ExceptionTextTest, ConversionTextCarriesBothLabels)
{
    EXPECT_EQ(conversion().toUnicodeString(),
              UnicodeString(u"KOVCharacterConversionException - ") + GetParam().expected);
}

// The two ends of the range are tried. The upper one must print as 4294967295, which shows that
// the size is treated as unsigned; as a signed 32-bit number it would read -1.
TEST_P(ExceptionTextTest, OutOfMemoryTextLeadsWithTheSize)
{
    EXPECT_EQ(outOfMemory(0).toUnicodeString(),
              UnicodeString(u"KOVOutOfMemoryException - requestedMemorySize=0 / ") + GetParam().expected);
    EXPECT_EQ(outOfMemory(UINT32_MAX).toUnicodeString(),
              UnicodeString(u"KOVOutOfMemoryException - requestedMemorySize=4294967295 / ") + GetParam().expected);
}

// The text goes through a virtual call wherever the exception is caught as the base.
TEST_P(ExceptionTextTest, TextAndTypeSurviveCatchingAsTheBase)
{
    // Catching by reference keeps the thrown object whole. By value it would be cut down to
    // KOVNativeException, and both typeid, which reports the dynamic type through a reference, and
    // the virtual text would lose the subclass.
    try {
        throw outOfMemory(12);
    } catch (const KOVNativeException& e) {
        EXPECT_EQ(typeid(e), typeid(KOVOutOfMemoryException));
        EXPECT_EQ(e.toUnicodeString(),
                  UnicodeString(u"KOVOutOfMemoryException - requestedMemorySize=12 / ") + GetParam().expected);
    }
    try {
        throw conversion();
    } catch (const KOVNativeException& e) {
        EXPECT_EQ(typeid(e), typeid(KOVCharacterConversionException));
        // The start is enough here, since ConversionTextCarriesBothLabels compares the full text.
        EXPECT_TRUE(e.toUnicodeString().startsWith(u"KOVCharacterConversionException - KOVNativeException - "));
    }
}

// Both lists have to be declared ahead of the table that uses them; the later tests use them too.
const FillIns NONE;
const FillIns TWO{u"first", u"second"};

// A text in the local code page, as ICU's default converter writes it: UTF-8
// on Linux, the ANSI code page on Windows.
std::string inLocalCodePage(const UnicodeString& text)
{
    std::string bytes(static_cast<std::size_t>(text.extract(0, text.length(), nullptr, 0u)), '\0');
    text.extract(0, text.length(), &bytes[0], static_cast<uint32_t>(bytes.size()));
    return bytes;
}

const std::string LOCAL_CLASS_NAME = inLocalCodePage(u"Gr\u00fc\u00dfe");
const std::string LOCAL_FILE_NAME = inLocalCodePage(u"C:\\src\\\u00e4.cpp");

INSTANTIATE_TEST_SUITE_P(
    Table, ExceptionTextTest,
    ::testing::Values(
        ExceptionCase{"NullNames", nullptr, nullptr, nullptr, 7, u"", 0, u"", u"", u"", NONE,
                      u"KOVNativeException - n/a::n/a() / n/a:7: trace=<none>/ rc=0/ message=<none>"},
        ExceptionCase{"NullClassOnly", nullptr, "run", "a.cpp", 1, u"x", 0, u"", u"", u"", NONE,
                      u"KOVNativeException - n/a::run() / a.cpp:1: trace=x/ rc=0/ message=<none>"},
        ExceptionCase{"Everything", "KOVMSCSGroup", "online", "KOVMSCSGroup.cpp", 120, u"ERROR_ACCESS_DENIED", 4012,
                      u"com.norvak.kov.natplugin.nls", u"KOVNativeMessages", u"KOVY0008E", TWO,
                      u"KOVNativeException - KOVMSCSGroup::online() / KOVMSCSGroup.cpp:120: trace=ERROR_ACCESS_DENIED"
                      u"/ rc=4012/ message=com.norvak.kov.natplugin.nls.KOVNativeMessages.KOVY0008E:first, second"},
        ExceptionCase{"OnlyMessageId", "C", "m", "f", 3, u"t", 0, u"", u"", u"KOVY0008E", NONE,
                      u"KOVNativeException - C::m() / f:3: trace=t/ rc=0/ message=<none>.<none>.KOVY0008E: <none>"},
        ExceptionCase{"OnlyPackageOneFillIn", "C", "m", "f", 3, u"t", 0, u"pkg", u"", u"", FillIns{u"only"},
                      u"KOVNativeException - C::m() / f:3: trace=t/ rc=0/ message=pkg.<none>.<none>:only"},
        ExceptionCase{"OnlyClassEmptyFillIn", "C", "m", "f", 3, u"t", 0, u"", u"Cat", u"", FillIns{u""},
                      u"KOVNativeException - C::m() / f:3: trace=t/ rc=0/ message=<none>.Cat.<none>:"},
        ExceptionCase{"FillInsWithoutMessageAreNotShown", "C", "m", "f", 3, u"t", 0, u"", u"", u"", TWO,
                      u"KOVNativeException - C::m() / f:3: trace=t/ rc=0/ message=<none>"},
        ExceptionCase{"NegativeCodes", "C", "m", "f", -5, u"t", -1, u"", u"", u"", NONE,
                      u"KOVNativeException - C::m() / f:-5: trace=t/ rc=-1/ message=<none>"},
        ExceptionCase{"SmallestCodes", "C", "m", "f", INT_MIN, u"t", INT_MIN, u"", u"", u"", NONE,
                      u"KOVNativeException - C::m() / f:-2147483648: trace=t/ rc=-2147483648/ message=<none>"},
        ExceptionCase{"NarrowNamesInTheLocalCodePage", LOCAL_CLASS_NAME.c_str(), "m", LOCAL_FILE_NAME.c_str(), 2,
                      u"t", 0, u"", u"", u"", NONE,
                      u"KOVNativeException - Gr\u00fc\u00dfe::m() / C:\\src\\\u00e4.cpp:2: trace=t/ rc=0/ message=<none>"},
        ExceptionCase{"EmptyNarrowNamesStayEmpty", "", "", "", 0, u"t", 0, u"", u"", u"", NONE,
                      u"KOVNativeException - ::() / :0: trace=t/ rc=0/ message=<none>"}),
    KOVTestCaseName());

KOVNativeException sampleNative()
{
    return KOVNativeException("C", "m", "f.cpp", 9, u"trace", 4012, u"pkg", u"Cat", u"ID1", TWO);
}

// Uses distinct values so that mixed-up fields show. The class name is not read through a getter;
// the comparison of the texts at the end covers it.
TEST(ExceptionFieldsTest, CopiesKeepEveryField)
{
    const KOVOutOfMemoryException original("C", "m", "f.cpp", 9, 64, u"trace", 4012, u"pkg", u"Cat", u"ID1", TWO);
    const KOVOutOfMemoryException copy(original);
    EXPECT_EQ(copy.getRequestedMemorySize(), 64u);
    EXPECT_EQ(copy.getMethodName(), UnicodeString(u"m"));
    EXPECT_EQ(copy.getFileName(), UnicodeString(u"f.cpp"));
    EXPECT_EQ(copy.getLineNumber(), 9);
    EXPECT_EQ(copy.getTrace(), UnicodeString(u"trace"));
    EXPECT_EQ(copy.getRC(), 4012);
    EXPECT_EQ(copy.getKOVMessagePackage(), UnicodeString(u"pkg"));
    EXPECT_EQ(copy.getKOVMessageClass(), UnicodeString(u"Cat"));
    EXPECT_EQ(copy.getKOVMessageId(), UnicodeString(u"ID1"));
    EXPECT_EQ(copy.getKOVMessageFillIns(), TWO);
    EXPECT_EQ(copy.toUnicodeString(), original.toUnicodeString());
}

// A catching layer completes the message and the return code, then throws on.
TEST(ExceptionFieldsTest, SettersCompleteTheMessage)
{
    KOVCharacterConversionException e("KOVMSCSResource", "create", "r.cpp", 5, u"U_INVALID_CHAR_FOUND", 0, u"", u"",
                                      u"", NONE);
    e.setRC(4012);
    e.setKOVMessagePackage(u"com.norvak.kov.natplugin.nls");
    e.setKOVMessageClass(u"KOVNativeMessages");
    e.setKOVMessageId(u"KOVY0008E");
    e.setKOVMessageFillIns(FillIns{u"U_INVALID_CHAR_FOUND"});
    EXPECT_EQ(e.toUnicodeString(),
              UnicodeString(u"KOVCharacterConversionException - KOVNativeException - KOVMSCSResource::create() / "
                            u"r.cpp:5: trace=U_INVALID_CHAR_FOUND/ rc=4012/ message=com.norvak.kov.natplugin.nls."
                            u"KOVNativeMessages.KOVY0008E:U_INVALID_CHAR_FOUND"));

    KOVOutOfMemoryException oom("C", "m", "f", 1, 1, u"t", 0, u"", u"", u"", NONE);
    // The size given at construction was 1, so both the getter and the text must follow the
    // setter.
    oom.setRequestedMemorySize(2048);
    EXPECT_EQ(oom.getRequestedMemorySize(), 2048u);
    EXPECT_TRUE(oom.toUnicodeString().startsWith(u"KOVOutOfMemoryException - requestedMemorySize=2048 / "));
}

// what() returns the same text as a plain std::exception, whatever the fields hold. A handler that
// catches only std::exception learns none of the details; these come from toUnicodeString.
TEST(ExceptionFieldsTest, WhatIsTheSameForEveryException)
{
    const KOVNativeException native = sampleNative();
    const KOVCharacterConversionException conversion("X", "y", "z", 1, u"other", 1, u"", u"", u"", NONE);
    const KOVOutOfMemoryException outOfMemory(nullptr, nullptr, nullptr, 2, 99, u"", 0, u"", u"", u"", NONE);
    // Goes through the standard base class, the way a general handler would see the exception.
    const std::exception& base = native;
    // Ends the test on a null pointer, so the string comparisons below have a text to compare
    // with.
    ASSERT_NE(base.what(), nullptr);
    EXPECT_STREQ(conversion.what(), base.what());
    EXPECT_STREQ(outOfMemory.what(), base.what());
    EXPECT_STREQ(std::exception().what(), base.what());
}

} // namespace
