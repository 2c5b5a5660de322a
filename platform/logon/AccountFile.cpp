/*
 * Connects the in-memory accounts table to its state file. Both operations first locate the path;
 * loading then reads and parses the text, while putting parses, changes and serializes it inside
 * the update callback, so the change applies to the text that the update hands over. Failures come
 * back as false with a message in the error string.
 */
#include "AccountFile.h"

#include "StateFile.h"
#include "StateFolder.h"

namespace winlogon {

namespace {

constexpr const char* fileName = "accounts";

bool locate(std::string& path, std::string& error) {
    const platformstate::StatePath located = platformstate::StateFolder::fileOf(fileName);
    path = located.path;
    error = located.error;
    return located.ok();
}

}  // namespace

bool AccountFile::load(AccountTable& table, std::string& error) {
    std::string path;
    if (!locate(path, error)) {
        return false;
    }
    const platformstate::StateFile file(path);
    std::string text;
    if (!file.read(text)) {
        error = "the accounts table " + path + " cannot be read";
        return false;
    }
    if (!table.parse(text)) {
        error = "the accounts table " + path + " is damaged";
        return false;
    }
    return true;
}

bool AccountFile::put(const Account& account, std::string& error) {
    std::string path;
    if (!locate(path, error)) {
        return false;
    }
    // Carried out of the callback so that a table that does not parse gets its own message instead
    // of the general one for a failed write.
    bool damaged = false;
    const platformstate::StateFile::Outcome outcome = platformstate::StateFile(path).update([&](std::string& text) {
        AccountTable table;
        damaged = !table.parse(text);
        if (damaged) {
            return false;
        }
        table.put(account);
        text = table.serialize();
        return true;
    });
    if (damaged) {
        error = "the accounts table " + path + " is damaged; it is left as it is";
    } else if (outcome != platformstate::StateFile::Outcome::written) {
        error = "the accounts table " + path + " cannot be written";
    }
    // The result hangs on error still being empty; locate assigned it anew, so text the caller
    // left there does not count.
    return error.empty();
}

}  // namespace winlogon
