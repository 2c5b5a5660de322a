#include "StandInAccounts.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdio>

namespace kovtest {

namespace {

// Single-quoted for the shell, so that any name reaches the command as it is.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

// A command that refuses its arguments exits before it reads its input; the
// write then fails with EPIPE instead of ending the test with SIGPIPE.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() { previous = std::signal(SIGPIPE, SIG_IGN); }
    ~PipeSignalIgnored() { std::signal(SIGPIPE, previous); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    void (*previous)(int);
};

}  // namespace

int StandInAccounts::add(const std::string& domain, const std::string& user, const std::string& password,
                         uint32_t error) {
    return run("--error " + std::to_string(error) + " " + quoted(domain) + " " + quoted(user), password + "\n");
}

int StandInAccounts::run(const std::string& arguments, const std::string& input) {
    const std::string command = std::string(KOV_TEST_KOVACCOUNT) + " add " + arguments + " >/dev/null";
    const PipeSignalIgnored pipeSignal;
    FILE* pipe = popen(command.c_str(), "w");
    if (pipe == nullptr) {
        return -1;
    }
    std::fwrite(input.data(), 1, input.size(), pipe);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kovtest
