// The service manager stand-in with real service processes (their failure
// actions among them), and with faults
// planted in its own state folder: links where it writes, a record that
// cannot be written, a monitor that is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "windows.h"
#include "winsvc.h"

#include "ProcessIdentity.h"
#include "ServiceDatabase.h"
#include "TemporaryStateFolder.h"

namespace {

// One name serves each test here, and recorded(), settled() and output() find the service by it,
// without needing the handle in service.
const char* const NAME = "KovTest";

// Shared base of the tests with service processes. A test reaches the service two ways: through
// the API with the handle in service, and straight into the database with recorded() and
// settled(). Since starts, ends and restarts happen in other processes, a test first takes the
// identity it needs from the record, then acts, then polls with waitUntil().
class ServiceProcessTest : public ::testing::Test {
protected:
    ServiceProcessTest() : manager(OpenSCManagerA(nullptr, SERVICES_ACTIVE_DATABASEA, SC_MANAGER_ALL_ACCESS)) {
        // The monitor's retries come at once.
        setenv("KOV_SLEEP_SCALE", "0.05", 1);
    }

    // What a failed test left running ends with it.
    ~ServiceProcessTest() override {
        // Read before anything is killed, and the lock is already released when the loop begins.
        // The monitor comes first in the list because a living monitor could answer the death of
        // the service process with a restart.
        const ServiceStatusRecord left = recorded();
        for (const ProcessIdentity& process : {left.monitor, left.process()}) {
            // The check must come before the signal: a record without a process has the id 0, and
            // kill() with 0 reaches the caller's own process group.
            if (process.isAlive()) {
                kill(static_cast<pid_t>(process.id), SIGKILL);
            }
        }
        // The handles are closed in the destructor's body, while folder still exists; service is
        // still null if the test created none.
        CloseServiceHandle(service);
        CloseServiceHandle(manager);
    }

    // Registers the service for a start on demand, so nothing runs until StartServiceA() is
    // called. Null means failure, with the reason in GetLastError(). The caller keeps the handle:
    // stored in service, it is closed by the destructor; kept elsewhere, the caller must close it.
    SC_HANDLE create(const std::string& commandLine) {
        return CreateServiceA(manager, NAME, nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                              SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, commandLine.c_str(), nullptr, nullptr,
                              nullptr, nullptr, nullptr);
    }

    // For tests that need no settings between creation and start; the others call create() and
    // StartServiceA() themselves. A successful StartServiceA() does not mean that the service runs
    // yet, hence the wait.
    void startTestService() {
        service = create(KOV_TEST_SERVICE_PROGRAM);
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
        ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_RUNNING; })) << output();
    }

    // Gives 0 when the query fails. No SERVICE_ state has that value, so in a wait a failed query
    // counts as not there yet.
    DWORD currentState() {
        SERVICE_STATUS status{};
        return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
    }

    // The record as it stands in the database. The lock is held until the return value has been
    // built, so the record cannot be half of one update and half of another; two calls in a row
    // may still see different records.
    static ServiceStatusRecord recorded() {
        ServiceDatabase::Lock lock;
        return ServiceDatabase::readRecordedStatus(NAME);
    }

    // Like recorded(), but by way of readStatus(), the reading the tests use to wait for an end.
    // Use recorded() instead where a test must show what was really written.
    static ServiceStatusRecord settled() {
        ServiceDatabase::Lock lock;
        return ServiceDatabase::readStatus(NAME);
    }

    // The manager's processes are not this test's children: their ends are
    // seen in /proc and in the database, within a bound.
    static bool waitUntil(const std::function<bool()>& done) {
        // The steady clock keeps the bound of 30 seconds right when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            // Checked after done(), so the condition is tried at least once and a success is never
            // lost to the deadline. The condition runs many times and must bear that.
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    static bool waitForEnd(const ProcessIdentity& process) {
        return waitUntil([&] { return !process.isAlive(); });
    }

    static std::string output() { return kovtest::TemporaryStateFolder::contentOf(ServiceDatabase::outputLog(NAME)); }

    // The installer's failure actions: a restart after the first failure,
    // nothing after the second, with the reset period given.
    void setRestartThenNothing(DWORD resetPeriod) {
        // The delays are in milliseconds: the restart comes 100 ms after the failure. The reset
        // period is in seconds, with INFINITE for a count that is never reset.
        SC_ACTION actions[] = {{SC_ACTION_RESTART, 100}, {SC_ACTION_NONE, 0}};
        SERVICE_FAILURE_ACTIONSA failureActions{resetPeriod, nullptr, nullptr, 2, actions};
        // A failed ASSERT leaves this function but not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS, &failureActions)) << GetLastError();
    }

    // Kills the running process; true once another runs in its place.
    bool killAndSeeRestarted() {
        // Taken before the signal, since the record will later name the new process and the old
        // one could no longer be told from it.
        const ProcessIdentity killed = recorded().process();
        if (kill(static_cast<pid_t>(killed.id), SIGKILL) != 0 || !waitForEnd(killed)) {
            return false;
        }
        // All three conditions are needed: just after the kill the record may still say running
        // with the old process, and between the two processes it may hold no process at all.
        return waitUntil([&] {
            const ServiceStatusRecord now = recorded();
            return now.status.dwCurrentState == SERVICE_RUNNING && now.processId != 0 && now.process() != killed;
        });
    }

    // Must stay the first member: members are built in this order and destroyed in reverse, so the
    // state folder is there before the manager is opened and outlasts the handles.
    kovtest::TemporaryStateFolder folder;
    SC_HANDLE manager;
    SC_HANDLE service = nullptr;
};

