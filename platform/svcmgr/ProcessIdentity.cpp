#include "ProcessIdentity.h"

#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct ProcessStat {
    std::string state;
    uint64_t startTime = 0;
};

std::optional<ProcessStat> statOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (process <= 0 || !std::getline(file, line)) {
        return std::nullopt;
    }
    // The command name in parentheses may hold blanks and parentheses; the
    // fields after its last closing parenthesis start with the state.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 1));
    ProcessStat stat;
    fields >> stat.state;
    // The state is field 3, the start time field 22.
    std::string skipped;
    for (int field = 4; field < 22; ++field) {
        fields >> skipped;
    }
    if (!(fields >> stat.startTime)) {
        return std::nullopt;
    }
    return stat;
}

}  // namespace

ProcessIdentity ProcessIdentity::of(pid_t process) {
    const std::optional<ProcessStat> stat = statOf(process);
    return stat ? ProcessIdentity{static_cast<uint32_t>(process), stat->startTime} : ProcessIdentity{};
}

ProcessIdentity ProcessIdentity::self() { return of(getpid()); }

bool ProcessIdentity::isAlive() const {
    if (id == 0) {
        return false;
    }
    const std::optional<ProcessStat> stat = statOf(static_cast<pid_t>(id));
    // An ended process that waits to be reaped runs no more.
    return stat && stat->startTime == startTime && stat->state != "Z" && stat->state != "X";
}
