#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "KOVNativeException.h"
#include "KOVNativePluginFactory.h"
#include "../core/KOVTestCaseName.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

// These system texts are expected in two places of one failure, as the last fill-in of the message
// and as the trace, so one constant serves both.
const std::u16string MISSING_MODULE = u"Windows error code=126 Text=The specified module could not be found.";
const std::u16string MISSING_PROCEDURE = u"Windows error code=127 Text=The specified procedure could not be found.";
// The system's text has an insert, which stays unfilled.
const std::u16string NOT_A_LIBRARY = u"Windows error code=193 Text=%1 is not a valid Win32 application.";
const std::u16string BAD_PATH = u"Windows error code=161 Text=The specified path is invalid.";
// Lies in the folder "plugins" below the bridge's; exports no getPlugin.
const char16_t* const FOLDER_PLUGIN = u"plugins\\kovtestfolderplugin";
// Goes down one folder and up two, so it ends in a "lib" folder beside the bridge's own. It begins
// like FOLDER_PLUGIN, which loads, yet has to be refused with error 161.
const char16_t* const ESCAPING_PLUGIN = u"plugins\\..\\..\\lib\\kovtestnogetplugin";

const char16_t* const FACTORY = u"KOVNativePluginFactoryN";
const char16_t* const FACTORY_FILE = u"bridge/KOVNativePluginFactory.cpp";

class KOVNativePluginFactoryTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // plug-in object would be requested from a fixture that was not set up.
        if (!HasFatalFailure()) {
            plugin = pluginObject();
        }
    }

    // Passes an empty properties document, so that the library name is all that varies. A failed
    // start leaves a Java exception pending, which the calling test has to take.
    jint initWith(const char16_t* library) { return initNativePlugin(plugin, library, propertiesDocument({})); }

    jobject plugin = nullptr;
};

// The message id tells two kinds of failure apart. KOVY0004E means the library did not load and
// has the library name and the system text as fill-ins; KOVY0009E means an entry point was not
// found and puts that entry point's name in front of those two.
struct LoaderFailureCase : KOVTestCase {
    const char16_t* library;
    const char16_t* messageId;
    std::vector<JavaText::Text> fillIns;
    std::u16string trace;
};

class KOVNativePluginLoaderFailureTest : public KOVNativePluginFactoryTest,
                                         public ::testing::WithParamInterface<LoaderFailureCase> {};

TEST_P(KOVNativePluginLoaderFailureTest, IsRaisedInJavaWithEveryField)
{
    const LoaderFailureCase& c = GetParam();
    // The failure has to show both as the returned 4020 and as a pending exception with the same
    // code. Checking only one would miss a native that throws but returns 0, or one that returns
    // 4020 and throws nothing.
    EXPECT_EQ(initWith(c.library), 4020);
    expectFailure({4020, FACTORY, u"initNativePluginFactory", FACTORY_FILE, c.messageId, c.fillIns, c.trace});
}

// The fill-ins repeat the library name exactly as it was passed, with no folder or suffix added.
// The name with U+1F600, a surrogate pair in UTF-16, would come back changed if it were narrowed
// on the way.
INSTANTIATE_TEST_SUITE_P(
    Libraries, KOVNativePluginLoaderFailureTest,
    ::testing::Values(
        LoaderFailureCase{{"MissingLibrary"},
                          u"kovtestnosuchplugin",
                          u"KOVY0004E",
                          {u"kovtestnosuchplugin", MISSING_MODULE},
                          MISSING_MODULE},
        LoaderFailureCase{{"NotALibrary"},
                          u"kovtestnotaplugin",
                          u"KOVY0004E",
                          {u"kovtestnotaplugin", NOT_A_LIBRARY},
                          NOT_A_LIBRARY},
        LoaderFailureCase{{"MissingName"},
                          u"kovtest\U0001F600missing",
                          u"KOVY0004E",
                          {u"kovtest\U0001F600missing", MISSING_MODULE},
                          MISSING_MODULE},
        LoaderFailureCase{{"WithoutInitPlugin"},
                          PLUGIN_WITHOUT_INIT,
                          u"KOVY0009E",
                          {u"initPlugin", PLUGIN_WITHOUT_INIT, MISSING_PROCEDURE},
                          MISSING_PROCEDURE},
        LoaderFailureCase{{"WithoutGetPlugin"},
                          PLUGIN_WITHOUT_GET,
                          u"KOVY0009E",
                          {u"getPlugin", PLUGIN_WITHOUT_GET, MISSING_PROCEDURE},
                          MISSING_PROCEDURE},
        // Found below the bridge's folder, whatever the current directory:
        // loaded, then refused for its missing entry point.
        LoaderFailureCase{{"RelativePathInTheBridgesFolder"},
                          FOLDER_PLUGIN,
                          u"KOVY0009E",
                          {u"getPlugin", FOLDER_PLUGIN, MISSING_PROCEDURE},
                          MISSING_PROCEDURE},
        LoaderFailureCase{{"RelativePathOutOfTheBridgesFolder"},
                          ESCAPING_PLUGIN,
                          u"KOVY0004E",
                          {ESCAPING_PLUGIN, BAD_PATH},
                          BAD_PATH}),
    KOVTestCaseName());

