// kovsvcctl: its usage text, its exit codes and what it leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "windows.h"
#include "winreg.h"

#include "KOVSvcEvents.h"
#include "ServiceDatabase.h"
#include "ServiceSandbox.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Compared with the whole output for equality, so an extra or missing line in the program's usage
// text fails the test.
const char* const USAGE =
    "NORVAK Kestrin Orvanta Service Installer\n"
    "Version: 1.0.0\n"
    "\n"
    "Usage:\n"
    "kovsvcctl <properties file> [option]\n"
    "\n"
    "   -INSTALL <UserName> <Password>\n"
    "   -UNINSTALL\n";

// The key under which Windows looks up an event source of the Application log; its last part has
// to match the name of the service under test.
const std::string EVENT_SOURCE_KEY =
    std::string("SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\") + "KovTestService";

class InstallerTest : public ServiceSandbox {
protected:
    // Reads the stored configuration directly, without the installer, and gives an empty optional
    // when there is no such service. The lock is held until the function returns, so the entry is
    // not read while another holder of the lock changes it.
    std::optional<ServiceConfig> config() const {
        ServiceDatabase::Lock lock;
        return ServiceDatabase::readConfig(SERVICE_NAME);
    }

    // A key that cannot be opened, for whatever reason, counts as not registered.
    static bool eventSourceRegistered() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, EVENT_SOURCE_KEY.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    // Returns a value of the event source key, or a marker that says whether the key or the value
    // was missing, so that a failed comparison explains itself. The buffer starts zeroed, which
    // ends a shorter text properly. A value that does not fit into 512 bytes makes the query fail
    // and reads as "<no value>".
    static std::string registryText(const char* value) {
        HKEY key = nullptr;
        char data[512] = {};
        DWORD size = sizeof(data);
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, EVENT_SOURCE_KEY.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return "<no key>";
        }
        const LSTATUS read = RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        return read == ERROR_SUCCESS ? std::string(data) : "<no value>";
    }

    // Rewrites the whole properties file from the map. Call it before running the installer, which
    // reads the file in its own process.
    void setProperty(const std::string& key, const std::string& value) {
        properties[key] = value;
        writeProperties();
    }
};

TEST_F(InstallerTest, PrintsItsUsageForAMissingOrUnknownOption) {
    // A missing or unknown option prints the usage and exits with 0. A known option with too few
    // arguments prints the same text but exits with 4, as the install without a password shows.
    const ProgramResult noOption = run({KOV_TEST_INSTALLER_PROGRAM, propertiesFile});
    EXPECT_EQ(noOption.status, 0);
    EXPECT_EQ(noOption.output, USAGE);
    const ProgramResult unknown = installer({"-REMOVE"});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_EQ(unknown.output, USAGE);
    const ProgramResult noPassword = installer({"-install", "kovuser"});
    EXPECT_EQ(noPassword.status, 4);
    EXPECT_EQ(noPassword.output, USAGE);
}

TEST_F(InstallerTest, InstallsTheServiceWithItsQuotedCommandLine) {
    setProperty("service-failure-action", "RESTART_ONCE");
    ASSERT_EQ(install().status, 0);
    const std::optional<ServiceConfig> installed = config();
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->binaryPathName, "\"" + root + "/bin/kovsvchost\" \"" + cfg + "/kov service.properties\"");
    EXPECT_EQ(installed->startType, static_cast<DWORD>(SERVICE_DEMAND_START));
    EXPECT_EQ(installed->serviceType, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_EQ(installed->errorControl, static_cast<DWORD>(SERVICE_ERROR_NORMAL));
    EXPECT_EQ(installed->serviceStartName, "kovuser");
    EXPECT_TRUE(installed->passwordGiven);
    EXPECT_EQ(installed->description, "The adapter of the tests");
    ASSERT_EQ(installed->failureActions.size(), 2u);
    EXPECT_EQ(installed->failureActions[0].Type, SC_ACTION_RESTART);
    EXPECT_EQ(installed->failureActions[0].Delay, 20000u);
    EXPECT_EQ(installed->failureActions[1].Type, SC_ACTION_NONE);
    EXPECT_TRUE(installed->failureActionsOnNonCrashFailures) << "a failed stop would not restart the service";
    EXPECT_EQ(registryText("EventMessageFile"), root + "/bin/kovmsg.dll");
    EXPECT_EQ(registryText("CategoryMessageFile"), root + "/bin/kovmsg.dll");
    EXPECT_THAT(trace(), HasSubstr("Installing service: KovTestService with user: kovuser now."));
    // The event-source step reopened the trace file; the first lines stay.
    EXPECT_THAT(trace(), HasSubstr("Entry - Called to install: KovTestService"));
    EXPECT_THAT(trace(), HasSubstr("Exit - rc: 0"));
}

