// The stand-ins' ANSI code page is UTF-8, which is also what the file system
// takes: a path's bytes are its name as they are.
#include "KOVSvcText.h"

std::filesystem::path pathOfAnsi(const std::string& ansiPath) { return std::filesystem::path(ansiPath); }

bool ansiOfPath(const std::filesystem::path& path, std::string& ansi) {
    ansi = path.string();
    return true;
}