TEST_F(KOVNativePluginFactoryTest, AfterAMissingGetPluginThePluginCannotBeAskedFor)
{
    // The echo plug-in starts first, so that a working getPlugin is already known when the second
    // start fails. The failed start must not leave the earlier entry point in use, so the request
    // below is refused on a null pointer.
    initEcho(plugin);
    EXPECT_EQ(initWith(PLUGIN_WITHOUT_GET), 4020);
    // Taken before the next native call, so that expectFailure below sees the exception raised by
    // invoke and not the one of the failed start.
    EXPECT_TRUE(takePendingException());
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    expectFailure({4020, FACTORY, u"getPluginImplementation", FACTORY_FILE, u"KOVY0008E",
                   {u"NULL == this->lpfnGetPlugin"}, u"NULL == this->lpfnGetPlugin"});
}

TEST_F(KOVNativePluginFactoryTest, ALibraryNamedByItsPathIsLoadedFromThere)
{
    // The path is widened char by char below, which keeps it intact as long as it is plain ASCII.
    const std::string path = KOV_TEST_ECHO_PLUGIN_PATH;
    EXPECT_EQ(initWith(std::u16string(path.begin(), path.end()).c_str()), 0);
    expectNoPendingException();
    EXPECT_NE(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);

    // Keeps the folder up to the last slash and adds one that does not exist: "/a/b.so" gives
    // "/a/no-such-folder/libkovtestechoplugin.so". The file name is that of the echo plug-in, so a
    // loader that fell back to the bare name could find it, and the start would not fail as
    // expected.
    const std::string elsewhere = path.substr(0, path.rfind('/')) + "/no-such-folder/libkovtestechoplugin.so";
    EXPECT_EQ(initWith(std::u16string(elsewhere.begin(), elsewhere.end()).c_str()), 4020);
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown && thrown->native);
    EXPECT_EQ(thrown->native->messageId, u"KOVY0004E");
}

TEST_F(KOVNativePluginFactoryTest, LoadingTracesTheNameAndEachFailure)
{
    initWith(u"kovtestnosuchplugin");
    takePendingException();
    std::vector<std::vector<JavaText::Text>> factoryRecords;
    for (const LoggerCall& call : logger.records()) {
        // Keeps only the factory's own message records; entering and exiting records and those of
        // other classes would make the exact comparison below depend on unrelated tracing.
        if (call.arguments[0] == FACTORY && (call.method == "finest" || call.method == "fine")) {
            factoryRecords.push_back(call.arguments);
        }
    }
    // The name is traced before the attempt, so the log names the library whatever the outcome.
    // The second record joins the same name and the system's text.
    EXPECT_EQ(factoryRecords,
              (std::vector<std::vector<JavaText::Text>>{
                  {FACTORY, u"initNativePluginFactory", u"LoadLibraryName: kovtestnosuchplugin"},
                  {FACTORY, u"initNativePluginFactory", u"Failed to load: kovtestnosuchplugin " + MISSING_MODULE}}));
}

// The returned and the raised code are kept apart because they can differ: a failure without a
// code of its own is raised with 0, but the native returns 4020, since a returned 0 would read as
// success.
struct StartFailureCase : KOVTestCase {
    const char16_t* how;
    int returned;
    int raised;
};

class KOVNativePluginStartFailureTest : public KOVNativePluginFactoryTest,
                                        public ::testing::WithParamInterface<StartFailureCase> {};

// A start that fails without a return code of its own returns 4020.
TEST_P(KOVNativePluginStartFailureTest, ReturnsTheFailuresReturnCode)
{
    // The properties themselves tell the echo plug-in where and how to fail, so the library loads
    // normally and the failure comes from inside initPlugin.
    const std::u16string failingStart =
        propertiesDocument({{u"echo-fail-in", u"initPlugin"}, {u"echo-fail-with", GetParam().how}});
    EXPECT_EQ(initNativePlugin(plugin, ECHO_PLUGIN, failingStart), GetParam().returned);
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown && thrown->native);
    EXPECT_EQ(thrown->native->rc, GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Failures, KOVNativePluginStartFailureTest,
                         ::testing::Values(StartFailureCase{{"WithReturnCode"}, u"native", 4012, 4012},
                                           StartFailureCase{{"WithoutReturnCode"}, u"no-rc", 4020, 0},
                                           StartFailureCase{{"StandardException"}, u"std", 4020, 4020}),
                         KOVTestCaseName());

TEST_F(KOVNativePluginFactoryTest, ANullLibraryNameOrPropertiesDocumentIsRefusedAsUnreadable)
{
    // The name is refused while the Java string is read, before a library is looked for. That is
    // why the failure carries 4012 and the string utility's class instead of the factory's 4020.
    EXPECT_EQ(initNativePlugin(plugin, std::nullopt, propertiesDocument({})), 4012);
    expectFailure({4012, u"KOVJNIStringUtilsN", u"createUnicodeStringFromJString", u"bridge/KOVJNIStringUtils.cpp",
                   u"KOVY0008E", {u"NULL == jsString"}, u"NULL == jsString"});
    EXPECT_EQ(initNativePlugin(plugin, ECHO_PLUGIN, std::nullopt), 4012);
    EXPECT_TRUE(takePendingException());
}

