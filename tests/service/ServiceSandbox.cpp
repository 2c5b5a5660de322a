#include "ServiceSandbox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ServiceDatabase.h"
#include "winsvc.h"

extern char** environ;

const char* const ServiceSandbox::SERVICE_NAME = "KovTestService";
const char* const ServiceSandbox::PASSWORD = "pw-Xq7#unguessable";

namespace {

// Undoes backslash escapes: a backslash followed by t becomes a tab, while an unlisted letter, or
// a second backslash, stands for itself. A lone backslash at the end of the field is kept.
std::string unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Splits first and unescapes afterwards, so a tab that was written in escaped form stays inside
// its field. An empty line gives no fields.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        fields.push_back(unescape(field));
    }
    return fields;
}

std::string contentOf(const std::string& path) { return kovtest::TemporaryStateFolder::contentOf(path); }

// The condition is tested before the deadline, so it runs at least once even with 0 seconds, and
// once more after the last sleep. The steady clock keeps changes of the system time out of the
// limit.
template <typename Condition>
bool waitUntil(double seconds, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A program started with the input on its standard input and its output
// going to a file.
struct Started {
    pid_t pid;
    std::string outputFile;
};

Started start(const std::vector<std::string>& argv, const std::string& input) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const std::string output = std::filesystem::temp_directory_path() / ("kovtest-output-" + std::to_string(getpid()));
    // The input is in the pipe before the program starts, so that a program
    // that ends without reading it cannot break the write.
    int pipeEnds[2] = {-1, -1};
    if (pipe2(pipeEnds, O_CLOEXEC) != 0 ||
        write(pipeEnds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        return {-1, output};
    }
    close(pipeEnds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    return {failed != 0 ? -1 : child, output};
}

ProgramResult finish(const Started& started) {
    if (started.pid < 0) {
        return {-1, "cannot run the program"};
    }
    int status = 0;
    waitpid(started.pid, &status, 0);
    ProgramResult result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                         contentOf(started.outputFile)};
    std::filesystem::remove(started.outputFile);
    return result;
}

// True while the process waits for a file lock that another holds.
bool waitsOnLock(pid_t pid) {
    std::istringstream locks(contentOf("/proc/locks"));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, arrow, kind, advisory, mode, holder;
        fields >> number >> arrow >> kind >> advisory >> mode >> holder;
        if (arrow == "->" && holder == std::to_string(pid)) {
            return true;
        }
    }
    return false;
}

bool hasEnded(pid_t pid) {
    const std::string stat = contentOf("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name = stat.rfind(')');
    return name == std::string::npos || stat.compare(name, 3, ") Z") == 0;
}

}  // namespace

// Members are initialised in the order of their declaration, so state must stay ahead of the paths
// built from it, and cfg ahead of propertiesFile.
ServiceSandbox::ServiceSandbox()
    : root(state.sandbox() + "/kov root"),
      cfg(state.sandbox() + "/kov cfg"),
      propertiesFile(cfg + "/kov service.properties"),
      traceFile(state.sandbox() + "/kovsvc trace.log"),
      reportFile(state.sandbox() + "/main report.txt") {
    std::filesystem::create_directories(root + "/bin");
    std::filesystem::create_directories(root + "/lib");
    std::filesystem::create_directories(root + "/msg");
    std::filesystem::create_directories(cfg);
    // The service-exe property gives the host's name without a folder; this link puts a program of
    // that name into the install root.
    std::filesystem::create_symlink(KOV_TEST_HOST_PROGRAM, root + "/bin/kovsvchost");
    std::filesystem::copy_file(KOV_TEST_SERVICE_JAR, root + "/lib/kovtestservice.jar");
    // Kept as a member so that a test can change an entry and call writeProperties() again before
    // it installs.
    properties = {
        {"service-name", SERVICE_NAME},
        {"service-log-file", traceFile},
        {"service-main-class", "com/norvak/kov/test/svc/RecordingMain"},
        {"service-startup-type", "MANUAL"},
        {"service-exe", "kovsvchost"},
        {"service-description", "The adapter of the tests"},
        {"service-properties-file", "kov service.properties"},
        {"event-msgdll-name", root + "/bin/kovmsg.dll"},
        {"kov-install-root", root},
        {"kov-cfg-root", cfg},
        {"java-home", KOV_TEST_JAVA_HOME},
        {"service-jaas-properties", "jaas.properties"},
        {"service-pelkit-properties", "pelkit.properties"},
        {"service-kov-properties", "kov.properties"},
        {"service-ssl-properties", "ssl.properties"},
    };
    writeProperties();
    // Set in the test process itself, because run() hands its own environment to the children. The
    // final 1 replaces a value that an earlier sandbox left.
    setenv("KOV_SLEEP_SCALE", "0.05", 1);
    setenv("KOV_TEST_MAIN_REPORT", reportFile.c_str(), 1);
}

