// What the service does with every result of creating the Java virtual
// machine and with every way the adapter's main can end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "KOVSvcEvents.h"
#include "ServiceSandbox.h"
#include "winsvc.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class JavaLauncherTest : public ServiceSandbox {
protected:
    // Starts the service and returns the exit status of its process.
    int runService() {
        // EXPECT instead of ASSERT, because a function that returns a value cannot contain a fatal
        // gtest assertion.
        EXPECT_EQ(install().status, 0);
        const ProgramResult started = kovsc("start");
        EXPECT_EQ(started.status, 0) << started.output;
        return waitForProcessEnd();
    }

    // Has to run before runService, since the change reaches the service through the properties
    // file.
    void useJavaHome(const std::string& home) {
        properties["java-home"] = home;
        writeProperties();
    }

    // The start-up wait at its real length, which a start that fails never
    // waits out: a virtual machine slow to be made on a loaded machine is
    // still starting, not running.
    void useRealStartWait() { realWait = std::make_unique<ScopedEnvironment>("KOV_SLEEP_SCALE", "1"); }

    // A start that failed: stopped at once with the code of what happened,
    // never the "2001" of a start-up wait that ran out, and never running.
    // A library that did not load adds its path and the reason to the event.
    void expectFailedStart(const char* javaMainCode) {
        const ServiceStatusRecord record = status();
        EXPECT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
        EXPECT_EQ(record.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
        EXPECT_EQ(record.status.dwServiceSpecificExitCode, std::stoul(javaMainCode));
        EXPECT_THAT(trace(), AllOf(HasSubstr(std::string(javaMainCode)), Not(HasSubstr("2001"))));
        int javaMainEvents = 0;
        for (const EventRecord& event : events()) {
            if (event.id == EVENT_JAVA_MAIN_FAILED) {
                ++javaMainEvents;
                EXPECT_EQ(event.strings.at(0), SERVICE_NAME);
                EXPECT_EQ(event.strings.at(1), javaMainCode);
            }
        }
        EXPECT_EQ(javaMainEvents, 1) << javaMainCode;
        EXPECT_THAT(eventIds(), Not(Contains(EVENT_SERVICE_RUNNING)));
    }

    std::unique_ptr<ScopedEnvironment> realWait;
};

// A value that the fake library returns for the creation of the virtual machine, and the trace
// text it leads to.
struct CreateFailure {
    const char* name;
    int result;
    const char* traceText;
};

class JavaVMCreateFailureTest : public JavaLauncherTest, public ::testing::WithParamInterface<CreateFailure> {};

TEST_P(JavaVMCreateFailureTest, EndsTheStartWithItsReason) {
    useRealStartWait();
    useJavaHome(KOV_TEST_FAKE_JVM_HOME);
    ScopedEnvironment result("KOV_TEST_JVM_RESULT", std::to_string(GetParam().result));
    EXPECT_EQ(runService(), 255) << trace();
    EXPECT_THAT(trace(), AllOf(HasSubstr("Library successfully loaded."), HasSubstr(GetParam().traceText),
                               HasSubstr("1001Unable to instantiate the JVM")));
    expectFailedStart("1001");
}

// The negative numbers are the JNI error codes. For -5, JNI_EEXIST, the trace shows that an
// existing machine was looked for and none was found. 7 is no JNI code and still has to end the
// start in the same way, with 1001.
INSTANTIATE_TEST_SUITE_P(EveryResult, JavaVMCreateFailureTest,
                         ::testing::Values(CreateFailure{"JniErr", -1, "Unable to create Java VM. - JNI_ERR \n"},
                                           CreateFailure{"JniEDetached", -2, "Unable to create Java VM. - JNI_EDETACHED \n"},
                                           CreateFailure{"JniEVersion", -3, "Unable to create Java VM. - JNI_EVERSION \n"},
                                           CreateFailure{"JniENoMem", -4, "Unable to create Java VM. - JNI_ENOMEM \n"},
                                           CreateFailure{"JniEInval", -6, "Unable to create Java VM. - JNI_EINVAL \n"},
                                           CreateFailure{"JniEExistWithoutVM", -5, "No Java VM exists to attach to."},
                                           CreateFailure{"UnknownResult", 7, "createJavaVM"}),
                         [](const ::testing::TestParamInfo<CreateFailure>& tested) { return tested.param.name; });