TEST_F(KOVNativePluginFactoryTest, APropertiesDocumentThatIsNotUtf16IsRefusedAsUnreadable)
{
    const std::u16string loneSurrogate =
        withALoneSurrogate(propertiesDocument({{u"plugin-domain-name", u"echo domain"}}), u"echo domain");
    EXPECT_EQ(initNativePlugin(plugin, ECHO_PLUGIN, loneSurrogate), 4012);
    expectFailure({4012, u"KOVUnicodeStringUtils", u"createUTF8StringFromUnicodeString",
                   u"core/model/KOVUnicodeStringUtils.cpp", u"KOVY0008E", {u"U_INVALID_CHAR_FOUND"},
                   u"U_INVALID_CHAR_FOUND"});
}

TEST_F(KOVNativePluginFactoryTest, ANameThatCannotBeConvertedIsASetUpFailure)
{
    // Bogus is ICU's state for an invalid string and differs from an empty one. The factory is
    // called directly because the state is set on the ICU object itself.
    UnicodeString bogus;
    bogus.setToBogus();
    try {
        KOVNativePluginFactory::initNativePluginFactory(bogus);
        // Reached only when nothing was thrown. Without it the test would pass silently, as the
        // checks sit in the catch block.
        ADD_FAILURE() << "a bogus name was loaded";
    } catch (const KOVNativeException& e) {
        EXPECT_EQ(e.getRC(), 4020);
        EXPECT_EQ(e.getKOVMessagePackage(), UnicodeString(u"com.norvak.kov.natplugin.nls"));
        EXPECT_EQ(e.getKOVMessageClass(), UnicodeString(u"KOVNativeMessages"));
        EXPECT_EQ(e.getKOVMessageId(), UnicodeString(u"KOVY0001E"));
        // The trace is the one fill-in. Its wording is not fixed here, only that it is not empty.
        EXPECT_EQ(e.getKOVMessageFillIns(), std::list<UnicodeString>{e.getTrace()});
        EXPECT_FALSE(e.getTrace().isEmpty());
    }
}

TEST_F(KOVNativePluginFactoryTest, ASecondStartBindsTheLoggerOfTheNewCaller)
{
    initEcho(plugin);
    StandInLogger second;
    jobject other = newPlugin(second.object());
    initEcho(other);
    // Both logs are emptied after both starts, so that only the request below counts. It goes
    // through the first object, yet its records must arrive at the logger of the second, because
    // the binding belongs to the latest start and not to the object.
    logger.clear();
    second.clear();
    invoke(plugin, u"GET_DOMAIN", u"");
    EXPECT_TRUE(logger.calls().empty());
    EXPECT_FALSE(second.records().empty());
}

// The cause is the class of the Java exception underneath. A missing field makes GetFieldID raise
// NoSuchFieldError, whereas reading a null field raises nothing, so the expected cause is then
// empty.
struct BootstrapFailureCase : KOVTestCase {
    const char* callerClass;  // null: a plug-in object without a logger
    const char16_t* trace;
    const char* cause;
};

class KOVNativePluginBootstrapTest : public KOVNativePluginFactoryTest,
                                     public ::testing::WithParamInterface<BootstrapFailureCase> {};

// Binding the logger fails before anything is traced, even to a logger bound earlier.
TEST_P(KOVNativePluginBootstrapTest, FailsWithoutATrace)
{
    // A first, successful start binds the test's logger. Once it is cleared, a single call on it
    // would show that the failing start had traced to the old binding.
    initEcho(plugin);
    logger.clear();
    jobject caller = GetParam().callerClass != nullptr ? newObject(GetParam().callerClass) : newPlugin(nullptr);
    ASSERT_NE(caller, nullptr);
    EXPECT_EQ(initNativePlugin(caller, ECHO_PLUGIN, propertiesDocument({})), 4020);
    expectFailure({4020, u"KOVNativePluginN", u"initNativeLoggerN", u"bridge/KOVNativePluginN.cpp", u"KOVY0001E",
                   {GetParam().trace}, GetParam().trace, GetParam().cause});
    EXPECT_TRUE(logger.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Callers, KOVNativePluginBootstrapTest,
                         ::testing::Values(BootstrapFailureCase{{"WithoutLoggerField"},
                                                                "com/norvak/kov/nat/test/PluginWithoutLogger",
                                                                u"NULL == GetFieldID(\"ivLogger\")",
                                                                "java.lang.NoSuchFieldError"},
                                           BootstrapFailureCase{{"WithNullLogger"},
                                                                nullptr,
                                                                u"NULL == GetObjectField(fidIvLogger)",
                                                                ""}),
                         KOVTestCaseName());

}  // namespace
}  // namespace kovtest
