// kovsvcctl.exe under Wine's own service manager: the account it stores, the
// properties' texts in the ANSI code page, and what its command line and
// memory keep of the password.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "windows.h"
#include "winsvc.h"

namespace {

// The folder of this program, where kovsvcctl.exe lies too.
std::wstring programFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

struct Outcome {
    DWORD exitCode;
    std::string output;
};

// Runs kovsvcctl.exe with the arguments as they stand in its command line,
// the input on its standard input.
Outcome runInstaller(const std::wstring& arguments, const std::string& input = std::string()) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE inputRead = nullptr, inputWrite = nullptr, outputRead = nullptr, outputWrite = nullptr;
    CreatePipe(&inputRead, &inputWrite, &inherit, 0);
    CreatePipe(&outputRead, &outputWrite, &inherit, 0);
    SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    DWORD written = 0;
    WriteFile(inputWrite, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(inputWrite);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = outputWrite;
    std::wstring commandLine = L"\"" + programFolder() + L"\\kovsvcctl.exe\" " + arguments;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(inputRead);
    CloseHandle(outputWrite);
    Outcome outcome{static_cast<DWORD>(-1), started ? "" : "cannot start kovsvcctl.exe"};
    char buffer[4096];
    DWORD read = 0;
    while (started && ReadFile(outputRead, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        outcome.output.append(buffer, read);
    }
    CloseHandle(outputRead);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &outcome.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return outcome;
}

std::string ansi(const std::wstring& text) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &narrow[0], bytes, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(bytes - 1));
    return narrow;
}

bool ansiCodePageHolds(const std::wstring& text) {
    BOOL defaultUsed = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &defaultUsed);
    return !defaultUsed;
}

// The user name and the description (from the properties file, in the ANSI
// code page) hold characters that the ANSI code page of the run cannot hold,
// and can hold: 1252 has no "ż", 932 neither "ż" nor "ó".
const std::wstring USER = L".\\Za\u017c\u00f3\u0142\u0107";
const std::wstring DESCRIPTION = L"Adapter f\u00fcr Tests \u00e9t\u00e9";

// A service of this test's own in Wine's service manager, with its
// properties file in a folder of its own; removed at the end.
class WineInstallTest : public ::testing::Test {
protected:
    WineInstallTest() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring id = std::to_wstring(GetCurrentProcessId());
        serviceName = L"KovWineTest" + id;
        folder = std::wstring(temp) + L"kovsvcctl-test-" + id;
        CreateDirectoryW(folder.c_str(), nullptr);
        propertiesFile = folder + L"\\kov.properties";
        properties = {
            {"service-name", ansi(serviceName)},
            {"service-log-file", ansi(folder + L"\\trace.log")},
            {"service-startup-type", "MANUAL"},
            {"service-exe", "kovsvchost.exe"},
            {"service-description", ansi(DESCRIPTION)},
            {"service-properties-file", "kov.properties"},
            {"event-msgdll-name", "C:\\kov\\bin\\kovmsg.dll"},
            {"kov-install-root", "C:\\kov"},
            {"kov-cfg-root", ansi(folder)},
        };
        writeProperties();
    }

    ~WineInstallTest() override {
        runInstaller(quoted(propertiesFile) + L" -UNINSTALL");
        DeleteFileW((folder + L"\\trace.log").c_str());
        DeleteFileW(propertiesFile.c_str());
        RemoveDirectoryW(folder.c_str());
    }

    void writeProperties() {
        std::ofstream file(ansi(propertiesFile), std::ios::binary);
        for (const auto& entry : properties) {
            file << entry.first << "=" << entry.second << "\n";
        }
    }

    static std::wstring quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

    Outcome install(const std::wstring& user, const std::wstring& password, const std::string& input = "") {
        return runInstaller(quoted(propertiesFile) + L" -INSTALL " + quoted(user) + L" " + password, input);
    }

    struct Stored {
        bool found = false;
        std::wstring account;
        std::wstring binaryPath;
        std::wstring description;
    };

    Stored stored() const {
        Stored config;
        SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
        SC_HANDLE service = manager ? OpenServiceW(manager, serviceName.c_str(), SERVICE_QUERY_CONFIG) : nullptr;
        if (service != nullptr) {
            std::vector<BYTE> buffer(8192);
            DWORD needed = 0;
            const auto* query = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
            if (QueryServiceConfigW(service, reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data()),
                                    static_cast<DWORD>(buffer.size()), &needed)) {
                config.found = true;
                config.account = query->lpServiceStartName ? query->lpServiceStartName : L"";
                config.binaryPath = query->lpBinaryPathName ? query->lpBinaryPathName : L"";
            }
            const auto* description = reinterpret_cast<SERVICE_DESCRIPTIONW*>(buffer.data());
            if (QueryServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, buffer.data(),
                                     static_cast<DWORD>(buffer.size()), &needed) &&
                description->lpDescription != nullptr) {
                config.description = description->lpDescription;
            }
            CloseServiceHandle(service);
        }
        if (manager != nullptr) {
            CloseServiceHandle(manager);
        }
        return config;
    }

    std::wstring serviceName;
    std::wstring folder;
    std::wstring propertiesFile;
    std::vector<std::pair<std::string, std::string>> properties;
};

TEST_F(WineInstallTest, StoresAUserNameThatTheAnsiCodePageCannotHold) {
    ASSERT_FALSE(ansiCodePageHolds(USER)) << "code page " << GetACP() << " holds the user name";
    const Outcome installed = install(USER, L"Za\u017c\u00f3\u0142\u01071!");
    ASSERT_EQ(installed.exitCode, 0u) << installed.output;
    const Stored config = stored();
    ASSERT_TRUE(config.found);
    EXPECT_EQ(config.account, USER);
    EXPECT_EQ(config.binaryPath, L"\"C:\\kov/bin/kovsvchost.exe\" \"" + folder + L"/kov.properties\"");
    // What the ANSI code page holds crosses from the properties file whole.
    if (ansiCodePageHolds(DESCRIPTION)) {
        EXPECT_EQ(config.description, DESCRIPTION);
    }
}

}  // namespace