// The service's own record cannot be written (a folder where the record's
// temporary file goes) while it stops.
TEST_F(ServiceProcessTest, AStopWhoseRecordCannotBeWrittenIsRecordedOnceItCanBe) {
    startTestService();
    // Kept for the wait below, because the record gives up the process once the stop is written.
    const ProcessIdentity process = recorded().process();
    ASSERT_TRUE(process.isAlive());
    // A folder under this name makes opening the file for writing fail even for root, whom mere
    // permissions would not stop.
    const std::string blocker = ServiceDatabase::folderOf(NAME) + "/status.tmp";
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);

    SERVICE_STATUS status{};
    ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status));
    ASSERT_TRUE(waitForEnd(process)) << "the service process must end although its stop was not recorded";
    EXPECT_NE(output().find("SetServiceStatus 1 failed 5\n"), std::string::npos) << output();
    EXPECT_EQ(output().find("failed 6"), std::string::npos) << output();
    EXPECT_EQ(currentState(), static_cast<DWORD>(SERVICE_STOPPED)) << "no process backs the recorded state";

    ASSERT_EQ(rmdir(blocker.c_str()), 0);
    // Waits on the raw record, since the query showed stopped even while writing was blocked. The
    // exit status must also have left -1, so that the checks below read the final values.
    ASSERT_TRUE(waitUntil([] { return recorded().processId == 0 && recorded().processExitStatus != -1; }));
    EXPECT_EQ(recorded().processExitStatus, 0);
    EXPECT_EQ(recorded().status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));

    // A second full run shows that the blocked write left nothing behind that hinders a start or a
    // recorded stop.
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_RUNNING; }));
    ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();
    EXPECT_TRUE(waitUntil([] { return settled().hasEnded(); }));
}