TEST_F(InstallerTest, SelectsTheStartTypeAndFailureActionsAsWritten) {
    // "Boot" is not refused but ends up as an automatic start, unlike an empty start type, which
    // fails the install.
    setProperty("service-startup-type", "Boot");
    // The value is compared with its case: "RESTART_ONCE" gives two actions, the lower-case
    // spelling gives none. The option "-install", by contrast, is accepted in lower case.
    setProperty("service-failure-action", "restart_once");
    ASSERT_EQ(installer({"-install", "kovuser", PASSWORD}).status, 0);
    EXPECT_EQ(config()->startType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_THAT(config()->failureActions, IsEmpty());
}

TEST_F(InstallerTest, RefusesASecondInstallWithoutTouchingTheEventSource) {
    ASSERT_EQ(install().status, 0);
    // Removing the key by hand makes a new registration visible: if the second install wrote the
    // event source before finding the existing service, the key would be back at the end.
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, EVENT_SOURCE_KEY.c_str()), ERROR_SUCCESS);
    const ProgramResult again = install();
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.output, HasSubstr("Service KovTestService is already installed"));
    EXPECT_FALSE(eventSourceRegistered());
}

// The trace begins afresh only with a run that changes the service; that
// run keeps its own lines.
TEST_F(InstallerTest, EmptiesTheTraceOnlyWhenItChangesTheService) {
    const std::string earlier = "a line of an earlier run\n";
    const auto writeEarlierRun = [&] { std::ofstream(traceFile, std::ios::app) << earlier; };
    writeEarlierRun();
    ASSERT_EQ(install().status, 0);
    EXPECT_THAT(trace(), AllOf(Not(HasSubstr(earlier)), HasSubstr("Entry - Called to install: KovTestService")));

    writeEarlierRun();
    EXPECT_EQ(install().status, 1);
    EXPECT_THAT(trace(), AllOf(HasSubstr(earlier), HasSubstr("is already installed")));

    writeEarlierRun();
    EXPECT_EQ(uninstall().status, 0);
    EXPECT_THAT(trace(), AllOf(Not(HasSubstr(earlier)), HasSubstr("Entry - Called to uninstall: KovTestService"),
                               HasSubstr("has been uninstalled.")));

    writeEarlierRun();
    EXPECT_EQ(uninstall().status, 2);
    EXPECT_THAT(trace(), AllOf(HasSubstr(earlier), HasSubstr("is not installed")));
}

TEST_F(InstallerTest, RemovesTheServiceAndItsEventSource) {
    ASSERT_EQ(install().status, 0);
    ASSERT_TRUE(eventSourceRegistered());
    EXPECT_EQ(uninstall().status, 0);
    EXPECT_FALSE(config());
    EXPECT_FALSE(eventSourceRegistered());
    // The second removal finds nothing and has its own exit code, 2, which sets it apart from the
    // general failure code 4.
    const ProgramResult again = uninstall();
    EXPECT_EQ(again.status, 2);
    EXPECT_THAT(again.output, HasSubstr("Service KovTestService is not installed"));
}

struct PasswordSource {
    const char* name;
    std::string argument;
    std::string input;
    int status;
    bool passwordGiven;
};

class PasswordSourceTest : public InstallerTest, public ::testing::WithParamInterface<PasswordSource> {};

