// The service manager stand-in's database calls and their Windows error codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"
#include "winsvc.h"

#include "ServiceCommandLine.h"
#include "ServiceDatabase.h"
#include "Sha256.h"
#include "TemporaryStateFolder.h"

namespace {

// Fixture that opens one manager handle with full rights for each test. Tests that need fewer
// rights open a second, narrower handle of their own, so this one stays usable throughout.
class ServiceManagerTest : public ::testing::Test {
protected:
    ServiceManagerTest() : manager(OpenSCManagerA(nullptr, SERVICES_ACTIVE_DATABASEA, SC_MANAGER_ALL_ACCESS)) {}
    ~ServiceManagerTest() override { CloseServiceHandle(manager); }

    // Creates a demand-start service whose display name equals its name and returns the handle,
    // which the caller has to close. On refusal it returns null and leaves the reason in
    // GetLastError, so a test must read that before making another call.
    SC_HANDLE create(const char* name) {
        return CreateServiceA(manager, name, name, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                              SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "/bin/true", nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    }

    // The failing call is evaluated as the argument, before this body runs, so GetLastError still
    // holds the code of that call.
    static void expectError(BOOL result, DWORD code) {
        EXPECT_FALSE(result);
        EXPECT_EQ(GetLastError(), code);
    }

    // Declared before manager because members are initialised in declaration order: the state
    // folder is set up before OpenSCManagerA runs. On the way out, the destructor body closes the
    // handle before the folder is destroyed.
    kovtest::TemporaryStateFolder state;
    SC_HANDLE manager;
};

TEST_F(ServiceManagerTest, CreatesOpensAndDeletesAServiceByNameInAnyCase) {
    ASSERT_NE(manager, nullptr);
    SC_HANDLE created = create("Kov Service");
    ASSERT_NE(created, nullptr);
    SERVICE_STATUS status{};
    ASSERT_TRUE(QueryServiceStatus(created, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    CloseServiceHandle(created);

    // The lookup ignores case, so the upper-case name collides with the service created above. No
    // handle comes back, hence nothing to close.
    EXPECT_EQ(create("KOV SERVICE"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_EXISTS));
    // The DELETE right alone is enough for DeleteService; the handle asks for no query right.
    SC_HANDLE opened = OpenServiceA(manager, "kov service", DELETE);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(DeleteService(opened));
    // The entry is gone after the first call although this handle is still open, so a second
    // deletion reports a missing service.
    expectError(DeleteService(opened), ERROR_SERVICE_DOES_NOT_EXIST);
    CloseServiceHandle(opened);
    EXPECT_EQ(OpenServiceA(manager, "Kov Service", SERVICE_QUERY_STATUS), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
}

// Windows upper-cases each UTF-16 code unit by the simple case mapping and
// compares the results: no full folding, nothing beyond the BMP.
TEST_F(ServiceManagerTest, NamesAreOneServiceWhenTheyAgreeUpperCased) {
    const struct {
        const char* created;
        const char* opened;
        bool same;
    } cases[] = {
        {"Dienst-\u00c4", "dienst-\u00e4", true},
        {"\u00e9t\u00e9 \u00ff", "\u00c9T\u00c9 \u0178", true},
        {"\u0421\u043b\u0443\u0436\u0431\u0430 \u03a9", "\u0421\u041b\u0423\u0416\u0411\u0410 \u03c9", true},
        {"Stra\u00dfe", "STRASSE", false},
        {"\u212a", "k", false},
        {"\U00010428", "\U00010400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        SC_HANDLE created = create(c.created);
        ASSERT_NE(created, nullptr) << GetLastError();
        CloseServiceHandle(created);
        SC_HANDLE opened = OpenServiceA(manager, c.opened, DELETE);
        EXPECT_EQ(opened != nullptr, c.same) << GetLastError();
        SC_HANDLE other = create(c.opened);
        if (c.same) {
            EXPECT_EQ(other, nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_EXISTS));
        } else {
            EXPECT_NE(other, nullptr) << GetLastError();
        }
        for (SC_HANDLE handle : {opened, other}) {
            if (handle != nullptr) {
                EXPECT_TRUE(DeleteService(handle));
                CloseServiceHandle(handle);
            }
        }
        if (!c.same) {
            SC_HANDLE first = OpenServiceA(manager, c.created, DELETE);
            ASSERT_NE(first, nullptr) << GetLastError();
            EXPECT_TRUE(DeleteService(first));
            CloseServiceHandle(first);
        }
    }
}

// An ASCII name keeps the folder that the digest of its lower-case form
// has always named.
TEST_F(ServiceManagerTest, AnAsciiNameKeepsItsFolder) {
    CloseServiceHandle(create("Kov Service-1"));
    EXPECT_EQ(ServiceDatabase::folderOf("KOV SERVICE-1"), state.fileOf("services/" + Sha256::hex("kov service-1")));
    EXPECT_TRUE(std::filesystem::is_directory(ServiceDatabase::folderOf("kov service-1")));
}

TEST_F(ServiceManagerTest, RefusesWhatTheHandleHasNoRightFor) {
    // Closing the full-access handle leaves the service in the database, where it can be reopened
    // with fewer rights.
    CloseServiceHandle(create("Kov"));
    SC_HANDLE queryOnly = OpenServiceA(manager, "Kov", SERVICE_QUERY_CONFIG);
    ASSERT_NE(queryOnly, nullptr);
    SERVICE_STATUS status{};
    // SERVICE_QUERY_CONFIG covers neither the status query, nor the deletion, nor the change of
    // the description; each needs a right of its own.
    expectError(QueryServiceStatus(queryOnly, &status), ERROR_ACCESS_DENIED);
    expectError(DeleteService(queryOnly), ERROR_ACCESS_DENIED);
    SERVICE_DESCRIPTIONA description{const_cast<char*>("text")};
    expectError(ChangeServiceConfig2A(queryOnly, SERVICE_CONFIG_DESCRIPTION, &description), ERROR_ACCESS_DENIED);
    CloseServiceHandle(queryOnly);
    // A handle that was already closed has to be recognised and answered with an error code.
    expectError(CloseServiceHandle(queryOnly), ERROR_INVALID_HANDLE);

    // SC_MANAGER_CONNECT does not include SC_MANAGER_CREATE_SERVICE, so the creation below fails
    // on the rights of the manager handle, whatever service rights it asks for.
    SC_HANDLE connectOnly = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    EXPECT_EQ(CreateServiceA(connectOnly, "Other", nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                             SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "/bin/true", nullptr, nullptr, nullptr,
                             nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseServiceHandle(connectOnly);
}

TEST_F(ServiceManagerTest, RefusesNamesThatCouldLeaveTheDatabase) {
    // An empty name, a slash, a backslash, and a name of 257 characters, one more than the 256
    // that Windows allows for a service name.
    for (const std::string& name : {std::string(), std::string("../x"), std::string("a\\b"), std::string(257, 'n')}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(create(name.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
    // The refused names left no entry behind; the lock file is all that the calls put into the
    // folder.
    EXPECT_EQ(state.files(), std::vector<std::string>{"state/services/.lock"});
}

// Every name that Windows accepts, up to 256 characters, in any case.
TEST_F(ServiceManagerTest, TakesNamesOfEveryLengthUpToTheLimit) {
    for (const std::size_t length : {1u, 127u, 128u, 200u, 255u, 256u}) {
        SCOPED_TRACE(length);
        std::string name(length, 'k');
        name[0] = 'K';
        std::string upper(length, 'K');
        SC_HANDLE created = create(name.c_str());
        ASSERT_NE(created, nullptr) << GetLastError();
        CloseServiceHandle(created);
        EXPECT_EQ(create(upper.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_EXISTS));
        SC_HANDLE opened = OpenServiceA(manager, upper.c_str(), SERVICE_QUERY_STATUS | DELETE);
        ASSERT_NE(opened, nullptr) << GetLastError();
        SERVICE_STATUS status{};
        EXPECT_TRUE(QueryServiceStatus(opened, &status));
        EXPECT_TRUE(DeleteService(opened));
        CloseServiceHandle(opened);
        EXPECT_EQ(OpenServiceA(manager, name.c_str(), SERVICE_QUERY_STATUS), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
    }
}

// The limit counts UTF-16 code units, as Windows does, not bytes.
TEST_F(ServiceManagerTest, TheLengthLimitCountsCharacters) {
    // 85 times one unit and two, then one: 256 units in 511 bytes.
    std::string longest;
    for (int i = 0; i < 85; ++i) {
        longest += "\u00e4\U0001f600";
    }
    longest += "k";
    SC_HANDLE created = create(longest.c_str());
    EXPECT_NE(created, nullptr) << GetLastError();
    CloseServiceHandle(created);
    EXPECT_EQ(create((longest + "\u00e4").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(ServiceManagerTest, KeepsNoPassword) {
    SC_HANDLE created = CreateServiceA(manager, "Kov", nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                       SERVICE_AUTO_START, SERVICE_ERROR_NORMAL, "/bin/true", nullptr, nullptr,
                                       nullptr, "someone", "secret-Pw-91");
    ASSERT_NE(created, nullptr);
    CloseServiceHandle(created);
    // Searches the content of each file under the sandbox, so the test does not depend on where or
    // in what format the service is stored. The file name is printed on a mismatch.
    for (const std::string& file : state.files()) {
        EXPECT_EQ(state.contentOf(state.sandbox() + "/" + file).find("secret-Pw-91"), std::string::npos) << file;
    }
}

TEST_F(ServiceManagerTest, StartsOnlyAProgramThatExists) {
    SC_HANDLE created = CreateServiceA(manager, "Kov", nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                       SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "/no/such/program arg", nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    // Creation does not look for the program; its absence shows up at the start.
    ASSERT_NE(created, nullptr);
    expectError(StartServiceA(created, 0, nullptr), ERROR_FILE_NOT_FOUND);
    SERVICE_STATUS status{};
    // Stop is a valid control, so the refusal is about the state of the service. Pause is refused
    // as a control even though the service is just as stopped, so the control code is judged
    // before the state.
    expectError(ControlService(created, SERVICE_CONTROL_STOP, &status), ERROR_SERVICE_NOT_ACTIVE);
    expectError(ControlService(created, SERVICE_CONTROL_PAUSE, &status), ERROR_INVALID_SERVICE_CONTROL);
    CloseServiceHandle(created);
}

TEST(ServiceDispatcherTest, RefusesAProcessTheManagerDidNotStart) {
    // A value inherited from the caller's environment could make this process look like one that
    // the manager started.
    unsetenv("KOV_SCM_SERVICE");
    // The pair of null pointers ends the table. The lambdas capture nothing, which lets them
    // convert to the plain function pointers the API takes.
    SERVICE_TABLE_ENTRYA table[] = {{const_cast<char*>("Kov"), [](DWORD, LPSTR*) {}}, {nullptr, nullptr}};
    EXPECT_FALSE(StartServiceCtrlDispatcherA(table));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FAILED_SERVICE_CONTROLLER_CONNECT));
    EXPECT_EQ(RegisterServiceCtrlHandlerA("Kov", [](DWORD) {}), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
}

TEST(ServiceCommandLineTest, FindsTheProgramAsWindowsDoes) {
    kovtest::TemporaryStateFolder folder;
    const std::string program = folder.sandbox() + "/my app";
    std::ofstream(program) << "x";
    // Without the C++ escapes the line reads: "<sandbox>/my app" "a b" c\"d. Quotes group words
    // and are dropped, while a backslash before a quote keeps that quote as a character.
    const auto quoted = ServiceCommandLine::resolve("\"" + program + "\" \"a b\" c\\\"d");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(*quoted, (std::vector<std::string>{program, "a b", "c\"d"}));
    // Unquoted, the first prefix that names a file is the program.
    const std::string shadow = folder.sandbox() + "/my";
    // This file is created after the quoted case. From here on the text up to the first space,
    // "<sandbox>/my", names a file, so it wins over "<sandbox>/my app" and "app" becomes the first
    // argument.
    std::ofstream(shadow) << "x";
    const auto unquoted = ServiceCommandLine::resolve(program + " arg");
    ASSERT_TRUE(unquoted);
    EXPECT_EQ(*unquoted, (std::vector<std::string>{shadow, "app", "arg"}));
    // A line of blanks names no program and gives an empty result.
    EXPECT_FALSE(ServiceCommandLine::resolve("   "));
}

}  // namespace
