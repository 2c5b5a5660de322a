// kovsvcctl.exe under Wine's own service manager: the account it stores, the
// properties' texts in the ANSI code page, and what its command line and
// memory keep of the password.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "windows.h"
#include "winsvc.h"

#include "DebuggedProcess.h"
#include "StoppedThread.h"
#include "SystemSplit.h"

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
// the input on its standard input; under this program's debugging when
// there are stops.
Outcome runInstaller(const std::wstring& arguments, const std::string& input = std::string(),
                     std::vector<FunctionStop>* stops = nullptr) {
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
    const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                                        stops != nullptr ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr, nullptr, &startup,
                                        &process);
    CloseHandle(inputRead);
    CloseHandle(outputWrite);
    Outcome outcome{static_cast<DWORD>(-1), started ? "" : "cannot start kovsvcctl.exe"};
    if (started && stops != nullptr) {
        // Its few lines fit in the pipe meanwhile.
        outcome.exitCode = debugUntilExit(process, *stops);
    }
    char buffer[4096];
    DWORD read = 0;
    while (started && ReadFile(outputRead, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        outcome.output.append(buffer, read);
    }
    CloseHandle(outputRead);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        if (stops == nullptr) {
            GetExitCodeProcess(process.hProcess, &outcome.exitCode);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return outcome;
}

std::string encoded(UINT codePage, const std::wstring& text) {
    const int bytes = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, &narrow[0], bytes, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(bytes - 1));
    return narrow;
}

std::string ansi(const std::wstring& text) { return encoded(CP_ACP, text); }

std::string utf16(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

bool codePageHolds(UINT codePage, const std::wstring& text) {
    BOOL defaultUsed = FALSE;
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &defaultUsed);
    return !defaultUsed;
}

bool ansiCodePageHolds(const std::wstring& text) { return codePageHolds(CP_ACP, text); }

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

// Wine takes the ANSI code page from the locale that each run sets; the
// run names the one it is for in its argument "--kov-code-page=".
TEST(WineCodePage, IsTheOneTheRunIsFor) {
    const std::wstring commandLine = GetCommandLineW();
    const std::wstring flag = L"--kov-code-page=";
    const std::size_t at = commandLine.find(flag);
    ASSERT_NE(at, std::wstring::npos) << ansi(commandLine);
    EXPECT_EQ(std::to_wstring(GetACP()), commandLine.substr(at + flag.size(), commandLine.find(L' ', at) - at - flag.size()));
}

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

// A path would be read under its best-fit name, which may be another file:
// here one with this test's own properties.
TEST_F(WineInstallTest, RefusesAPropertiesPathThatTheAnsiCodePageCannotHold) {
    const std::wstring unheld = folder + L"\\cfg\u017c";
    ASSERT_FALSE(ansiCodePageHolds(unheld));
    const std::string bestFit = ansi(unheld);
    const std::string decoy = bestFit + "\\kov.properties";
    CreateDirectoryA(bestFit.c_str(), nullptr);
    CopyFileA(ansi(propertiesFile).c_str(), decoy.c_str(), FALSE);
    const Outcome refused =
        runInstaller(quoted(unheld + L"\\kov.properties") + L" -INSTALL .\\kovuser pw");
    EXPECT_EQ(refused.exitCode, 4u) << refused.output;
    EXPECT_NE(refused.output.find("The path of the properties file cannot be written in the system's ANSI code page"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(stored().found);
    DeleteFileA(decoy.c_str());
    RemoveDirectoryA(bestFit.c_str());
}

// The Windows error of the refused creation, read before anything is traced.
TEST_F(WineInstallTest, ReportsTheErrorOfARefusedCreation) {
    properties[0].second = ansi(serviceName) + "\\Refused";
    writeProperties();
    const Outcome refused = install(L".\\kovuser", L"pw");
    EXPECT_EQ(refused.exitCode, 4u);
    EXPECT_NE(refused.output.find("Unable to Create Service. RC: 123\r\n"), std::string::npos) << refused.output;
    // A refused creation still registers the event source; it goes with the test.
    const std::wstring sources = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\" + serviceName;
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, (sources + L"\\Refused").c_str()), ERROR_SUCCESS);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, sources.c_str());
}

// The forms a password may take in the installer's memory besides the text
// it passes on: in the ANSI code page, in UTF-8, in the input's code page.
std::vector<std::string> narrowForms(const std::wstring& password, UINT inputCodePage) {
    return {ansi(password), encoded(CP_UTF8, password), encoded(inputCodePage, password)};
}

struct PasswordGiven {
    const char* name;
    std::wstring argument;  // as it stands in the command line
    std::wstring input;     // written to standard input in its code page
};

class PasswordGivenTest : public WineInstallTest, public ::testing::WithParamInterface<PasswordGiven> {
protected:
    // What the installer passes the service manager and shows other
    // processes at that moment, and the password's copies then and at its end.
    struct Seen {
        Outcome outcome;
        std::wstring account;
        std::wstring password;
        std::wstring commandLine;
        std::size_t textCopies = 0;
        std::size_t otherCopies = 0;
        // At the end: the other forms, and the text where it was passed on
        // from. (The service manager's client keeps a copy of its request
        // of its own.)
        std::size_t otherCopiesAtExit = 0;
        std::wstring passedTextAtExit;
    };

