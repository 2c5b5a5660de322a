#ifndef KOV_PLATFORM_SVCMGR_SERVICECOMMANDLINE_H
#define KOV_PLATFORM_SVCMGR_SERVICECOMMANDLINE_H

#include <optional>
#include <string>
#include <vector>

// A stored command line split as Windows starts it: a quoted program path
// runs to its closing quote; an unquoted one is the first blank-separated
// prefix that names a file, so "/opt/my app/bin/host x" runs "/opt/my" when
// that file exists. The arguments follow the Windows quoting rules.
class ServiceCommandLine {
public:
    // The program path and the arguments; nothing when no program is found.
    static std::optional<std::vector<std::string>> resolve(const std::string& commandLine);

private:
    static std::optional<std::size_t> programEnd(const std::string& commandLine, std::string& program);
    static std::vector<std::string> splitArguments(const std::string& text);
    static bool isProgram(const std::string& path);
};

#endif