TEST_F(JavaLauncherTest, ALibraryThatIsNoneFallsBackToTheStub) {
    useRealStartWait();
    useJavaHome(KOV_TEST_BAD_JVM_HOME);
    EXPECT_EQ(runService(), 255);
    EXPECT_THAT(trace(), AllOf(HasSubstr("Loading library " KOV_TEST_BAD_JVM_HOME "/lib/server/libjvm.so"),
                               HasSubstr("Unable to load library"), HasSubstr("JNI_ERR ")));
    expectFailedStart("1001");
}

TEST_F(JavaLauncherTest, BothHomesEmptyFindNoLibrary) {
    useRealStartWait();
    useJavaHome("");
    EXPECT_EQ(runService(), 255);
    EXPECT_THAT(trace(), HasSubstr("Loading library /lib/server/libjvm.so"));
    expectFailedStart("1001");
}

struct LibraryFailure {
    const char* name;
    const char* home;
    const char* reason;
};

class JavaLibraryFailureTest : public JavaLauncherTest, public ::testing::WithParamInterface<LibraryFailure> {};

// The operator learns from the error line and the event which library did
// not load and why, not only that the virtual machine was not created.
TEST_P(JavaLibraryFailureTest, NamesTheLibraryAndTheReason) {
    useJavaHome(GetParam().home);
    EXPECT_EQ(runService(), 255);
    const std::string library = std::string(GetParam().home) + "/lib/server/libjvm.so";
    EXPECT_THAT(output(), HasSubstr("Error: service/host/KOVSvcController.cpp.loadJVM - Unable to load library " +
                                    library + ": " + GetParam().reason + "\n"));
    bool reported = false;
    for (const EventRecord& event : events()) {
        reported |= event.id == EVENT_JAVA_MAIN_FAILED &&
                    event.strings == std::vector<std::string>{SERVICE_NAME, "1001", library, GetParam().reason};
    }
    EXPECT_TRUE(reported) << trace();
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, JavaLibraryFailureTest,
    ::testing::Values(LibraryFailure{"Missing", "", "The specified module could not be found. (126)"},
                      LibraryFailure{"NoLibrary", KOV_TEST_BAD_JVM_HOME,
                                     "%1 is not a valid Win32 application. (193)"}),
    [](const ::testing::TestParamInfo<LibraryFailure>& tested) { return tested.param.name; });

TEST_F(JavaLauncherTest, AMissingMainClassIsReported) {
    useRealStartWait();
    properties["service-main-class"] = "com/norvak/kov/test/svc/NoSuchMain";
    writeProperties();
    EXPECT_EQ(runService(), 255);
    EXPECT_THAT(trace(), AllOf(HasSubstr("Exception occured!"), HasSubstr("1002 Unable to find main class")));
    expectFailedStart("1002");
}

TEST_F(JavaLauncherTest, AClassWithoutMainIsReported) {
    useRealStartWait();
    properties["service-main-class"] = "java/lang/Object";
    writeProperties();
    EXPECT_EQ(runService(), 255);
    expectFailedStart("1003");
}

// One way for the adapter's main to end, with the process status, service status and trace text
// that have to follow from it.
struct MainEnding {
    const char* name;
    const char* action;
    // How long main waits first: one that ends before the start-up watch
    // has seen it run is a failed start, not an ending.
    int delayMs;
    // As the parent process sees it, which is the low eight bits of the exit code: -1 arrives as
    // 255.
    int processStatus;
    DWORD win32ExitCode;
    DWORD serviceExitCode;
    const char* traceText;
};

class JavaMainEndingTest : public JavaLauncherTest, public ::testing::WithParamInterface<MainEnding> {};

