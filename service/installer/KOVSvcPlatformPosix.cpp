#include "KOVSvcPlatform.h"

#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "KOVSvcSecret.h"

struct KOVSvcAccount::Texts {
    std::string user;
    KOVSvcSecret<char> password;
};

namespace {

// The terminal's settings from before the echo was turned off.
struct termios savedTerminal;

// Turns off (false) or back on (true) the echo of standard input when it is
// a terminal; false when it is none and nothing was changed.
bool setInputEcho(bool on) {
    if (!isatty(STDIN_FILENO)) {
        return false;
    }
    if (on) {
        return tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal) == 0;
    }
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
        return false;
    }
    struct termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    return tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

// The handle, and the Windows error when there is none.
KOVSvcOpened opened(SC_HANDLE handle) { return {handle, handle == nullptr ? GetLastError() : DWORD{0}}; }

}  // namespace

// The command line that ps and /proc/<pid>/cmdline show is read from the
// process's own argument strings.
KOVSvcAccount::KOVSvcAccount(char** argv, int userIndex) : texts(new Texts) {
    texts->user = argv[userIndex];
    char* password = argv[userIndex + 1];
    texts->password.assign(password, strlen(password));
    SecureZeroMemory(password, strlen(password));
}

KOVSvcAccount::~KOVSvcAccount() = default;

bool KOVSvcAccount::readPasswordWhenAsked() {
    if (!texts->password.equals("-")) {
        return true;
    }
    const bool hidden = setInputEcho(false);
    if (hidden) {
        fputs("Password: ", stderr);
    }
    const bool lineRead = readSecretLine(stdin, texts->password);
    if (hidden) {
        setInputEcho(true);
        fputs("\n", stderr);
    }
    return lineRead && !texts->password.holds('\0');
}

std::string KOVSvcAccount::userName() const { return texts->user; }

KOVSvcOpened KOVSvcAccount::createService(SC_HANDLE manager, const std::string& name, DWORD startType,
                                          const std::string& commandLine) const {
    return opened(CreateServiceA(manager, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                 startType, SERVICE_ERROR_NORMAL, commandLine.c_str(), nullptr, nullptr, nullptr,
                                 texts->user.c_str(), texts->password.c_str()));
}

bool ansiArgument(char** argv, int index, std::string& argument) {
    argument = argv[index];
    return true;
}

KOVSvcOpened openService(SC_HANDLE manager, const std::string& name, DWORD access) {
    return opened(OpenServiceA(manager, name.c_str(), access));
}

void setServiceDescription(SC_HANDLE service, const std::string& description) {
    std::string text = description;
    SERVICE_DESCRIPTIONA serviceDescription{text.data()};
    ChangeServiceConfig2A(service, SERVICE_CONFIG_DESCRIPTION, &serviceDescription);
}