// A service that a failed test left running ends with the test.
void ServiceSandbox::TearDown() {
    const ServiceStatusRecord record = status();
    // A process id of 0 means that no service process is recorded, so there is nothing to kill.
    if (record.processId != 0) {
        kill(static_cast<pid_t>(record.processId), SIGKILL);
        // The state folder still exists here, as members are destroyed only after TearDown().
        // Waiting lets the end of the process be recorded there first.
        waitForProcessEnd(10);
    }
}

// Opening the file truncates it, so each call replaces the whole content. Values are written as
// they are, without escaping.
void ServiceSandbox::writeProperties() {
    std::ofstream file(propertiesFile);
    for (const auto& entry : properties) {
        file << entry.first << "=" << entry.second << "\n";
    }
}

ProgramResult ServiceSandbox::run(const std::vector<std::string>& argv, const std::string& input) {
    return finish(start(argv, input));
}

ProgramResult ServiceSandbox::installer(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{KOV_TEST_INSTALLER_PROGRAM, propertiesFile};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv);
}

ProgramResult ServiceSandbox::install() { return installWith(PASSWORD, ""); }

// The password must reach the service manager only: no file of the sandbox
// (state folder, trace, logs), no output and not the installer's command
// line while it waits on the manager may hold it.
ProgramResult ServiceSandbox::installWith(const std::string& password, const std::string& input,
                                          const std::function<void(int)>& whileWaiting) {
    std::string commandLine;
    Started installing{};
    {
        // The installer's first call to the manager waits for this lock.
        ServiceDatabase::Lock lock;
        installing = start({KOV_TEST_INSTALLER_PROGRAM, propertiesFile, "-INSTALL", "kovuser", password}, input);
        waitUntil(10, [&] { return waitsOnLock(installing.pid) || hasEnded(installing.pid); });
        commandLine = contentOf("/proc/" + std::to_string(installing.pid) + "/cmdline");
        if (whileWaiting) {
            whileWaiting(installing.pid);
        }
    }
    const ProgramResult result = finish(installing);
    EXPECT_EQ(commandLine.find(PASSWORD), std::string::npos) << "the command line shows the password";
    EXPECT_EQ(result.output.find(PASSWORD), std::string::npos) << result.output;
    for (const std::string& file : state.files()) {
        EXPECT_EQ(contentOf(state.sandbox() + "/" + file).find(PASSWORD), std::string::npos) << file;
    }
    return result;
}

ProgramResult ServiceSandbox::uninstall() { return installer({"-UNINSTALL"}); }

ProgramResult ServiceSandbox::kovsc(const std::string& command) {
    return run({KOV_TEST_KOVSC_PROGRAM, command, SERVICE_NAME});
}

// The lock lasts for this one read, so the wait methods do not hold it while they sleep.
ServiceStatusRecord ServiceSandbox::status() const {
    ServiceDatabase::Lock lock;
    return ServiceDatabase::readStatus(SERVICE_NAME);
}

bool ServiceSandbox::waitForState(unsigned long wanted, double seconds) const {
    return waitUntil(seconds, [&] { return status().status.dwCurrentState == wanted; });
}

// Done only when the process id is gone, an exit status is recorded and the state is stopped, all
// in the same record. After a timeout the result is the exit status of the last record read, which
// is -1 if none was set.
int ServiceSandbox::waitForProcessEnd(double seconds) const {
    int exitStatus = -1;
    waitUntil(seconds, [&] {
        const ServiceStatusRecord record = status();
        exitStatus = record.processExitStatus;
        return record.processId == 0 && exitStatus != -1 && record.status.dwCurrentState == SERVICE_STOPPED;
    });
    return exitStatus;
}

bool ServiceSandbox::waitForReport(double seconds) const {
    // The line break is part of the match, so a partly written line does not count.
    return waitUntil(seconds, [&] { return report().find("started\n") != std::string::npos; });
}

bool ServiceSandbox::waitUntilTrue(const std::function<bool()>& condition, double seconds) {
    return waitUntil(seconds, condition);
}

std::vector<EventRecord> ServiceSandbox::events() const {
    std::vector<EventRecord> records;
    std::istringstream lines(contentOf(state.fileOf("eventlog/Application.log")));
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = splitTabs(line);
        // Source, type and id are fields 2 to 4, and the strings start at field 6. A line with
        // exactly six fields is therefore an event without strings; a shorter one is skipped.
        if (fields.size() >= 6) {
            records.push_back({fields[2], fields[3], std::stoul(fields[4]),
                               std::vector<std::string>(fields.begin() + 6, fields.end())});
        }
    }
    return records;
}

std::vector<unsigned long> ServiceSandbox::eventIds() const {
    std::vector<unsigned long> ids;
    for (const EventRecord& record : events()) {
        ids.push_back(record.id);
    }
    return ids;
}

std::string ServiceSandbox::trace() const { return contentOf(traceFile); }

std::string ServiceSandbox::report() const { return contentOf(reportFile); }

std::string ServiceSandbox::output() const { return contentOf(ServiceDatabase::outputLog(SERVICE_NAME)); }

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name(name) {
    setenv(name, value.c_str(), 1);
}

// Removes the variable; a value it had before the scope is not put back.
ScopedEnvironment::~ScopedEnvironment() { unsetenv(name.c_str()); }
