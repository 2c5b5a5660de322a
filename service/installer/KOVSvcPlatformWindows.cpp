#include "KOVSvcPlatform.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "windows.h"
#include "shellapi.h"

#include "KOVSvcArgumentSpan.h"
#include "KOVSvcSecret.h"

// The account as the command line holds it, wide: a user name or password
// that the ANSI code page cannot hold reaches the service manager whole.
struct KOVSvcAccount::Texts {
    std::wstring user;
    KOVSvcSecret<wchar_t> password;
};

namespace {

// A text of the properties (ANSI code page) as the ANSI functions would
// pass it on.
std::wstring wide(const std::string& text) {
    const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (units <= 1) {
        return std::wstring();
    }
    std::wstring converted(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &converted[0], units);
    converted.resize(static_cast<std::size_t>(units - 1));
    return converted;
}

KOVSvcOpened opened(SC_HANDLE handle) { return {handle, handle == nullptr ? GetLastError() : DWORD{0}}; }

// Blanks the argument in the command line when it is the password; the
// other arguments split as before.
template <typename Char>
void blankArgument(Char* commandLine, int index, const Char* password) {
    if (commandLine == nullptr) {
        return;
    }
    KOVSvcArgumentSpan<Char> span = findArgumentSpan(commandLine, index);
    if (span.found && span.text == password) {
        for (std::size_t i = span.begin; i < span.end; ++i) {
            commandLine[i] = Char(' ');
        }
    }
    // Up to its capacity: the characters of a shortened text stay past its end.
    span.text.resize(span.text.capacity());
    SecureZeroMemory(&span.text[0], span.text.size() * sizeof(Char));
}

template <typename Char>
void wipeText(Char* text) {
    std::size_t length = 0;
    while (text[length] != Char(0)) {
        ++length;
    }
    SecureZeroMemory(text, length * sizeof(Char));
}

// Other processes read the command line from the process's own record,
// which GetCommandLineW returns; the system keeps an ANSI copy of it
// (GetCommandLineA), the C runtime copies of both and its argument vectors,
// of which main gets a copy.
void wipeCommandLines(char** argv, int index, const wchar_t* password) {
    blankArgument(GetCommandLineW(), index, password);
    if (_wcmdln != GetCommandLineW()) {
        blankArgument(_wcmdln, index, password);
    }
    char* narrow = argv[index];
    blankArgument(GetCommandLineA(), index, narrow);
    if (_acmdln != GetCommandLineA()) {
        blankArgument(_acmdln, index, narrow);
    }
    if (__wargv != nullptr && __wargv[index] != nullptr && std::wcscmp(__wargv[index], password) == 0) {
        wipeText(__wargv[index]);
    }
    if (__argv != nullptr && __argv != argv && __argv[index] != nullptr && std::strcmp(__argv[index], narrow) == 0) {
        wipeText(__argv[index]);
    }
    wipeText(narrow);
}

// The console's input mode from before the echo was turned off.
DWORD savedMode = 0;

// A console gives its line as wide text, without echo.
bool readConsoleLine(HANDLE input, KOVSvcSecret<wchar_t>& line) {
    SetConsoleMode(input, savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::fputs("Password: ", stderr);
    line.wipe();
    bool lineRead = false;
    wchar_t c = 0;
    DWORD read = 0;
    while (ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1) {
        lineRead = true;
        if (c == L'\n') {
            break;
        }
        line.append(c);
    }
    SecureZeroMemory(&c, sizeof(c));
    SetConsoleMode(input, savedMode);
    std::fputs("\n", stderr);
    if (line.last() == L'\r') {
        line.removeLast();
    }
    return lineRead;
}

// Text of the code page into the secret; false for bytes that are no text
// in it.
bool decode(UINT codePage, const KOVSvcSecret<char>& bytes, KOVSvcSecret<wchar_t>& text) {
    text.wipe();
    if (bytes.empty()) {
        return true;
    }
    const int count = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.c_str(), count, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    wchar_t* target = text.reserve(static_cast<std::size_t>(units));
    text.setLength(static_cast<std::size_t>(
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.c_str(), count, target, units)));
    return !text.empty();
}

// A pipe or file holds the console's input code page, as cmd writes it
// there (echo, type of a file saved in it). Read as bytes: in text mode a
// Ctrl-Z byte would end the input.
bool readPipedLine(KOVSvcSecret<wchar_t>& line) {
    _setmode(_fileno(stdin), _O_BINARY);
    KOVSvcSecret<char> bytes;
    return readSecretLine(stdin, bytes) && decode(GetConsoleCP(), bytes, line);
}

}  // namespace

KOVSvcAccount::KOVSvcAccount(char** argv, int userIndex) : texts(new Texts) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && userIndex + 1 < count) {
        texts->user = arguments[userIndex];
        wchar_t* password = arguments[userIndex + 1];
        const std::size_t length = std::wcslen(password);
        texts->password.assign(password, length);
        SecureZeroMemory(password, length * sizeof(wchar_t));
    }
    LocalFree(arguments);
    if (texts->password.empty() && texts->user.empty()) {
        // The runtime split the command line otherwise: its ANSI arguments.
        texts->user = wide(argv[userIndex]);
        KOVSvcSecret<char> password;
        password.assign(argv[userIndex + 1], std::strlen(argv[userIndex + 1]));
        decode(CP_ACP, password, texts->password);
    }
    wipeCommandLines(argv, userIndex + 1, texts->password.c_str());
}

KOVSvcAccount::~KOVSvcAccount() = default;

bool KOVSvcAccount::readPasswordWhenAsked() {
    if (!texts->password.equals(L"-")) {
        return true;
    }
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const bool lineRead = GetConsoleMode(input, &savedMode) ? readConsoleLine(input, texts->password)
                                                             : readPipedLine(texts->password);
    return lineRead && !texts->password.holds(L'\0');
}

std::string KOVSvcAccount::userName() const {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, texts->user.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        return std::string();
    }
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, texts->user.c_str(), -1, &narrow[0], bytes, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(bytes - 1));
    return narrow;
}

KOVSvcOpened KOVSvcAccount::createService(SC_HANDLE manager, const std::string& name, DWORD startType,
                                          const std::string& commandLine) const {
    const std::wstring wideName = wide(name);
    const std::wstring wideCommandLine = wide(commandLine);
    return opened(CreateServiceW(manager, wideName.c_str(), wideName.c_str(), SERVICE_ALL_ACCESS,
                                 SERVICE_WIN32_OWN_PROCESS, startType, SERVICE_ERROR_NORMAL, wideCommandLine.c_str(),
                                 nullptr, nullptr, nullptr, texts->user.c_str(), texts->password.c_str()));
}

bool ansiArgument(char** argv, int index, std::string& argument) {
    argument = argv[index];
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool held = true;
    if (arguments != nullptr && index < count) {
        BOOL defaultUsed = FALSE;
        const int bytes =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, arguments[index], -1, nullptr, 0, nullptr, &defaultUsed);
        held = bytes > 0 && !defaultUsed;
    }
    LocalFree(arguments);
    return held;
}

KOVSvcOpened openService(SC_HANDLE manager, const std::string& name, DWORD access) {
    return opened(OpenServiceW(manager, wide(name).c_str(), access));
}

void setServiceDescription(SC_HANDLE service, const std::string& description) {
    std::wstring text = wide(description);
    SERVICE_DESCRIPTIONW serviceDescription{&text[0]};
    ChangeServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, &serviceDescription);
}
