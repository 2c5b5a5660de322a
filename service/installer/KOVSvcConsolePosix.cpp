#include "KOVSvcConsole.h"

#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "windows.h"

namespace {

// The terminal's settings from before the echo was turned off.
struct termios savedTerminal;

}  // namespace

// The command line that ps and /proc/<pid>/cmdline show is read from the
// process's own argument strings.
void wipeArgument(char* argument) { SecureZeroMemory(argument, strlen(argument)); }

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