// One way for a service to end without its monitor: deleted beforehand or not, killed or stopped
// by a control. The text in what becomes part of the test's name, so it must be unique and hold no
// spaces.
struct OrphanCase {
    const char* what;
    bool deleteFirst;
    bool killService;
    // Compared just for the cases without an earlier deletion; in the others no record is left to
    // read it from.
    DWORD win32ExitCode;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside the struct; without
// it a failed case is printed as raw bytes.
void PrintTo(const OrphanCase& orphan, std::ostream* out) { *out << orphan.what; }

class OrphanedServiceTest : public ServiceProcessTest, public ::testing::WithParamInterface<OrphanCase> {};

// kill -9 of the monitor: the service's end is seen all the same, and a
// service marked for deletion goes once it has ended.
TEST_P(OrphanedServiceTest, TheEndOfAServiceWhoseMonitorIsGoneIsSeen) {
    const OrphanCase& orphan = GetParam();
    startTestService();
    // Both identities are taken while everything still runs; the later signals and waits use this
    // copy.
    const ServiceStatusRecord running = recorded();
    ASSERT_TRUE(running.monitor.isAlive());
    ASSERT_EQ(kill(static_cast<pid_t>(running.monitor.id), SIGKILL), 0);
    ASSERT_TRUE(waitForEnd(running.monitor));
    EXPECT_EQ(currentState(), static_cast<DWORD>(SERVICE_RUNNING)) << "the service process still backs its state";
    // The service still runs, so this marks it for deletion and must not remove it yet.
    if (orphan.deleteFirst) {
        ASSERT_TRUE(DeleteService(service));
    }

    if (orphan.killService) {
        ASSERT_EQ(kill(static_cast<pid_t>(running.processId), SIGKILL), 0);
    } else {
        SERVICE_STATUS status{};
        ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();
    }
    ASSERT_TRUE(waitForEnd(running.process()));

    if (orphan.deleteFirst) {
        // Opening by name is the test of existence. While it succeeds, the new handle is closed
        // again, so that polling does not pile up handles.
        ASSERT_TRUE(waitUntil([&] {
            SC_HANDLE opened = OpenServiceA(manager, NAME, SERVICE_QUERY_STATUS);
            if (opened == nullptr) {
                return true;
            }
            CloseServiceHandle(opened);
            return false;
        }));
        // Still the error of the last failed OpenServiceA(): after it the lambda and waitUntil()
        // return without another API call.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
    } else {
        ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_STOPPED; }));
        const ServiceStatusRecord ended = settled();
        EXPECT_EQ(ended.status.dwWin32ExitCode, orphan.win32ExitCode);
        EXPECT_EQ(ended.processId, 0u);
        EXPECT_EQ(recorded().processId, 0u) << "the end is recorded, not only shown";
        // The service has already ended here, so the deletion takes effect at once and the next
        // open must fail without any waiting.
        ASSERT_TRUE(DeleteService(service));
        EXPECT_EQ(OpenServiceA(manager, NAME, SERVICE_QUERY_STATUS), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
    }
    // The name must be free again, whichever way the service went. The handle is kept apart from
    // service, which still holds the old one for the destructor to close.
    SC_HANDLE again = create(KOV_TEST_SERVICE_PROGRAM);
    EXPECT_NE(again, nullptr) << GetLastError();
    CloseServiceHandle(again);
}

// Killed, for example, runs with deleteFirst false and killService true: SIGKILL goes to the
// service process, and the record must then show stopped with ERROR_PROCESS_ABORTED.
INSTANTIATE_TEST_SUITE_P(
    Ends, OrphanedServiceTest,
    ::testing::Values(OrphanCase{"StoppedByAControl", false, false, 0},
                      OrphanCase{"Killed", false, true, ERROR_PROCESS_ABORTED},
                      OrphanCase{"StoppedAfterItsDeletion", true, false, 0},
                      OrphanCase{"KilledAfterItsDeletion", true, true, ERROR_PROCESS_ABORTED}),
    [](const ::testing::TestParamInfo<OrphanCase>& param) { return std::string(param.param.what); });

enum class Ending { stopControl, kill };

// One way to end the service, together with what must follow from it.
struct FailureCase {
    const char* what;
    bool onNonCrashFailures;
    Ending ending;
    // The Win32 and service-specific exit codes of the service's stopped report.
    const char* stopExitCodes;
    // Expected of the last ending, so after a restart it belongs to the second process.
    DWORD win32ExitCode;
    // Also settles the expected failure count: 2 with a restart, as the restarted process is ended
    // the same way, otherwise 0.
    bool restarts;
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.what; }

