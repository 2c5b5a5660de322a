#include "KOVSvcConsole.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "windows.h"

namespace {

// The console's input mode from before the echo was turned off.
DWORD savedMode = 0;

// Blanks the last place where the text stands in the command line.
template <typename Char>
void blankIn(Char* commandLine, std::basic_string_view<Char> text) {
    if (commandLine == nullptr || text.empty()) {
        return;
    }
    const std::size_t at = std::basic_string_view<Char>(commandLine).rfind(text);
    for (std::size_t i = 0; at != std::basic_string_view<Char>::npos && i < text.size(); ++i) {
        commandLine[at + i] = Char(' ');
    }
}

}  // namespace

// Other processes read the command line from the process's own record, which
// GetCommandLineW returns; the runtime keeps an ANSI copy of it and the
// argument vector besides.
void wipeArgument(char* argument) {
    const int units = MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
    if (units > 1) {
        std::vector<wchar_t> wide(static_cast<std::size_t>(units));
        MultiByteToWideChar(CP_ACP, 0, argument, -1, wide.data(), units);
        blankIn(GetCommandLineW(), std::wstring_view(wide.data()));
        SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    }
    blankIn(GetCommandLineA(), std::string_view(argument));
    SecureZeroMemory(argument, std::strlen(argument));
}

bool setInputEcho(bool on) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (on) {
        return SetConsoleMode(input, savedMode) != 0;
    }
    if (!GetConsoleMode(input, &savedMode)) {
        return false;
    }
    return SetConsoleMode(input, savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
}
