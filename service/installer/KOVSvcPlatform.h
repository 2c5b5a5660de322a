#ifndef KOV_SERVICE_INSTALLER_KOVSVCPLATFORM_H
#define KOV_SERVICE_INSTALLER_KOVSVCPLATFORM_H

#include <memory>
#include <string>

#include "windows.h"
#include "winsvc.h"

// What the installer needs of its platform where the platforms differ; each
// has a source file of its own. The stand-ins take narrow texts throughout;
// Windows takes the account as wide text, as the command line holds it, and
// the properties' texts (ANSI code page) cross to wide text as the ANSI
// functions would convert them.

// A call of the service manager that opens a handle, with the Windows error
// read right after a failing call.
struct KOVSvcOpened {
    SC_HANDLE handle;
    DWORD error;
};

// The account the service is to run under: the user name and the password
// of the command line.
class KOVSvcAccount {
public:
    // Takes the user name and the password from argv[userIndex] and the
    // argument after it. The password no longer stands in the process's
    // command line afterwards: every local user can read that while the
    // install waits on the service manager.
    KOVSvcAccount(char** argv, int userIndex);
    // Wipes every copy of the password.
    ~KOVSvcAccount();
    KOVSvcAccount(const KOVSvcAccount&) = delete;
    KOVSvcAccount& operator=(const KOVSvcAccount&) = delete;

    // A password of "-" is the first line of standard input, read without
    // echo from a terminal or console. False when the input holds no line,
    // or a line that is no text (a NUL byte, bytes the input's code page
    // does not decode).
    bool readPasswordWhenAsked();
    // The user name as the trace shows it.
    std::string userName() const;
    KOVSvcOpened createService(SC_HANDLE manager, const std::string& name, DWORD startType,
                               const std::string& commandLine) const;

private:
    struct Texts;
    std::unique_ptr<Texts> texts;
};

// The command-line argument in the ANSI code page, as the properties' texts
// are; false when that code page cannot hold it, where a best-fit character
// could name another file.
bool ansiArgument(char** argv, int index, std::string& argument);

// The service manager's calls that take texts of the properties.
KOVSvcOpened openService(SC_HANDLE manager, const std::string& name, DWORD access);
void setServiceDescription(SC_HANDLE service, const std::string& description);

#endif
