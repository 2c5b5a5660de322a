// kovsvchost started wrongly: a clear error and a failure code, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "KOVSvcEvents.h"
#include "ServiceSandbox.h"
#include "winsvc.h"

using ::testing::HasSubstr;

namespace {

class HostProgramTest : public ServiceSandbox {};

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

}  // namespace