    Seen installSeen(const std::wstring& password, const std::string& input) {
        const std::wstring arguments = quoted(propertiesFile) + L" -INSTALL .\\kovuser " + GetParam().argument;
        const std::vector<std::string> forms = narrowForms(password, GetConsoleCP());
        const auto otherCopies = [&](HANDLE process) {
            std::size_t found = 0;
            for (const std::string& form : forms) {
                found += copiesInMemory(process, form);
            }
            return found;
        };
        Seen seen;
        DWORD_PTR passedFrom = 0;
        std::vector<FunctionStop> stops(2);
        stops[0] = {L"advapi32.dll", "CreateServiceW", [&](HANDLE process, const CONTEXT& context) {
                        // The account and the password are its 12th and 13th arguments.
                        const DWORD_PTR stack = stackPointer(context);
                        seen.account = readWideText(process, readPointer(process, stack + 12 * sizeof(DWORD_PTR)));
                        passedFrom = readPointer(process, stack + 13 * sizeof(DWORD_PTR));
                        seen.password = readWideText(process, passedFrom);
                        seen.commandLine = commandLineOf(process);
                        seen.textCopies = copiesInMemory(process, utf16(password));
                        seen.otherCopies = otherCopies(process);
                    }};
        stops[1] = {L"kernel32.dll", "ExitProcess", [&](HANDLE process, const CONTEXT&) {
                        seen.otherCopiesAtExit = otherCopies(process);
                        seen.passedTextAtExit = readWideText(process, passedFrom);
                    }};
        seen.outcome = runInstaller(arguments, input, &stops);
        EXPECT_TRUE(stops[0].reached && stops[1].reached);
        return seen;
    }
};

// Other processes no longer read the password in the command line however
// it was quoted there; the service manager gets it as the system splits it.
// (Wine keeps copies of the command line of its own, out of the program's
// reach, so the memory is not searched here.)
TEST_P(PasswordGivenTest, TakesItFromTheCommandLineAndWipesItThere) {
    const std::wstring password = systemSplit(L"kovsvcctl.exe p -INSTALL u " + GetParam().argument)[4];
    const Seen seen = installSeen(password, "");
    ASSERT_EQ(seen.outcome.exitCode, 0u) << seen.outcome.output;
    EXPECT_EQ(seen.password, password);
    EXPECT_EQ(seen.account, L".\\kovuser");
    EXPECT_NE(seen.commandLine.find(L"-INSTALL .\\kovuser"), std::wstring::npos) << ansi(seen.commandLine);
    EXPECT_EQ(seen.commandLine.find(GetParam().argument), std::wstring::npos) << ansi(seen.commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    EveryQuoting, PasswordGivenTest,
    ::testing::Values(PasswordGiven{"Plain", L"Kq7-plain-Zx9", L""},
                      PasswordGiven{"EscapedQuote", L"Kq7pa\\\"ssZx9", L""},
                      PasswordGiven{"QuotedBlanks", L"\"Kq7 a b Zx9\"", L""},
                      PasswordGiven{"BackslashesBeforeTheClosingQuote", L"\"Kq7\\a\\\\\"", L""},
                      PasswordGiven{"OddBackslashesBeforeAQuote", L"Kq7\\\\\\\"Zx9", L""},
                      PasswordGiven{"NotInTheAnsiCodePage", L"Kq7-Za\u017c\u00f3\u0142\u01071!", L""}),
    [](const ::testing::TestParamInfo<PasswordGiven>& tested) { return tested.param.name; });

class PasswordInputTest : public PasswordGivenTest {};

// The text with every character that the code page cannot hold replaced by
// a katakana letter, which the Japanese one holds.
std::wstring heldBy(UINT codePage, std::wstring text) {
    for (wchar_t& c : text) {
        if (!codePageHolds(codePage, std::wstring(1, c))) {
            c = L'\u30d1';
        }
    }
    return text;
}

// "-": the first line of standard input in the input's code page. While the
// service manager is called the password stands once in memory, as the text
// passed on, and in no other form; at the installer's end that text is
// wiped and no other form has come up.
TEST_P(PasswordInputTest, DecodesTheInputAndLeavesNoCopy) {
    const UINT inputCodePage = GetConsoleCP();
    const std::wstring password = heldBy(inputCodePage, GetParam().input);
    ASSERT_TRUE(codePageHolds(inputCodePage, password)) << "code page " << inputCodePage;
    const Seen seen = installSeen(password, encoded(inputCodePage, password) + "\r\n");
    ASSERT_EQ(seen.outcome.exitCode, 0u) << seen.outcome.output;
    EXPECT_EQ(seen.password, password);
    EXPECT_EQ(seen.textCopies, 1u);
    EXPECT_EQ(seen.otherCopies, 0u);
    EXPECT_EQ(seen.otherCopiesAtExit, 0u);
    EXPECT_NE(seen.passedTextAtExit, password);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLength, PasswordInputTest,
    ::testing::Values(PasswordGiven{"Short", L"-", L"Kq7-Gr\u00fc\u00dfe-Zx9"},
                      PasswordGiven{"WithACtrlZ", L"-", L"Kq7-\x1a-Zx9"},
                      PasswordGiven{"Of300Characters", L"-", L"Kq7-" + std::wstring(296, L'p')},
                      PasswordGiven{"Of3000Characters", L"-", L"Kq7-\u00e9" + std::wstring(2995, L'q')}),
    [](const ::testing::TestParamInfo<PasswordGiven>& tested) { return tested.param.name; });

}  // namespace
