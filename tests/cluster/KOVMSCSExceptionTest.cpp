// The cluster exceptions: their fields, copies, texts and how handlers catch them.
#include <climits>
#include <typeinfo>

#include "KOVMSCSTestSupport.h"

using namespace kovtest;

namespace {

// Checks what the two cluster exception types store, print and keep when copied, thrown and
// caught. Two builders supply the same arguments except for the error code and the failed
// function, which each test chooses. The texts are nested: the not-found label precedes the
// cluster text, which in turn precedes the native text. The tests therefore compare a class's text
// with that of its base instead of spelling it all out.
KOVMSCSException clusterException(DWORD code, const UnicodeString& function)
{
    return KOVMSCSException("KOVMSCSGroupN", "bringOnline", "KOVMSCSGroup.cpp", 42, code, function, u"trace", 4012,
                            u"com.norvak.kov.mscs.nls", u"KOVMSCSMessages", u"KOVZ0006E", FillIns{u"one", u"two"});
}

// Takes the same arguments as clusterException(), so a difference between the two texts comes from
// the class and not from the data.
KOVMSCSObjectNotFoundException notFoundException(DWORD code, const UnicodeString& function)
{
    return KOVMSCSObjectNotFoundException("KOVMSCSGroupN", "bringOnline", "KOVMSCSGroup.cpp", 42, code, function,
                                          u"trace", 4012, u"com.norvak.kov.mscs.nls", u"KOVMSCSMessages",
                                          u"KOVZ0006E", FillIns{u"one", u"two"});
}

TEST(KOVMSCSExceptionTest, ArgumentsReachTheirFieldsInOrder)
{
    // The values differ from one another, so two arguments swapped on the way to their fields
    // would show up.
    const KOVMSCSException e = clusterException(5007, u"OpenClusterResource()");
    EXPECT_EQ(e.getErrorCode(), 5007u);
    EXPECT_EQ(e.getFailedMSCSFunction(), u"OpenClusterResource()");
    EXPECT_EQ(e.getMethodName(), u"bringOnline");
    EXPECT_EQ(e.getFileName(), u"KOVMSCSGroup.cpp");
    EXPECT_EQ(e.getLineNumber(), 42);
    EXPECT_EQ(e.getTrace(), u"trace");
    EXPECT_EQ(e.getRC(), 4012);
    EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.mscs.nls");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVMSCSMessages");
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0006E");
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"one", u"two"}));
}

TEST(KOVMSCSExceptionTest, TextLeadsWithTheClusterFieldsBeforeTheNativeText)
{
    const KOVMSCSException e = clusterException(5007, u"OpenClusterResource()");
    const KOVNativeException& base = e;
    EXPECT_EQ(e.toUnicodeString(),
              UnicodeString(u"KOVMSCSException - errorCode=5007 / failedMSCSFunction=OpenClusterResource() / ") +
                  base.KOVNativeException::toUnicodeString());
}

TEST(KOVMSCSExceptionTest, EmptyFunctionPrintsNoneAndLargeCodesStayUnsigned)
{
    const KOVMSCSException e = clusterException(0xFFFFFFFFul, u"");
    EXPECT_TRUE(e.toUnicodeString().startsWith(
        u"KOVMSCSException - errorCode=4294967295 / failedMSCSFunction=<none> / KOVNativeException - "));
}

// A code that reached the exception through a signed 32-bit value (an
// HRESULT such as E_ACCESSDENIED) is still the cluster's 32-bit code.
TEST(KOVMSCSExceptionTest, CodeFromASignedValueKeepsItsThirtyTwoBits)
{
    // As a signed value this is -2147024891. Widened with its sign to 64 bits it would become
    // 0xFFFFFFFF80070005, so the code must be cut to 32 bits to read 2147942405. The setter is
    // tried first and the constructor at the end.
    const LONG hresult = static_cast<LONG>(0x80070005u);
    KOVMSCSException e = clusterException(5007, u"ClusterResourceControl()");
    e.setErrorCode(hresult);
    EXPECT_EQ(e.getErrorCode(), 0x80070005u);
    EXPECT_TRUE(e.toUnicodeString().startsWith(u"KOVMSCSException - errorCode=2147942405 / "));
    EXPECT_EQ(clusterException(hresult, u"").getErrorCode(), 0x80070005u);
}

TEST(KOVMSCSExceptionTest, NotFoundTextCarriesBothLabels)
{
    const KOVMSCSObjectNotFoundException e = notFoundException(5013, u"OpenClusterGroup()");
    const KOVMSCSException& base = e;
    EXPECT_EQ(e.toUnicodeString(),
              UnicodeString(u"KOVMSCSObjectNotFoundException - ") + base.KOVMSCSException::toUnicodeString());
    EXPECT_TRUE(e.toUnicodeString().startsWith(
        u"KOVMSCSObjectNotFoundException - KOVMSCSException - errorCode=5013 / failedMSCSFunction=OpenClusterGroup()"));
}

TEST(KOVMSCSExceptionTest, SettersReplaceTheClusterFields)
{
    KOVMSCSException e = clusterException(1, u"A()");
    e.setErrorCode(5042);
    e.setFailedMSCSFunction(u"OpenClusterNode()");
    EXPECT_EQ(e.getErrorCode(), 5042u);
    EXPECT_EQ(e.getFailedMSCSFunction(), u"OpenClusterNode()");
}

TEST(KOVMSCSExceptionTest, CopiesKeepTheClusterFieldsAndTheClass)
{
    const KOVMSCSObjectNotFoundException original = notFoundException(5045, u"OpenClusterNetwork()");
    try {
        // Throwing copies the object. Since the static type of original is the derived class, the
        // copy keeps that class, and catching by reference avoids slicing it down to the base.
        // Hence typeid, which looks at the dynamic type, still finds the not-found class.
        throw original;
    } catch (const KOVMSCSException& caught) {
        EXPECT_EQ(typeid(caught), typeid(KOVMSCSObjectNotFoundException));
        EXPECT_EQ(caught.getErrorCode(), 5045u);
        EXPECT_EQ(caught.getFailedMSCSFunction(), u"OpenClusterNetwork()");
        EXPECT_EQ(caught.toUnicodeString(), original.toUnicodeString());
    }
    const KOVMSCSException copy(clusterException(5035, u"GetClusterNetworkState()"));
    EXPECT_EQ(copy.getErrorCode(), 5035u);
    EXPECT_EQ(copy.getFailedMSCSFunction(), u"GetClusterNetworkState()");
}

TEST(KOVMSCSExceptionTest, NativeHandlersCatchBoth)
{
    // A handler for a base class must catch the derived exception, so callers that know only the
    // native type see cluster failures too.
    EXPECT_THROW(throw notFoundException(5013, u"OpenClusterGroup()"), KOVMSCSException);
    EXPECT_THROW(throw notFoundException(5013, u"OpenClusterGroup()"), KOVNativeException);
    EXPECT_THROW(throw clusterException(5, u"OpenClusterGroup()"), KOVNativeException);
}

}  // namespace
