#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "AttachedThread.h"
#include "JvmTest.h"

namespace kovtest {
namespace {

constexpr const char* pluginClass = "com/norvak/kov/nat/plugin/KOVNativePlugin";
constexpr const char* loggerClass = "com/norvak/kov/nat/utils/KOVNativeLogger";
constexpr const char* exceptionClass = "com/norvak/kov/nat/utils/KOVJNINativeException";
// A JNI descriptor: three strings in, void out. The name and the descriptor must both match for a
// lookup to succeed.
constexpr const char* traceSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
// Five strings and then a string array. The adjacent literals join into one descriptor, so the
// break inside the class name has no effect.
constexpr const char* messageSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/"
    "String;)V";

// One lookup to try; the field flag selects GetFieldID instead of GetMethodID.
struct Member {
    const char* className;
    const char* name;
    const char* signature;
    bool field;
};

// The members the bridge looks up by name and signature.
const Member bridgeContract[] = {
    {pluginClass, "ivLogger", "Lcom/norvak/kov/nat/utils/KOVNativeLogger;", true},
    {pluginClass, "initNativePluginN", "(Ljava/lang/String;Ljava/lang/String;)I", false},
    {pluginClass, "terminateNativePluginN", "()I", false},
    {pluginClass, "invokeNativePluginN", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
     false},
    {pluginClass, "initEventPublisherN", "()V", false},
    {pluginClass, "terminateEventPublisherN", "()V", false},
    {pluginClass, "getEventN", "()Ljava/lang/String;", false},
    {loggerClass, "config", messageSignature, false},
    {loggerClass, "entering", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {loggerClass, "exiting", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {loggerClass, "fine", traceSignature, false},
    {loggerClass, "finer", traceSignature, false},
    {loggerClass, "finest", traceSignature, false},
    {loggerClass, "info", messageSignature, false},
    {loggerClass, "severe", messageSignature, false},
    {loggerClass, "warning", messageSignature, false},
    {loggerClass, "isLoggable", "(I)Z", false},
    {exceptionClass, "<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V", false},
    {exceptionClass, "<init>", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setRC", "(I)V", false},
    {exceptionClass, "setClassName", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setMethodName", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setFileName", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setLineNumber", "(I)V", false},
    {exceptionClass, "setKOVMessagePackage", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setKOVMessageClass", "(Ljava/lang/String;)V", false},
    {exceptionClass, "setKOVMessageFillIns", "([Ljava/lang/String;)V", false},
    {exceptionClass, "setKOVMessageId", "(Ljava/lang/String;)V", false},
};

class JvmFixtureTest : public JvmTest {
protected:
    // The message is passed as a reference and not as text, so that a test can also send null.
    void fine(jobject logger, jstring message) {
        callVoid(logger, "fine", traceSignature, javaString(u"KOVTestN"), javaString(u"fine"), message);
    }
};

TEST_F(JvmFixtureTest, StandInClassesDeclareEveryMemberTheBridgeLooksUp) {
    for (const Member& m : bridgeContract) {
        SCOPED_TRACE(std::string(m.className) + "." + m.name + " " + m.signature);
        jclass type = env()->FindClass(m.className);
        // A failed FindClass leaves an exception pending, so there is one to describe. The message
        // is evaluated only on failure.
        ASSERT_NE(type, nullptr) << takePendingException()->describe();
        // Both lookups return null with an exception pending when the member is missing.
        const bool found = m.field ? env()->GetFieldID(type, m.name, m.signature) != nullptr
                                   : env()->GetMethodID(type, m.name, m.signature) != nullptr;
        // EXPECT lets the loop go on and report every missing member in one run. Taking the
        // exception also clears it, which the JNI calls that follow need.
        EXPECT_TRUE(found) << takePendingException().value_or(PendingJavaException{}).describe();
        env()->DeleteLocalRef(type);
    }
}

TEST_F(JvmFixtureTest, LoggerRecordsEveryCallInOrderWithItsArguments) {
    StandInLogger logger;
    ASSERT_NE(logger.object(), nullptr);
    jobject java = logger.object();
    // This character lies outside the basic multilingual plane and takes two UTF-16 units, so the
    // comparison below shows that surrogate pairs cross unchanged.
    const std::u16string nonBmp = u"node \U0001F600";

    EXPECT_TRUE(callBoolean(java, "isLoggable", "(I)Z", 3));
    // A null message must be recorded as nullopt, distinct from an empty text.
    fine(java, nullptr);
    callVoid(java, "info", messageSignature, javaString(u"KOVTestN"), javaString(u"run"),
             javaString(u"com.norvak.kov.natplugin.nls"), javaString(u"KOVNativeMessages"), javaString(u"KOVY0006E"),
             JavaText::makeArray(env(), {u"first", nonBmp}));
    // The null array must come back as a missing list of fill-ins, not as an empty one.
    callVoid(java, "warning", messageSignature, javaString(u"KOVTestN"), javaString(u"run"), javaString(u"p"),
             javaString(u"c"), javaString(u"id"), nullptr);
    expectNoPendingException();

    const std::vector<LoggerCall> calls = logger.calls();
    // isLoggable, fine, info and warning make four calls. records() below leaves out the
    // isLoggable query, which makes three.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "isLoggable");
    // The int argument is recorded as text.
    EXPECT_EQ(calls[0].arguments, (std::vector<JavaText::Text>{u"3"}));
    EXPECT_EQ(calls[1].method, "fine");
    EXPECT_EQ(calls[1].arguments, (std::vector<JavaText::Text>{u"KOVTestN", u"fine", std::nullopt}));
    EXPECT_EQ(calls[2].method, "info");
    // Only the five strings appear here; the array, info's sixth argument, is kept apart in
    // fillIns.
    EXPECT_EQ(calls[2].arguments,
              (std::vector<JavaText::Text>{u"KOVTestN", u"run", u"com.norvak.kov.natplugin.nls",
                                           u"KOVNativeMessages", u"KOVY0006E"}));
    EXPECT_EQ(calls[2].fillIns, (std::vector<JavaText::Text>{u"first", nonBmp}));
    EXPECT_EQ(calls[3].method, "warning");
    EXPECT_EQ(calls[3].fillIns, std::nullopt);

    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].method, "fine");
    logger.clear();
    EXPECT_TRUE(logger.calls().empty());
}

TEST_F(JvmFixtureTest, LoggerLevelIsSettableAndAMethodCanBeMadeToThrow) {
    StandInLogger logger;
    jobject java = logger.object();
    logger.setLevel(5);
    // The level is an inclusive lower limit: with 5 set, 4 is refused and 5 is accepted.
    EXPECT_FALSE(callBoolean(java, "isLoggable", "(I)Z", 4));
    EXPECT_TRUE(callBoolean(java, "isLoggable", "(I)Z", 5));
    logger.setLevel(8);
    EXPECT_FALSE(callBoolean(java, "isLoggable", "(I)Z", 7));

    logger.throwFrom("fine");
    fine(java, javaString(u"lost"));
    // Taken before any further call, because the helpers refuse to run while an exception is
    // pending.
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->className, "java.lang.IllegalStateException");
    ASSERT_EQ(logger.records().size(), 1u) << "the call is recorded before it throws";

    logger.throwFrom("");
    fine(java, javaString(u"kept"));
    expectNoPendingException();
}

TEST_F(JvmFixtureTest, NativeExceptionCarriesItsFieldsAndTheOrderOfItsSetters) {
    jclass type = env()->FindClass(exceptionClass);
    ASSERT_NE(type, nullptr);
    jobject cause = newObject("java/lang/IllegalStateException");
    // Looked up by hand, since newObject() uses the constructor without arguments and this test
    // needs the one with a message and a cause.
    jmethodID constructor = env()->GetMethodID(type, "<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V");
    jobject thrown = env()->NewObject(type, constructor, javaString(u"trace text"), cause);
    ASSERT_NE(thrown, nullptr);
    const auto setText = [&](const char* setter, const char16_t* value) {
        callVoid(thrown, setter, "(Ljava/lang/String;)V", javaString(value));
    };
    // Each setter gets a value of its own, so two fields that were mixed up would show. The class
    // name and the file name differ only by the final N.
    callVoid(thrown, "setRC", "(I)V", 4020);
    setText("setClassName", u"KOVNativePluginN");
    setText("setMethodName", u"invoke");
    setText("setFileName", u"KOVNativePlugin");
    callVoid(thrown, "setLineNumber", "(I)V", 120);
    setText("setKOVMessagePackage", u"com.norvak.kov.natplugin.nls");
    setText("setKOVMessageClass", u"KOVNativeMessages");
    // Fill-ins that are set to null must read back as nullopt, while the setter call itself still
    // counts in setterCalls.
    callVoid(thrown, "setKOVMessageFillIns", "([Ljava/lang/String;)V", nullptr);
    setText("setKOVMessageId", u"KOVY0006E");
    // Throw() makes the exception pending, as native code would, and nothing but taking it may
    // follow.
    ASSERT_EQ(env()->Throw(static_cast<jthrowable>(thrown)), JNI_OK);

    const std::optional<PendingJavaException> taken = takePendingException();
    ASSERT_TRUE(taken);
    // The name is in the dotted Java form, unlike the form with slashes that FindClass needs.
    EXPECT_EQ(taken->className, "com.norvak.kov.nat.utils.KOVJNINativeException");
    EXPECT_EQ(taken->message, u"trace text");
    EXPECT_EQ(taken->causeClassName, "java.lang.IllegalStateException");
    ASSERT_TRUE(taken->native);
    const PendingJavaException::NativeFields& fields = *taken->native;
    EXPECT_EQ(fields.rc, 4020);
    EXPECT_EQ(fields.className, u"KOVNativePluginN");
    EXPECT_EQ(fields.methodName, u"invoke");
    EXPECT_EQ(fields.fileName, u"KOVNativePlugin");
    EXPECT_EQ(fields.lineNumber, 120);
    EXPECT_EQ(fields.messagePackage, u"com.norvak.kov.natplugin.nls");
    EXPECT_EQ(fields.messageClass, u"KOVNativeMessages");
    EXPECT_EQ(fields.fillIns, std::nullopt);
    EXPECT_EQ(fields.messageId, u"KOVY0006E");
    // The nine setters are compared in the order in which they were called above, so a reordered
    // call fails here even if every value is right.
    EXPECT_EQ(fields.setterCalls,
              (std::vector<std::string>{"setRC", "setClassName", "setMethodName", "setFileName", "setLineNumber",
                                        "setKOVMessagePackage", "setKOVMessageClass", "setKOVMessageFillIns",
                                        "setKOVMessageId"}));
    // The first take must have cleared the exception.
    EXPECT_FALSE(takePendingException());
}

TEST_F(JvmFixtureTest, PluginHoldsTheLoggerItWasMadeWithInIvLogger) {
    StandInLogger logger;
    jclass type = env()->FindClass(pluginClass);
    jfieldID field = env()->GetFieldID(type, "ivLogger", "Lcom/norvak/kov/nat/utils/KOVNativeLogger;");
    jobject plugin = newPlugin(logger.object());
    ASSERT_NE(plugin, nullptr);
    // Two local references to one object can have different values, so the pointers cannot be
    // compared directly.
    EXPECT_TRUE(env()->IsSameObject(env()->GetObjectField(plugin, field), logger.object()));
    EXPECT_EQ(env()->GetObjectField(newPlugin(nullptr), field), nullptr);
    // Both classes must be found and have a constructor without arguments, which newObject()
    // relies on.
    EXPECT_NE(newObject("com/norvak/kov/nat/test/PluginWithoutLogger"), nullptr);
    EXPECT_NE(newObject("com/norvak/kov/nat/test/LoggerWithoutIsLoggable"), nullptr);
}

TEST_F(JvmFixtureTest, NativeThreadsSeeTheJvmOnlyWhileAttached) {
    StandInLogger logger;
    // A local reference is valid only in the thread that made it, so the worker needs a global
    // one.
    jobject java = env()->NewGlobalRef(logger.object());
    bool unattachedHasEnv = true;
    std::thread worker([&] {
        // Read before the attachment below and only stored here; the check follows after the join.
        unattachedHasEnv = TestJvm::instance().env() != nullptr;
        AttachedThread attached("kovtest-worker");
        // A failed ASSERT in the lambda leaves only the lambda, so the join still completes.
        ASSERT_NE(attached.env(), nullptr);
        // A JNIEnv belongs to one thread. The helpers use the environment of the test thread, so
        // the worker spells its calls out.
        JNIEnv* workerEnv = attached.env();
        jclass type = workerEnv->GetObjectClass(java);
        jmethodID entering = workerEnv->GetMethodID(type, "entering", "(Ljava/lang/String;Ljava/lang/String;)V");
        workerEnv->CallVoidMethod(java, entering, workerEnv->NewStringUTF("KOVTestN"), workerEnv->NewStringUTF("run"));
        EXPECT_FALSE(workerEnv->ExceptionCheck());
    });
    // The worker uses the global reference and the captured flag, so it must have ended before the
    // one is deleted and the other is read.
    worker.join();
    env()->DeleteGlobalRef(java);
    EXPECT_FALSE(unattachedHasEnv);
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 1u);
    // The recorded name shows that the call ran on the attached worker and not on the test thread.
    EXPECT_EQ(records[0].thread, "kovtest-worker");
}

TEST_F(JvmFixtureTest, WarningsOfTheJniChecksAreCollected) {
    StandInLogger logger;
    jclass type = env()->GetObjectClass(logger.object());
    jmethodID clear = env()->GetMethodID(type, "clear", "()V");
    // Called directly, because callVoid() checks for an exception afterwards, and that check would
    // prevent the warning this test wants.
    env()->CallVoidMethod(logger.object(), clear);
    // A JNI call without first checking for an exception that the call above may have thrown.
    env()->DeleteLocalRef(env()->NewStringUTF("unchecked"));
    env()->DeleteLocalRef(type);
    // Taking the output also removes it, so the check in TearDown() does not fail the test for a
    // warning it provoked.
    EXPECT_NE(TestJvm::instance().takeOutput().find("WARNING in native method"), std::string::npos);
}

TEST_F(JvmFixtureTest, LoadedLibraryBindsTheNativesOfTheStandInClasses) {
    // loadLibrary() hands a failure back as text, here with the name of the Java error in it.
    EXPECT_NE(TestJvm::instance().loadLibrary("/kov-no-such-folder/libnothing.so").find("UnsatisfiedLinkError"),
              std::string::npos);
    ASSERT_EQ(TestJvm::instance().loadLibrary(KOV_TEST_NATIVES_LIBRARY), "");
    jobject plugin = newPlugin(nullptr);
    // A native method without a loaded implementation throws UnsatisfiedLinkError, so an answer of
    // 7 shows that the call reached the library.
    EXPECT_EQ(callInt(plugin, "terminateNativePluginN", "()I"), 7);
}

// Paths are UTF-8, beyond the basic multilingual plane too.
TEST_F(JvmFixtureTest, LoadsALibraryWhosePathIsNotAscii) {
    // The four escaped bytes are U+1F600 in UTF-8. JNI's modified UTF-8 would write that character
    // as six bytes, so a path passed on in the wrong encoding would not be found. The process id
    // keeps parallel runs apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kovtest-\xF0\x9F\x98\x80-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "libkovtestnatives.so";
    std::filesystem::copy_file(KOV_TEST_NATIVES_LIBRARY, copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(TestJvm::instance().loadLibrary(copy.string()), "");
    // A library that is already mapped stays usable after its file is removed.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kovtest
