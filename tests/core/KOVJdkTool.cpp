/*
 * Runs the Java tool as a child process through the shell and returns its exit status and both
 * output streams. Standard output arrives through a pipe, while standard error goes to a file in a
 * temporary folder that also holds the documents exchanged with the tool. That folder is created
 * on first use and removed at normal program exit.
 */
#include "KOVJdkTool.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace KOVJdkTool {

namespace {

// A folder of this test program's own, removed at its end.
class WorkFolder {
public:
    WorkFolder()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure
        // path stays empty, and the destructor then deletes nothing.
        std::string pattern = ::testing::TempDir() + "kov-interop-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            path = pattern;
        }
    }

    ~WorkFolder()
    {
        if (!path.empty()) {
            std::system(("rm -rf " + shellQuoted(path)).c_str());
        }
    }

    // A copy's destructor would delete the folder while the first object still uses it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    std::string file(const std::string& name) const
    {
        return path + "/" + name;
    }

private:
    std::string path;
};

const WorkFolder& workFolder()
{
    static const WorkFolder folder;
    return folder;
}

} // namespace

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string workFile(const std::string& name) { return workFolder().file(name); }

// Runs the tool with the JDK 17 java; the tool prints the dump on standard output.
ToolRun runTool(const std::string& arguments, const std::string& name)
{
    const std::string errorFile = workFolder().file(name + ".errors");
    const std::string command = shellQuoted(KOV_JAVA_EXECUTABLE) + " -jar " + shellQuoted(KOV_INTEROP_JAR) + " " +
                                arguments + " 2>" + shellQuoted(errorFile);
    ToolRun run{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        run.errors = "cannot start " + command;
        return run;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose has waited for the child, so the error file is complete.
    run.errors = readFile(errorFile);
    return run;
}

std::string jdkDumpOf(const std::string& utf8Document, const std::string& name)
{
    const std::string document = workFile(name + ".xml");
    writeFile(document, utf8Document);
    const ToolRun run = runTool("decode " + shellQuoted(document), name);
    return run.status == 0 ? run.output : "status " + std::to_string(run.status) + ": " + run.errors;
}

}  // namespace KOVJdkTool
