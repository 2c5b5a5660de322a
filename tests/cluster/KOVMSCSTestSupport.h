#ifndef KOVMSCSTESTSUPPORT_H
#define KOVMSCSTESTSUPPORT_H

// Shared pieces of the access layer tests: catching an exception of an exact
// class to look at its fields, and the texts the layer's messages carry.
#include <list>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "ClusterTestSupport.h"
#include "KOVMSCSException.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVNativeException.h"
#include "KOVNativeMessages.h"
#include "KOVUnicodeStringPrinter.h"

namespace kovtest {

using icu::UnicodeString;
using FillIns = std::list<UnicodeString>;

inline UnicodeString text(const std::string& ascii) { return UnicodeString(ascii.c_str(), -1, US_INV); }

inline UnicodeString windowsText(DWORD code)
{
    return KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(code);
}

inline bool endsWith(const UnicodeString& whole, const std::string& tail) { return whole.endsWith(text(tail)); }

// Runs the call and returns what it threw, when that is of exactly the class
// E; a test failure otherwise.
template <class E, class Call>
E thrownBy(Call call)
{
    try {
        call();
    } catch (const KOVNativeException& e) {
        if (typeid(e) == typeid(E)) {
            return static_cast<const E&>(e);
        }
        std::string utf8;
        ADD_FAILURE() << "thrown as " << typeid(e).name() << ": " << e.toUnicodeString().toUTF8String(utf8);
        throw;
    } catch (...) {
        ADD_FAILURE() << "not a native exception";
        throw;
    }
    ADD_FAILURE() << "nothing thrown";
    throw std::logic_error("no exception to inspect");
}

// Where the exception was raised: class and method as its text shows them.
inline void expectRaisedBy(const KOVNativeException& e, const std::string& className, const std::string& method)
{
    EXPECT_EQ(e.getMethodName(), text(method));
    EXPECT_NE(e.toUnicodeString().indexOf(text(className + "::" + method + "()")), -1)
        << "raised elsewhere than " << className << "::" << method;
}

// The refusal of an argument: KOVY0008E of the bridge's catalogue with the
// check text as trace and only fill-in.
inline void expectArgumentError(const KOVNativeException& e, const std::string& check)
{
    EXPECT_EQ(e.getTrace(), text(check));
    EXPECT_EQ(e.getRC(), 4012);
    EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.natplugin.nls");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVNativeMessages");
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
    EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{text(check)});
}

// A failed cluster call: KOVZ0003E with the Windows text of the code.
inline void expectClusterFailure(const KOVMSCSException& e, DWORD code, const std::string& function, int rc = 4012)
{
    EXPECT_EQ(e.getErrorCode(), code);
    EXPECT_EQ(e.getFailedMSCSFunction(), text(function));
    EXPECT_EQ(e.getTrace(), windowsText(code));
    EXPECT_EQ(e.getRC(), rc);
    EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.mscs.nls");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVMSCSMessages");
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0003E");
    EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{windowsText(code)});
}

}  // namespace kovtest

#endif