class FailureActionTest : public ServiceProcessTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Set before the test body starts the service, whose process gets it through the environment;
    // removed afterwards so that later tests do not inherit it.
    FailureActionTest() { setenv("KOV_TEST_STOP_EXIT_CODES", GetParam().stopExitCodes, 1); }
    ~FailureActionTest() override { unsetenv("KOV_TEST_STOP_EXIT_CODES"); }

    // A restart after the first failure, nothing after the next; the count
    // is never reset.
    void setRestartOnce() {
        ASSERT_NO_FATAL_FAILURE(setRestartThenNothing(INFINITE));
        SERVICE_FAILURE_ACTIONS_FLAG flag{GetParam().onNonCrashFailures ? TRUE : FALSE};
        ASSERT_TRUE(ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS_FLAG, &flag)) << GetLastError();
    }

    // Ends the service in the way of the case and waits until the process is gone. The argument
    // must be the process now running, because the stop control goes to the service and not to a
    // given process.
    void end(const ProcessIdentity& process) {
        if (GetParam().ending == Ending::kill) {
            ASSERT_EQ(kill(static_cast<pid_t>(process.id), SIGKILL), 0);
        } else {
            SERVICE_STATUS status{};
            ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();
        }
        ASSERT_TRUE(waitForEnd(process));
    }
};

// The failure actions follow a process that ends without reporting stopped,
// and, only with the flag set, a stop reported with a Win32 exit code other
// than 0; never a stop with 0.
TEST_P(FailureActionTest, RestartsOnceAfterAFailureOnly) {
    const FailureCase& tested = GetParam();
    // Created by hand, not with startTestService(), because the failure actions must be in place
    // before the first start.
    service = create(KOV_TEST_SERVICE_PROGRAM);
    ASSERT_NE(service, nullptr);
    ASSERT_NO_FATAL_FAILURE(setRestartOnce());
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_RUNNING; })) << output();
    const ProcessIdentity first = recorded().process();
    ASSERT_NO_FATAL_FAILURE(end(first));

    if (tested.restarts) {
        // Looks for a different process and not merely for the running state, which the record may
        // still show for the first one.
        ASSERT_TRUE(waitUntil([&] {
            const ServiceStatusRecord now = recorded();
            return now.status.dwCurrentState == SERVICE_RUNNING && now.processId != 0 && now.process() != first;
        })) << "no restart after the first failure; " << output();
        // The second ending meets the action that does nothing, so the service must stay down this
        // time.
        ASSERT_NO_FATAL_FAILURE(end(recorded().process()));
    }
    // The monitor ends once no restart is due.
    ASSERT_TRUE(waitUntil([] { return settled().hasEnded(); }));
    const ServiceStatusRecord ended = settled();
    EXPECT_EQ(ended.status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(ended.status.dwWin32ExitCode, tested.win32ExitCode);
    // Killed counts 1 at the first kill, is restarted, and counts 2 at the second.
    // StoppedWithServiceCode has no flag set, so its stop is no failure and the count stays 0.
    EXPECT_EQ(ended.failureCount, tested.restarts ? 2u : 0u);
}

// The same stop with 1066:2003 appears without and with the flag, and just the flagged one
// restarts. In the two killed cases the exit codes play no part, since SIGKILL leaves the process
// no chance to report a stop.
INSTANTIATE_TEST_SUITE_P(
    Endings, FailureActionTest,
    ::testing::Values(
        FailureCase{"StoppedWithZero", false, Ending::stopControl, "0:0", NO_ERROR, false},
        FailureCase{"StoppedWithZeroFlagged", true, Ending::stopControl, "0:0", NO_ERROR, false},
        FailureCase{"StoppedWithServiceCode", false, Ending::stopControl, "1066:2003", ERROR_SERVICE_SPECIFIC_ERROR,
                    false},
        FailureCase{"StoppedWithServiceCodeFlagged", true, Ending::stopControl, "1066:2003",
                    ERROR_SERVICE_SPECIFIC_ERROR, true},
        FailureCase{"StoppedWithOtherCodeFlagged", true, Ending::stopControl, "13:0", ERROR_INVALID_DATA, true},
        FailureCase{"Killed", false, Ending::kill, "0:0", ERROR_PROCESS_ABORTED, true},
        FailureCase{"KilledFlagged", true, Ending::kill, "0:0", ERROR_PROCESS_ABORTED, true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.what); });