// A main that returns or throws leaves the service to notice; exit codes
// reach the hooks; a crash ends in the abort hook.
TEST_P(JavaMainEndingTest, EndsTheServiceAsTheAdapterEnded) {
    // Both variables reach main through the environment of the service process, so they are set
    // before runService.
    ScopedEnvironment action("KOV_TEST_MAIN_ACTION", GetParam().action);
    ScopedEnvironment delay("KOV_TEST_MAIN_DELAY_MS", std::to_string(GetParam().delayMs));
    EXPECT_EQ(runService(), GetParam().processStatus) << trace() << output();
    EXPECT_TRUE(waitForReport(1));
    EXPECT_THAT(trace(), HasSubstr(GetParam().traceText));
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(record.status.dwWin32ExitCode, GetParam().win32ExitCode);
    EXPECT_EQ(record.status.dwServiceSpecificExitCode, GetParam().serviceExitCode);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, JavaMainEndingTest,
    ::testing::Values(MainEnding{"Returns", "return", 2000, 0, NO_ERROR, 0, "Service stopped unexpected"},
                      MainEnding{"Throws", "throw", 2000, 255, ERROR_SERVICE_SPECIFIC_ERROR, 2003,
                                 "2003 The main method ended with an exception"},
                      MainEnding{"ExitsWithZero", "exit:0", 0, 0, NO_ERROR, 0, "exitHook - Entry"},
                      MainEnding{"ExitsWithThree", "exit:3", 0, 3, ERROR_SERVICE_SPECIFIC_ERROR, 3, "exitHook - Entry"},
                      MainEnding{"ExitsNegative", "exit:-1", 0, 255, ERROR_PROCESS_ABORTED, 0, "exitHook - Entry"},
                      MainEnding{"Halts", "halt:4", 0, 4, ERROR_SERVICE_SPECIFIC_ERROR, 4, "exitHook - Entry"},
                      MainEnding{"Crashes", "crash", 0, 255, ERROR_PROCESS_ABORTED, 0, "abortHook - Entry"}),
    [](const ::testing::TestParamInfo<MainEnding>& tested) { return tested.param.name; });

TEST_F(JavaLauncherTest, AnExceptionOutOfMainIsReportedAsAFailure) {
    ScopedEnvironment action("KOV_TEST_MAIN_ACTION", "throw");
    ScopedEnvironment delay("KOV_TEST_MAIN_DELAY_MS", "2000");
    EXPECT_EQ(runService(), 255) << trace();
    EXPECT_THAT(eventIds(), Contains(EVENT_SERVICE_RUNNING));
    EXPECT_THAT(eventIds(), Not(Contains(EVENT_SERVICE_STOPPED)));
    bool reported = false;
    for (const EventRecord& event : events()) {
        reported |= event.id == EVENT_JAVA_MAIN_FAILED && event.strings.size() == 2 && event.strings[1] == "2003";
    }
    EXPECT_TRUE(reported);
    EXPECT_THAT(output(), HasSubstr("the adapter failed"));
    // A service has no standard error stream: the exception's text and stack
    // are in the trace.
    EXPECT_THAT(trace(), AllOf(HasSubstr("invokeMainMethod ERROR: - java.lang.IllegalStateException: the adapter failed\n"),
                               HasSubstr("invokeMainMethod ERROR: - \tat com.norvak.kov.test.svc.RecordingMain.main(")));
}

// A main that throws before the start-up wait is over fails the start at
// once with the code of a throw.
TEST_F(JavaLauncherTest, AMainThatThrowsAtOnceFailsTheStartWithItsCode) {
    useRealStartWait();
    ScopedEnvironment action("KOV_TEST_MAIN_ACTION", "throw");
    EXPECT_EQ(runService(), 255) << trace();
    EXPECT_THAT(trace(), AllOf(HasSubstr("2003 The main method ended with an exception"), Not(HasSubstr("2001"))));
    expectFailedStart("2003");
}

struct NulValue {
    const char* name;
    const char* key;
};

class NulValueTest : public JavaLauncherTest, public ::testing::WithParamInterface<NulValue> {};

