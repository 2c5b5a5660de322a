#include "StateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platformstate {

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // Without HOME the account database is asked for the effective user, the same identity that
    // checked compares with the folder's owner.
    const passwd* user = getpwuid(geteuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string configuredFolder() {
    const char* configured = std::getenv(StateFolder::variable);
    if (configured != nullptr && configured[0] != '\0') {
        return configured;
    }
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.kov-platform";
}

StatePath refused(const std::string& folder, const std::string& why) {
    return {"", "the platform state folder " + folder + " " + why};
}

StatePath checked(const std::string& folder) {
    struct stat status {};
    // lstat examines a symbolic link itself, so a link to a folder fails the S_ISDIR test below.
    if (lstat(folder.c_str(), &status) != 0) {
        return refused(folder, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        return refused(folder, "is not a folder");
    }
    if (status.st_uid != geteuid()) {
        return refused(folder, "belongs to another user");
    }
    // A single group or other bit is enough for refusal: 0700 passes, 0710 does not.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return refused(folder, "is open to other users (it must be mode 0700)");
    }
    return {folder, ""};
}

// A missing folder is made owner-only first.
StatePath created(const std::string& folder) {
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return refused(folder, std::string("cannot be created: ") + std::strerror(errno));
    }
    return checked(folder);
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

StatePath notPlain(const std::string& name) { return {"", "\"" + name + "\" is not a plain file name"}; }

}  // namespace

StatePath StateFolder::locate() {
    const std::string folder = configuredFolder();
    if (folder.empty()) {
        return refused("", std::string("has no place: set ") + variable);
    }
    return created(folder);
}

StatePath StateFolder::fileOf(const std::string& name) {
    if (!isPlainName(name)) {
        return notPlain(name);
    }
    StatePath folder = locate();
    if (folder.ok()) {
        folder.path += "/" + name;
    }
    return folder;
}

StatePath StateFolder::subfolder(const StatePath& parent, const std::string& name, Missing missing) {
    if (!parent.ok()) {
        return parent;
    }
    if (!isPlainName(name)) {
        return notPlain(name);
    }
    const std::string folder = parent.path + "/" + name;
    return missing == Missing::create ? created(folder) : checked(folder);
}

}  // namespace platformstate
