#ifndef KOV_TESTS_SERVICE_SERVICESANDBOX_H
#define KOV_TESTS_SERVICE_SERVICESANDBOX_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ServiceStatusRecord.h"
#include "TemporaryStateFolder.h"

struct ProgramResult {
    int status;          // as a shell shows it: 128 + signal for a signal
    std::string output;  // standard output and error
};

struct EventRecord {
    std::string source;
    std::string type;
    unsigned long id;
    std::vector<std::string> strings;
};

// One service installation of its own: a state folder, an install root and a
// configuration folder with blanks in their names, and a properties file
// that runs the recording main class on the real Java runtime. Programs run
// as child processes that inherit the environment the test sets.
class ServiceSandbox : public ::testing::Test {
public:
    static const char* const SERVICE_NAME;
    static const char* const PASSWORD;

protected:

    ServiceSandbox();
    void TearDown() override;

    void writeProperties();
    // The input goes to the program's standard input.
    static ProgramResult run(const std::vector<std::string>& argv, const std::string& input = std::string());
    ProgramResult installer(const std::vector<std::string>& arguments);
    ProgramResult install();
    // Installs as "kovuser" with the password argument and standard input;
    // whileWaiting, when given, gets the installer's process id while it
    // waits on the service manager.
    ProgramResult installWith(const std::string& password, const std::string& input,
                              const std::function<void(int)>& whileWaiting = nullptr);
    ProgramResult uninstall();
    ProgramResult kovsc(const std::string& command);

    ServiceStatusRecord status() const;
    // False when the state is not reached in time.
    bool waitForState(unsigned long state, double seconds = 60) const;
    // The exit status of the service's last process, once it has ended.
    int waitForProcessEnd(double seconds = 60) const;
    bool waitForReport(double seconds = 60) const;
    // False when the condition does not hold in time.
    static bool waitUntilTrue(const std::function<bool()>& condition, double seconds = 60);

    std::vector<EventRecord> events() const;
    std::vector<unsigned long> eventIds() const;
    std::string trace() const;
    std::string report() const;
    std::string output() const;

    kovtest::TemporaryStateFolder state;
    std::string root;
    std::string cfg;
    std::string propertiesFile;
    std::string traceFile;
    std::string reportFile;
    std::map<std::string, std::string> properties;
};

// What a test sets in the environment of the programs it runs, undone at its end.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
};

#endif
