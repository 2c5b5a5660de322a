// kovaccount: adds an account to the accounts table of the stand-in logon,
// or replaces the account of the same domain and user.
//   kovaccount add [--error CODE] DOMAIN USER
// The password is the first line of standard input; it is hashed (salted
// SHA-512 crypt) and never stored, shown or kept. DOMAIN "." is the local
// machine. CODE is the Windows error that a logon with the right password
// answers: 0 (the default, the logon works), 1326, 2202, 1331, 1793, 1909,
// 1330, 1907 or 1385.
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "AccountFile.h"
#include "PasswordHash.h"
#include "windows.h"

using winlogon::Account;
using winlogon::AccountFile;
using winlogon::AccountTable;
using winlogon::PasswordHash;

namespace {

constexpr std::size_t passwordRoom = 1024;

int usage() {
    std::fputs("usage: echo PASSWORD | kovaccount add [--error CODE] DOMAIN USER\n", stderr);
    return 2;
}

int refused(const std::string& why) {
    std::fprintf(stderr, "kovaccount: %s\n", why.c_str());
    return 1;
}

// A password read from standard input, wiped on every way out.
class PasswordLine {
public:
    ~PasswordLine() { explicit_bzero(text_, sizeof text_); }

    // The first line, without its line end; false when it is too long or
    // holds a NUL byte.
    bool read() {
        std::size_t length = 0;
        for (;;) {
            char byte = 0;
            const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0 || byte == '\n') {
                break;
            }
            if (byte == '\0' || length + 1 >= sizeof text_) {
                return false;
            }
            text_[length++] = byte;
        }
        if (length > 0 && text_[length - 1] == '\r') {
            text_[--length] = '\0';
        }
        return true;
    }

    const char* text() const { return text_; }

private:
    char text_[passwordRoom] = {};
};

bool isUtf8(const char* text) {
    return text[0] == '\0' || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0) > 0;
}

bool wideName(const char* text, std::u16string& name) {
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    name.assign(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &name[0], units);
    name.pop_back();  // the terminator
    return AccountTable::isStorableName(name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "add") {
        return usage();
    }
    Account account;
    int next = 2;
    if (std::string(argv[next]) == "--error") {
        if (argc != 6 || !Account::parseError(argv[next + 1], account.error)) {
            return usage();
        }
        next += 2;
    }
    if (argc != next + 2) {
        return usage();
    }
    const std::string domainText = std::string(argv[next]) == "." ? "" : argv[next];
    if (!wideName(domainText.c_str(), account.domain) || !wideName(argv[next + 1], account.user) ||
        account.user.empty()) {
        return refused("domain and user must be UTF-8 without control characters, and the user not empty");
    }
    PasswordLine password;
    if (!password.read() || !isUtf8(password.text())) {
        return refused("the password must be one line of UTF-8 of fewer than 1024 bytes");
    }
    account.hash = PasswordHash::make(password.text());
    if (account.hash.empty()) {
        return refused("the password could not be hashed");
    }
    std::string error;
    if (!AccountFile::put(account, error)) {
        return refused(error);
    }
    std::printf("account %s\\%s saved\n", argv[next], argv[next + 1]);
    return 0;
}
