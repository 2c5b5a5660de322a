// The whole life of the service through the installer and the manager's
// command: install, start, running, stop, stopped, uninstall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "KOVSvcEvents.h"
#include "ServiceSandbox.h"
#include "winsvc.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Steps shared by the tests that need an installed service with a live adapter.
class ServiceLifeTest : public ServiceSandbox {
protected:
    void installAndStart() {
        ASSERT_EQ(install().status, 0);
        const ProgramResult started = kovsc("start");
        ASSERT_EQ(started.status, 0) << started.output;
    }

    // Waits for two separate signs: the service has told the manager that it is running, and the
    // adapter has written its report. Tests that read the report or send a stop need both, since
    // either may come first.
    void expectRunningAdapter() {
        ASSERT_TRUE(waitForState(SERVICE_RUNNING)) << trace() << output();
        ASSERT_TRUE(waitForReport()) << trace() << output();
    }
};

TEST_F(ServiceLifeTest, RunsFromInstallToUninstall) {
    installAndStart();
    expectRunningAdapter();
    EXPECT_THAT(kovsc("query").output, HasSubstr("4  RUNNING"));

    const ProgramResult stopped = kovsc("stop");
    ASSERT_EQ(stopped.status, 0) << stopped.output;
    // The stop request returns before the process has ended, so the final status is read after
    // this wait.
    EXPECT_EQ(waitForProcessEnd(), 0) << trace() << output();
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(record.status.dwWin32ExitCode, 0u);

    EXPECT_THAT(trace(), AllOf(HasSubstr("serviceHandler - Control Stop\n"), HasSubstr("Control Shutdown\n"),
                               HasSubstr("FLAG_STOP_TERMINATE"), HasSubstr("Calling System.exit()")));
    // Exactly these four events in this order; an extra one would fail the test too.
    EXPECT_THAT(eventIds(), ElementsAre(EVENT_SERVICE_STARTING, EVENT_SERVICE_RUNNING, EVENT_SERVICE_STOP_REQUESTED,
                                        EVENT_SERVICE_STOPPED));

    const ProgramResult removed = uninstall();
    EXPECT_EQ(removed.status, 0) << removed.output;
    // 1060 is ERROR_SERVICE_DOES_NOT_EXIST. An exit status has just eight bits, so the code is
    // folded into 1 to 255: 1060 % 255 is 40, plus 1 gives 41. The added 1 keeps an error from
    // turning into 0.
    EXPECT_EQ(kovsc("query").status, 1060 % 255 + 1);
}

TEST_F(ServiceLifeTest, ARunningServiceIsNotRemoved) {
    installAndStart();
    expectRunningAdapter();
    const ProgramResult refused = uninstall();
    EXPECT_EQ(refused.status, 3);
    EXPECT_THAT(refused.output, HasSubstr("Service is not stopped."));
    // The refused removal left the service known to the manager, so it can still be stopped in the
    // normal way below.
    EXPECT_EQ(kovsc("query").status, 0);
    kovsc("stop");
    EXPECT_EQ(waitForProcessEnd(), 0);
}

// Runs of the installer that change nothing leave the running host's trace
// whole: its start-up lines stay and its later lines follow without a gap.
TEST_F(ServiceLifeTest, RefusedInstallerRunsLeaveTheRunningServicesTraceWhole) {
    installAndStart();
    expectRunningAdapter();
    EXPECT_EQ(install().status, 1);
    EXPECT_EQ(uninstall().status, 3);
    const std::size_t afterInstaller = trace().size();
    ASSERT_TRUE(waitUntilTrue([&] { return trace().size() > afterInstaller + 200; })) << trace();
    const std::string whole = trace();
    EXPECT_EQ(whole.find('\0'), std::string::npos);
    EXPECT_THAT(whole, AllOf(HasSubstr("Starting service KovTestService now."),
                             HasSubstr("Initializing service State - Service Running"),
                             HasSubstr("Service KovTestService is already installed"),
                             HasSubstr("Service is not stopped.")));
    kovsc("stop");
    EXPECT_EQ(waitForProcessEnd(), 0);
}

TEST_F(ServiceLifeTest, HandsTheAdapterItsArgumentPropertiesAndPath) {
    installAndStart();
    expectRunningAdapter();
    const std::string recorded = report();
    EXPECT_THAT(recorded, HasSubstr("arg=-START\n"));
    EXPECT_THAT(recorded, HasSubstr("java.library.path=" + root + "/lib\n"));
    EXPECT_THAT(recorded, HasSubstr("java.class.path=" + root + "/lib:" + root + "/lib/kovtestservice.jar:" + root +
                                    "/msg\n"));
    EXPECT_THAT(recorded, HasSubstr("KOVDMNPROPERTIES=" + cfg + "/kov.properties\n"));
    EXPECT_THAT(recorded, HasSubstr("com.norvak.kov.adapter.configFile=" + cfg + "/kov.properties\n"));
    EXPECT_THAT(recorded, HasSubstr("\nPATH=" + root + "/lib:" + root + "/bin:"));
    kovsc("stop");
    EXPECT_EQ(waitForProcessEnd(), 0);
}

