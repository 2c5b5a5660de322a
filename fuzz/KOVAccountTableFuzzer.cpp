// libFuzzer target of the logon stand-in's accounts table reader: any bytes
// as the accounts file of the state folder must either load as a whole, every
// account line of it kept as written, or be refused with a message that names
// the table, leaving no account behind.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AccountFile.h"
#include "StateFolder.h"

using winlogon::Account;
using winlogon::AccountFile;
using winlogon::AccountTable;

namespace {

constexpr const char* header = "kov-accounts 1\n";

std::string accountsPath;

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "accounts table: %s\n", what);
        std::abort();
    }
}

void write(const std::string& path, const uint8_t* data, std::size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "the table cannot be written");
    require(std::fwrite(data, 1, size, file) == size, "the table cannot be written");
    require(std::fclose(file) == 0, "the table cannot be written");
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The error number without the leading zeros the reader may accept.
std::string shortestNumber(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The table as its writer gives back a text that loaded as written: the
// header, then every account line with its own line end.
std::string asWritten(const std::string& text)
{
    if (text.empty()) {
        return header;
    }
    std::vector<std::string> lines = split(text, '\n');
    require(lines.front() + "\n" == header, "a table without its header was loaded");
    if (lines.back().empty()) {
        lines.pop_back();  // the last line's own line end
    }
    std::string written = header;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = split(lines[i], '\t');
        require(fields.size() == 4, "a line of other than four fields was loaded");
        written += fields[0] + "\t" + fields[1] + "\t" + shortestNumber(fields[2]) + "\t" + fields[3] + "\n";
    }
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string folder = std::string(P_tmpdir) + "/kov-accounts-fuzz-XXXXXX";
    require(mkdtemp(&folder[0]) != nullptr, "no temporary folder");
    setenv(platformstate::StateFolder::variable, folder.c_str(), 1);
    const platformstate::StatePath path = platformstate::StateFolder::fileOf("accounts");
    require(path.ok(), "the temporary state folder is refused");
    accountsPath = path.path;
    static const std::string removed = folder;
    std::atexit([] {
        unlink(accountsPath.c_str());
        rmdir(removed.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    write(accountsPath, data, size);
    AccountTable table;
    // An account from before: neither outcome may keep it.
    table.put(Account{u"BEFORE", u"earlier", ERROR_SUCCESS, "$6$before$"});
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!AccountFile::load(table, error)) {
        require(!error.empty(), "a table was refused without a message");
        require(error.find(accountsPath) != std::string::npos, "a refusal that does not name the table");
        require(table.serialize() == header, "a refused table left accounts behind");
        return 0;
    }
    require(error.empty(), "a loaded table came with a message");
    require(table.serialize() == asWritten(text), "a table loaded otherwise than it is written");
    return 0;
}
