// kovsvchost started wrongly: a clear error and a failure code, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "KOVSvcEvents.h"
#include "ServiceSandbox.h"
#include "winsvc.h"

using ::testing::HasSubstr;

namespace {

class HostProgramTest : public ServiceSandbox {
protected:
    // Installs and starts the service; returns once the adapter has started.
    void startAdapter() {
        ASSERT_EQ(install().status, 0);
        const ProgramResult started = kovsc("start");
        ASSERT_EQ(started.status, 0) << started.output;
        ASSERT_TRUE(waitForState(SERVICE_RUNNING)) << trace() << output();
        ASSERT_TRUE(waitForReport()) << trace() << output();
    }

    void stopAdapter() {
        ASSERT_EQ(kovsc("stop").status, 0);
        EXPECT_EQ(waitForProcessEnd(), 0) << trace() << output();
    }

    std::string reportLine(const std::string& name) {
        const std::string text = report();
        const std::size_t start = text.find("\n" + name + "=");
        if (start == std::string::npos) {
            return std::string();
        }
        const std::size_t value = start + name.size() + 2;
        return text.substr(value, text.find('\n', value) - value);
    }
};

TEST_F(HostProgramTest, WithoutItsArgumentSaysWhatIsMissing) {
    const ProgramResult result = run({KOV_TEST_HOST_PROGRAM});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("Missing argument: the path of the service properties file"));
}

TEST_F(HostProgramTest, OutsideTheServiceManagerCannotStartTheDispatcher) {
    // The argument is valid this time, so the failure comes from the dispatcher: 1063 is
    // ERROR_FAILED_SERVICE_CONTROLLER_CONNECT, for a process not started by the service manager.
    const ProgramResult result = run({KOV_TEST_HOST_PROGRAM, propertiesFile});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("Error starting the Service Control Dispatcher."));
    EXPECT_THAT(result.output, HasSubstr("RC: 1063"));
}

TEST_F(HostProgramTest, WithoutPathTheStartFailsWithItsOwnCode) {
    ASSERT_EQ(install().status, 0);
    // Copied into a string because the pointer from getenv may not survive unsetenv.
    const std::string path = std::getenv("PATH");
    unsetenv("PATH");
    const ProgramResult started = kovsc("start");
    // Restored before the assertion on the start, which could otherwise leave the test early with
    // PATH still unset for the tests that follow.
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(started.status, 0) << started.output;
    EXPECT_EQ(waitForProcessEnd(), 255) << trace();
    const ServiceStatusRecord record = status();
    // ERROR_SERVICE_SPECIFIC_ERROR tells the reader of the status that the real reason, here 2002,
    // is in dwServiceSpecificExitCode.
    EXPECT_EQ(record.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
    EXPECT_EQ(record.status.dwServiceSpecificExitCode, 2002u);
    EXPECT_THAT(trace(), HasSubstr("2002 The environment variable PATH is not set"));
}

// The install root's folders come before the inherited ones, so that a
// library of another product of the same name on PATH is never loaded in
// their place; the Java home's bin folder, which holds what the virtual
// machine's library needs, follows them.
TEST_F(HostProgramTest, PutsTheInstallRootAndTheJavaHomeBeforeTheInheritedPath) {
    const std::string inherited = std::getenv("PATH");
    startAdapter();
    const std::string expected =
        root + "/lib:" + root + "/bin:" + properties["java-home"] + "/bin:" + inherited;
    EXPECT_EQ(reportLine("PATH"), expected) << report();
    EXPECT_THAT(trace(), HasSubstr("Initializing service - Extending PATH: " + expected + "\n"));
    stopAdapter();
}

TEST_F(HostProgramTest, WithoutAJavaHomeThePathHoldsNoBinFolderOfIt) {
    properties["java-home"] = "";
    properties["apx-home"] = "";
    writeProperties();
    ASSERT_EQ(install().status, 0);
    ASSERT_EQ(kovsc("start").status, 0);
    EXPECT_EQ(waitForProcessEnd(), 255) << trace();
    EXPECT_THAT(trace(), HasSubstr("Extending PATH: " + root + "/lib:" + root + "/bin:" + std::getenv("PATH") + "\n"));
}

// The installer names the program <root>/bin/<exe>: the service runs in that
// folder, where a relative trace file then lies.
TEST_F(HostProgramTest, RunsInTheFolderOfItsProgram) {
    properties["service-log-file"] = "relative trace.log";
    writeProperties();
    startAdapter();
    stopAdapter();
    std::ifstream trace(root + "/bin/relative trace.log");
    std::stringstream lines;
    lines << trace.rdbuf();
    EXPECT_THAT(lines.str(), HasSubstr("This thread is starting the Service Control Dispatcher"));
}

// A controller that waits for the start sees progress on every check, and
// the check point is back at 0 once the service runs.
TEST_F(HostProgramTest, AdvancesTheCheckPointWhileStarting) {
    startAdapter();
    for (int checkPoint = 1; checkPoint <= 20; ++checkPoint) {
        EXPECT_THAT(trace(), HasSubstr("serviceMain - Start Pending - check point " + std::to_string(checkPoint) + "\n"));
    }
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(record.status.dwCheckPoint, 0u);
    stopAdapter();
}

// A value that the ANSI code page cannot hold would reach the file system
// and the virtual machine as other characters: the start is refused.
TEST_F(HostProgramTest, RefusesAValueOutsideTheCodePageNamingTheKey) {
    ASSERT_EQ(install().status, 0);
    std::string content = "\xEF\xBB\xBF";
    for (const auto& entry : properties) {
        content += entry.first + "=" + (entry.first == "kov-cfg-root" ? entry.second + "/\xE4" : entry.second) + "\n";
    }
    std::ofstream(propertiesFile, std::ios::binary | std::ios::trunc) << content;
    ASSERT_EQ(kovsc("start").status, 0);
    EXPECT_EQ(waitForProcessEnd(), 255) << trace();
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
    EXPECT_EQ(record.status.dwServiceSpecificExitCode, 2005u);
    EXPECT_THAT(trace(), HasSubstr("2005 The value of kov-cfg-root in the properties file holds a character that the "
                                   "ANSI code page cannot hold"));
    EXPECT_EQ(report(), "");
}

}  // namespace