TEST_F(ServiceLifeTest, ShutdownStopsTheAdapterWithoutAStopControl) {
    installAndStart();
    expectRunningAdapter();
    ASSERT_EQ(kovsc("shutdown").status, 0);
    EXPECT_EQ(waitForProcessEnd(), 0) << trace();
    // A shutdown takes its own branch in the handler. The missing "Control Stop" proves that the
    // stop was not reached by way of the other control.
    EXPECT_THAT(trace(), AllOf(HasSubstr("Control Shutdown"), Not(HasSubstr("Control Stop"))));
    EXPECT_EQ(status().status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
}

// Stops that come before the service has reported running: the manager's
// shutdown, and a user's signal to the process while it starts.
TEST_F(ServiceLifeTest, AStopDuringStartUpIsCarriedOut) {
    // Both rounds run in the same sandbox, so each has to clean up after itself.
    for (const int control : {SERVICE_CONTROL_SHUTDOWN, SERVICE_CONTROL_STOP}) {
        SCOPED_TRACE(control);
        // Long enough a start-up for the control to land inside it.
        ScopedEnvironment slow("KOV_SLEEP_SCALE", "1");
        installAndStart();
        ASSERT_TRUE(waitForState(SERVICE_START_PENDING));
        ASSERT_TRUE(waitForReport()) << trace();
        // Read after the adapter's report: main is already running while the service is still
        // starting, which is the moment this test is about.
        ServiceStatusRecord record = status();
        ASSERT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_START_PENDING));
        if (control == SERVICE_CONTROL_SHUTDOWN) {
            ASSERT_EQ(kovsc("shutdown").status, 0);
        } else {
            // The manager turns down a stop in this state, so the request goes to the process
            // itself as a signal.
            EXPECT_NE(kovsc("stop").status, 0) << "the manager sends no stop to a starting service";
            ASSERT_EQ(kill(static_cast<pid_t>(record.processId), SIGTERM), 0);
        }
        EXPECT_EQ(waitForProcessEnd(), 0) << trace() << output();
        // The stop was carried out without the service passing through the running state first.
        EXPECT_THAT(trace(), AllOf(HasSubstr("FLAG_STOP_TERMINATE"), Not(HasSubstr("State - Service Running"))));
        EXPECT_THAT(eventIds(), Not(::testing::Contains(EVENT_SERVICE_RUNNING)));
        ASSERT_EQ(uninstall().status, 0);
        // The old events and the old report have to go, or the next round would find the report at
        // once and send its control too early.
        std::filesystem::remove(state.fileOf("eventlog/Application.log"));
        std::filesystem::remove(reportFile);
    }
}

// A main that throws fails the service with its own code; the failure
// actions that the installer set restart it once, and after the second
// failure it stays stopped.
TEST_F(ServiceLifeTest, AMainThatThrowsIsRestartedOnce) {
    properties["service-failure-action"] = "RESTART_ONCE";
    writeProperties();
    ScopedEnvironment action("KOV_TEST_MAIN_ACTION", "throw");
    // Long enough to be seen running first: an earlier end is a failed start.
    ScopedEnvironment delay("KOV_TEST_MAIN_DELAY_MS", "2000");
    installAndStart();
    EXPECT_THAT(kovsc("qc").output, HasSubstr("NONCRASH_FAILURES  : TRUE"));

    // The manager's monitor ends once no restart is due.
    ASSERT_TRUE(waitUntilTrue([&] { return status().hasEnded(); }, 120)) << trace() << output();
    const ServiceStatusRecord record = status();
    EXPECT_EQ(record.status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(record.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
    EXPECT_EQ(record.status.dwServiceSpecificExitCode, 2003u);
    EXPECT_EQ(record.processExitStatus, 255);
    EXPECT_EQ(record.failureCount, 2u);

    int thrown = 0;
    for (const EventRecord& event : events()) {
        thrown += event.id == EVENT_JAVA_MAIN_FAILED && event.strings.size() == 2 && event.strings[1] == "2003";
    }
    EXPECT_EQ(thrown, 2) << "the first run and the one restart each fail";
    const std::vector<unsigned long> ids = eventIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), EVENT_SERVICE_RUNNING), 2);
    EXPECT_EQ(uninstall().status, 0);
}

}  // namespace