// With a reset period of 0 the count starts again at every failure, so the
// first action, the restart, follows each one.
TEST_F(ServiceProcessTest, WithResetPeriodZeroEveryFailureIsRestarted) {
    service = create(KOV_TEST_SERVICE_PROGRAM);
    ASSERT_NE(service, nullptr);
    ASSERT_NO_FATAL_FAILURE(setRestartThenNothing(0));
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_RUNNING; })) << output();
    // The second round already decides: with a count that went on to 2, the action would be none
    // and killAndSeeRestarted() would give up with false.
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        ASSERT_TRUE(killAndSeeRestarted()) << output();
        EXPECT_EQ(recorded().failureCount, 1u);
    }
    SERVICE_STATUS status{};
    ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();
    ASSERT_TRUE(waitUntil([] { return settled().hasEnded(); }));
    EXPECT_EQ(settled().status.dwWin32ExitCode, static_cast<DWORD>(NO_ERROR));
}

// Within the reset period the second failure gets the second action; once
// the period has passed since the last failure, the next is the first again.
TEST_F(ServiceProcessTest, TheResetPeriodCountsFromTheLastFailure) {
    // In seconds, and long enough that failures a few moments apart fall within it; the test ages
    // the record instead of waiting a minute.
    const DWORD resetPeriod = 60;
    service = create(KOV_TEST_SERVICE_PROGRAM);
    ASSERT_NE(service, nullptr);
    ASSERT_NO_FATAL_FAILURE(setRestartThenNothing(resetPeriod));
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    ASSERT_TRUE(waitUntil([&] { return currentState() == SERVICE_RUNNING; })) << output();
    ASSERT_TRUE(killAndSeeRestarted()) << output();
    {
        // The last failure as if it had come a reset period ago.
        ServiceDatabase::Lock lock;
        // Reading, changing and writing happen under one lock, so no update by the monitor can
        // fall in between and be lost. The block releases it before killAndSeeRestarted(), which
        // takes it again in recorded().
        ServiceStatusRecord aged = ServiceDatabase::readRecordedStatus(NAME);
        // The time is unsigned and in milliseconds: a value below 60 * 1000 = 60000 would wrap to
        // a huge one when the period is taken off.
        ASSERT_GT(aged.lastFailureTime, uint64_t{resetPeriod} * 1000);
        aged.lastFailureTime -= uint64_t{resetPeriod} * 1000;
        ASSERT_EQ(ServiceDatabase::writeStatus(NAME, aged), static_cast<DWORD>(ERROR_SUCCESS));
    }
    ASSERT_TRUE(killAndSeeRestarted()) << "a failure past the reset period is a first failure; " << output();
    EXPECT_EQ(recorded().failureCount, 1u);

    // The third kill. The first counted 1 and was aged; the second, past the period, counted 1
    // again; this one comes soon after the second, counts 2 and gets no restart.
    const ProcessIdentity last = recorded().process();
    ASSERT_EQ(kill(static_cast<pid_t>(last.id), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([] { return settled().hasEnded(); })) << "no restart after a second failure";
    const ServiceStatusRecord ended = settled();
    EXPECT_EQ(ended.status.dwWin32ExitCode, static_cast<DWORD>(ERROR_PROCESS_ABORTED));
    EXPECT_EQ(ended.failureCount, 2u);
}

enum class Writer { createService, changeConfig, runService, reportEvent };

// One place for a link and the call that would write through it.
struct LinkCase {
    const char* what;
    // Relative to the state folder, or to the service's folder when
    // inService is set (the service exists before the link is planted);
    // empty for that folder itself.
    const char* planted;
    bool inService;
    // Says what the link names: a folder outside if true, otherwise a file.
    bool toFolder;
    Writer writer;
};

void PrintTo(const LinkCase& link, std::ostream* out) { *out << link.what; }

class PlantedLinkTest : public ServiceProcessTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    // Every file below path (or path itself) with its content.
    static std::map<std::string, std::string> snapshot(const std::string& path) {
        // Compared as a whole, the map shows a changed file by its content, and an added or
        // removed one by its path.
        std::map<std::string, std::string> files;
        if (!std::filesystem::is_directory(path)) {
            files[path] = kovtest::TemporaryStateFolder::contentOf(path);
            return files;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            files[entry.path().string()] = kovtest::TemporaryStateFolder::contentOf(entry.path().string());
        }
        return files;
    }

    // Makes the one call that writes at the planted place. Whether it fails or puts a file of its
    // own in the link's place is mostly left open, as the test judges what lies outside.
    void write(Writer writer) {
        switch (writer) {
            case Writer::createService:
                service = create("/bin/true");
                break;
            case Writer::changeConfig: {
                SERVICE_DESCRIPTIONA description{const_cast<char*>("changed")};
                ChangeServiceConfig2A(service, SERVICE_CONFIG_DESCRIPTION, &description);
                break;
            }
            case Writer::runService:
                // With the link in place the start may be refused, and then there is nothing to
                // wait for. If it succeeds, the wait lets the writes of the run finish before the
                // test compares.
                if (StartServiceA(service, 0, nullptr)) {
                    EXPECT_TRUE(waitUntil([] { return settled().hasEnded(); }));
                }
                break;
            case Writer::reportEvent: {
                HANDLE source = RegisterEventSourceA(nullptr, NAME);
                LPCSTR strings[] = {"planted"};
                // Here the refusal itself is expected, for a linked folder as well as for a linked
                // file.
                EXPECT_FALSE(ReportEventA(source, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 1, 0, strings, nullptr));
                DeregisterEventSource(source);
                break;
            }
        }
    }
};