// A value cut short at its NUL would start the adapter with other folders or
// another class than the file names; the start is refused instead.
TEST_P(NulValueTest, RefusesTheStartNamingTheKey) {
    ASSERT_EQ(install().status, 0);
    properties[GetParam().key] += std::string("\0/more", 6);
    writeProperties();
    ASSERT_EQ(kovsc("start").status, 0);
    EXPECT_EQ(waitForProcessEnd(), 255) << trace();
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
    EXPECT_EQ(record.status.dwServiceSpecificExitCode, 2004u);
    EXPECT_THAT(trace(), HasSubstr(std::string("2004 The value of ") + GetParam().key +
                                   " in the properties file holds a NUL byte"));
    EXPECT_EQ(report(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryUse, NulValueTest,
                         ::testing::Values(NulValue{"ApplicationServerHome", "apx-home"},
                                           NulValue{"MainClass", "service-main-class"},
                                           NulValue{"InstallRoot", "kov-install-root"}),
                         [](const ::testing::TestParamInfo<NulValue>& tested) { return tested.param.name; });

struct UnreadableProperties {
    const char* name;
    void (*spoil)(const std::string& path);
    // The error line's text around the file's path.
    const char* beforePath;
    const char* afterPath;
};

class UnreadablePropertiesTest : public JavaLauncherTest,
                                 public ::testing::WithParamInterface<UnreadableProperties> {};

// Without a service name from the file, the events go out under the name the
// manager started the service with, and an error line names the file and
// why it was not read, so the operator sees why the start failed (no Java
// runtime to load).
TEST_P(UnreadablePropertiesTest, ReportsTheFailedStartUnderTheServiceName) {
    useRealStartWait();
    ASSERT_EQ(install().status, 0);
    GetParam().spoil(propertiesFile);
    ASSERT_EQ(kovsc("start").status, 0);
    EXPECT_EQ(waitForProcessEnd(), 255) << output();
    EXPECT_EQ(status().status.dwServiceSpecificExitCode, 1001u);
    const std::vector<EventRecord> written = events();
    ASSERT_FALSE(written.empty());
    for (const EventRecord& event : written) {
        EXPECT_EQ(event.source, SERVICE_NAME) << event.id;
    }
    EXPECT_THAT(eventIds(), AllOf(Contains(EVENT_MISSING_PROPERTY), Contains(EVENT_JAVA_MAIN_FAILED)));
    EXPECT_THAT(output(), HasSubstr("Error: service/common/KOVSvcProperties.cpp.KOVSvcProperties::load - " +
                                    std::string(GetParam().beforePath) + propertiesFile + GetParam().afterPath +
                                    "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, UnreadablePropertiesTest,
    ::testing::Values(
        UnreadableProperties{"Missing", [](const std::string& path) { std::filesystem::remove(path); },
                             "Unable to read the properties file ", ": No such file or directory"},
        UnreadableProperties{"AFolder",
                             [](const std::string& path) {
                                 std::filesystem::remove(path);
                                 std::filesystem::create_directory(path);
                             },
                             "Unable to read the properties file ", ": Is a directory"},
        UnreadableProperties{"Utf16",
                             [](const std::string& path) {
                                 std::ofstream(path, std::ios::binary) << std::string("\xFF\xFEs\0=\0x\0", 8);
                             },
                             "The properties file starts with a UTF-16 byte order mark and is not read; save it in "
                             "the ANSI code page, or as UTF-8 with a byte order mark: ",
                             ""}),
    [](const ::testing::TestParamInfo<UnreadableProperties>& tested) { return tested.param.name; });

TEST_F(JavaLauncherTest, ANegativeExitWritesNoStoppedEvent) {
    ScopedEnvironment action("KOV_TEST_MAIN_ACTION", "exit:-1");
    EXPECT_EQ(runService(), 255);
    // A negative code is treated as an abort, so the log must not claim an orderly stop.
    EXPECT_THAT(eventIds(), Not(Contains(EVENT_SERVICE_STOPPED)));
}

}  // namespace