// "-" takes the password from the first line of standard input, so that it
// never stands in the command line; either way the command line no longer
// shows it while the install waits on the manager (installWith checks).
TEST_P(PasswordSourceTest, TakesThePasswordFromTheArgumentOrStandardInput) {
    const ProgramResult result = installWith(GetParam().argument, GetParam().input);
    EXPECT_EQ(result.status, GetParam().status) << result.output;
    const std::optional<ServiceConfig> installed = config();
    ASSERT_EQ(installed.has_value(), GetParam().status == 0);
    if (installed) {
        EXPECT_EQ(installed->serviceStartName, "kovuser");
        EXPECT_EQ(installed->passwordGiven, GetParam().passwordGiven);
    } else {
        EXPECT_THAT(result.output, HasSubstr("first line of standard input"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EverySource, PasswordSourceTest,
    ::testing::Values(
        PasswordSource{"Argument", ServiceSandbox::PASSWORD, "", 0, true},
        PasswordSource{"StandardInput", "-", std::string(ServiceSandbox::PASSWORD) + "\n", 0, true},
        PasswordSource{"StandardInputWithoutLineEnd", "-", ServiceSandbox::PASSWORD, 0, true},
        PasswordSource{"OnlyTheFirstLineWithoutCarriageReturn", "-", std::string(ServiceSandbox::PASSWORD) + "\r\nnext\n", 0, true},
        PasswordSource{"AnEmptyLineIsAnEmptyPassword", "-", "\n", 0, false},
        PasswordSource{"NoLine", "-", "", 4, false},
        PasswordSource{"ALineWithANul", "-", std::string("pw\0rest\n", 8), 4, false}),
    [](const ::testing::TestParamInfo<PasswordSource>& tested) { return tested.param.name; });

// A password of the given length whose every stretch of 32 characters is
// unlike every other, so that a stretch found in memory is a copy of it.
std::string distinctPassword(std::size_t length) {
    std::string password;
    unsigned state = 12345;
    while (password.size() < length) {
        state = state * 1103515245u + 12345u;
        password += static_cast<char>('!' + (state >> 16) % 94);
    }
    return password;
}

// How often the text stands in the writable memory of the process. Mappings
// of a gigabyte and more are skipped: they are address space reserved by a
// sanitizer, not the program's data.
std::size_t copiesInMemory(int pid, const std::string& text) {
    std::istringstream maps(kovtest::TemporaryStateFolder::contentOf("/proc/" + std::to_string(pid) + "/maps"));
    const int memory = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    std::size_t copies = 0;
    std::string line;
    while (memory >= 0 && std::getline(maps, line)) {
        unsigned long start = 0, end = 0;
        char permissions[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, permissions) != 3 || permissions[1] != 'w' ||
            end - start >= (1ul << 30)) {
            continue;
        }
        std::string content(end - start, '\0');
        const ssize_t read = pread(memory, content.data(), content.size(), static_cast<off_t>(start));
        content.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        for (std::size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + 1)) {
            ++copies;
        }
    }
    if (memory >= 0) {
        close(memory);
    }
    return copies;
}

struct PasswordLength {
    const char* name;
    std::size_t length;
    bool fromStandardInput;
};

class PasswordMemoryTest : public InstallerTest, public ::testing::WithParamInterface<PasswordLength> {};

// While the install waits on the service manager the password stands once in
// the installer's memory: the copy it passes on. A buffer that grew and was
// let go unwiped would hold a second one. The stretch looked for lies past
// the start, which the allocator overwrites in a freed block.
TEST_P(PasswordMemoryTest, LeavesNoCopyOfThePasswordInFreedMemory) {
    const std::string password = distinctPassword(GetParam().length);
    const std::string stretch = password.substr(password.size() / 2 - 16, 32);
    std::size_t copies = 0;
    const ProgramResult result =
        GetParam().fromStandardInput
            ? installWith("-", password + "\n", [&](int pid) { copies = copiesInMemory(pid, stretch); })
            : installWith(password, "", [&](int pid) { copies = copiesInMemory(pid, stretch); });
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(copies, 1u);
    EXPECT_TRUE(config() && config()->passwordGiven);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLength, PasswordMemoryTest,
    ::testing::Values(PasswordLength{"ShortFromStandardInput", 40, true},
                      PasswordLength{"Of300BytesFromStandardInput", 300, true},
                      PasswordLength{"Of3000BytesFromStandardInput", 3000, true},
                      PasswordLength{"Of30000BytesFromStandardInput", 30000, true},
                      PasswordLength{"Of3000BytesAsTheArgument", 3000, false}),
    [](const ::testing::TestParamInfo<PasswordLength>& tested) { return tested.param.name; });

// One property changed to a value that the install has to refuse, with the traces that the refusal
// leaves.
struct RefusedInstall {
    const char* name;
    const char* key;
    std::string value;
    // Whether the event source key is expected to exist after the refusal.
    bool eventSourceRegistered;
    // Text expected in the output or the trace. An empty text matches anything, so those cases
    // check just the exit code, the missing service and the event source.
    const char* why;
};

// InstallerTest already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RefusedInstallTest : public InstallerTest, public ::testing::WithParamInterface<RefusedInstall> {};

// Exit code 4, no service; the event source is registered only where the
// install got as far as the service manager.
TEST_P(RefusedInstallTest, CreatesNoService) {
    setProperty(GetParam().key, GetParam().value);
    const ProgramResult refused = install();
    EXPECT_EQ(refused.status, 4) << refused.output;
    // Output and trace are searched as one text, because a reason may appear in either of them.
    EXPECT_THAT(refused.output + trace(), HasSubstr(GetParam().why));
    EXPECT_FALSE(config());
    EXPECT_EQ(eventSourceRegistered(), GetParam().eventSourceRegistered);
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, RefusedInstallTest,
    ::testing::Values(
        RefusedInstall{"EmptyDescription", "service-description", "", true, ""},
        RefusedInstall{"EmptyProgram", "service-exe", "", true, ""},
        RefusedInstall{"EmptyStartType", "service-startup-type", "", true, ""},
        RefusedInstall{"EmptyInstallRoot", "kov-install-root", "", false, "kov-install-root) is empty"},
        RefusedInstall{"EmptyServiceName", "service-name", "", false, "service-name) is empty"},
        RefusedInstall{"NameTooLong", "service-name", std::string(300, 'n'), false, "Unable to Create Service. RC: 123"},
        RefusedInstall{"QuoteInAPath", "service-exe", "kovsvchost\" \"/tmp/other", true, "holds a double quote"},
        RefusedInstall{"NulInTheProgram", "service-exe", std::string("kovsvchost\0x", 12), false,
                       "The value of service-exe in the properties file holds a NUL byte"},
        RefusedInstall{"NulInTheConfigurationFolder", "kov-cfg-root", std::string("/tmp\0/kov", 9), false,
                       "The value of kov-cfg-root in the properties file holds a NUL byte"},
        RefusedInstall{"NulInThePropertiesFile", "service-properties-file", std::string("kov\0.properties", 15),
                       false, "The value of service-properties-file in the properties file holds a NUL byte"},
        RefusedInstall{"NulInTheMessageLibrary", "event-msgdll-name", std::string("kovmsg\0.dll", 11), false,
                       "The value of event-msgdll-name in the properties file holds a NUL byte"}),
    [](const ::testing::TestParamInfo<RefusedInstall>& tested) { return tested.param.name; });

// The name cut at its NUL could be another service's.
TEST_F(InstallerTest, RemovesNothingWhenAValueHoldsANul) {
    ASSERT_EQ(install().status, 0);
    setProperty("service-name", std::string(SERVICE_NAME) + std::string("\0other", 6));
    const ProgramResult refused = uninstall();
    EXPECT_EQ(refused.status, 4);
    EXPECT_THAT(refused.output, HasSubstr("The value of service-name in the properties file holds a NUL byte"));
    EXPECT_TRUE(config());
    EXPECT_TRUE(eventSourceRegistered());
}

TEST_F(InstallerTest, AMissingKeyIsReportedAsAnEvent) {
    setProperty("service-description", "");
    EXPECT_EQ(install().status, 4);
    // Other events may be in the log as well, so one match among them is enough. The event must
    // carry the service name first and the path of the properties file second.
    bool reported = false;
    for (const EventRecord& event : events()) {
        reported |= event.id == EVENT_MISSING_PROPERTY && event.strings.size() == 2 &&
                    event.strings[0] == SERVICE_NAME && event.strings[1] == propertiesFile;
    }
    EXPECT_TRUE(reported);
}

TEST_F(InstallerTest, AUserWithoutAdministratorRightsChangesNothing) {
    {
        // Set inside a block so that it ends before the install further down, which needs full
        // rights to succeed. The refused install reports 5, ERROR_ACCESS_DENIED.
        ScopedEnvironment user("KOV_SCM_ACCESS", "read-only");
        const ProgramResult refused = install();
        EXPECT_EQ(refused.status, 4);
        EXPECT_THAT(refused.output, HasSubstr("Unable to open ServiceManager. RC: 5"));
    }
    ASSERT_EQ(install().status, 0);
    // Limits the rights again, now with a service in place, to show that the removal fails and the
    // service stays.
    ScopedEnvironment user("KOV_SCM_ACCESS", "read-only");
    const ProgramResult notRemoved = uninstall();
    EXPECT_EQ(notRemoved.status, 4);
    EXPECT_TRUE(config());
}

}  // namespace