// A link planted where a writer of the state folder writes: what it names
// stays as it was.
TEST_P(PlantedLinkTest, NoWriterOfTheStateFolderFollowsIt) {
    const LinkCase& link = GetParam();
    std::string planted = folder.fileOf(link.planted);
    if (link.inService) {
        // Has something to print, so that a run really writes to the output log.
        service = create("/bin/echo planted");
        ASSERT_NE(service, nullptr);
        const std::string own = link.planted;
        // With an empty name the separator is left out too, so that the path names the service's
        // folder itself and the link can take its place.
        planted = ServiceDatabase::folderOf(NAME) + (own.empty() ? "" : "/" + own);
    }
    const std::string outside = folder.sandbox() + "/outside";
    if (link.toFolder) {
        // Owner-only, so that only its being a link can have it refused.
        std::filesystem::create_directories(outside);
        std::filesystem::permissions(outside, std::filesystem::perms::owner_all);
        // What already stood there moves behind the link. A writer that followed it would find a
        // complete folder and change it, instead of failing for want of files.
        if (std::filesystem::exists(planted)) {
            std::filesystem::copy(planted, outside, std::filesystem::copy_options::recursive);
            std::filesystem::remove_all(planted);
        }
    } else {
        // Some content, so that truncating shows as well as appending.
        std::ofstream(outside) << "untouched\n";
    }
    // Needed for a place like eventlog/Application.log, whose folder need not exist yet. Creating
    // the link throws if something still stands in its place.
    std::filesystem::create_directories(std::filesystem::path(planted).parent_path());
    std::filesystem::create_symlink(outside, planted);
    // Taken last before the write, so that the copying above does not count as a change.
    const std::map<std::string, std::string> before = snapshot(outside);

    write(link.writer);
    EXPECT_EQ(snapshot(outside), before);
}

// EventLogFile, for example, needs no service: the link at eventlog/Application.log names the
// outside file, reporting the event must fail, and the file must still hold its one line.
INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(LinkCase{"ServicesFolder", "services", false, true, Writer::createService},
                      LinkCase{"ServiceFolder", "", true, true, Writer::changeConfig},
                      LinkCase{"ConfigNew", "config.new", true, false, Writer::changeConfig},
                      LinkCase{"ConfigTmp", "config.tmp", true, false, Writer::changeConfig},
                      LinkCase{"StatusTmp", "status.tmp", true, false, Writer::runService},
                      LinkCase{"OutputLog", "output.log", true, false, Writer::runService},
                      LinkCase{"EventLogFolder", "eventlog", false, true, Writer::reportEvent},
                      LinkCase{"EventLogFile", "eventlog/Application.log", false, false, Writer::reportEvent}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.what); });

}  // namespace
