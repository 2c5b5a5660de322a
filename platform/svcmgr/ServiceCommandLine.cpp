/*
 * Turns a stored command line into the argument vector for a new process. programEnd finds the
 * program by testing candidates against the file system and says where the rest begins;
 * splitArguments then cuts that rest by the quoting rules. The result depends on which files exist
 * at the moment of the call.
 */
#include "ServiceCommandLine.h"

#include <sys/stat.h>

std::optional<std::vector<std::string>> ServiceCommandLine::resolve(const std::string& commandLine) {
    std::string program;
    const std::optional<std::size_t> end = programEnd(commandLine, program);
    if (!end) {
        return std::nullopt;
    }
    std::vector<std::string> argv{program};
    for (std::string& argument : splitArguments(commandLine.substr(*end))) {
        argv.push_back(std::move(argument));
    }
    return argv;
}

// Returns the offset just past the program, its closing quote included. The program text counts
// only on success, as failed tries leave their last candidate in it.
std::optional<std::size_t> ServiceCommandLine::programEnd(const std::string& commandLine, std::string& program) {
    const std::size_t start = commandLine.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    if (commandLine[start] == '"') {
        // Without a closing quote the path runs to the end of the line.
        const std::size_t close = commandLine.find('"', start + 1);
        const std::size_t end = close == std::string::npos ? commandLine.size() : close;
        program = commandLine.substr(start + 1, end - start - 1);
        if (!isProgram(program)) {
            return std::nullopt;
        }
        return close == std::string::npos ? end : close + 1;
    }
    std::size_t blank = start;
    // Each round extends the candidate to the next blank: "/a b c" tries "/a", "/a b" and "/a b
    // c", and the first regular file wins.
    do {
        blank = commandLine.find_first_of(" \t", blank + 1);
        const std::size_t end = blank == std::string::npos ? commandLine.size() : blank;
        program = commandLine.substr(start, end - start);
        if (isProgram(program)) {
            return end;
        }
    } while (blank != std::string::npos);
    return std::nullopt;
}

// Back slashes are literal unless they stand before a quote: 2n of them and a
// quote give n and toggle quoting, 2n + 1 give n and a literal quote.
std::vector<std::string> ServiceCommandLine::splitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        // Set before quotes are looked at, so that "" yields an empty argument instead of none.
        inArgument = true;
        if (c == '\\') {
            std::size_t slashes = 0;
            while (i < text.size() && text[i] == '\\') {
                ++slashes;
                ++i;
            }
            // For a\\"b c" the two slashes give one and the quote opens a quoted part, so the
            // argument is a\b c.
            if (i < text.size() && text[i] == '"') {
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                } else {
                    quoted = !quoted;
                }
            } else {
                current.append(slashes, '\\');
                // The run ended one character too far; stepping back lets the loop's own increment
                // land on it.
                --i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            current += c;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}

bool ServiceCommandLine::isProgram(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts. Execute permission is not
    // checked.
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
