/*
 * Points a process-wide environment variable into a fresh temporary folder and restores its former
 * value on destruction. Code that reads the variable has to run within the object's lifetime, and
 * nested objects must end in reverse order for the right value to return. The state folder is only
 * named here, not created.
 */
#include "TemporaryStateFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kovtest {

namespace {
constexpr const char* variable = "KOV_PLATFORM_STATE";
}

TemporaryStateFolder::TemporaryStateFolder() {
    std::string pattern = ::testing::TempDir() + "kov-state-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(&pattern[0]) == nullptr) {
        ADD_FAILURE() << "no temporary folder could be made from " << pattern;
    }
    sandbox_ = pattern;
    path_ = sandbox_ + "/state";
    if (const char* previous = std::getenv(variable)) {
        previous_ = previous;
        // The flag tells a variable that was set but empty from one that was not set.
        hadPrevious_ = true;
    }
    setenv(variable, path_.c_str(), 1);
}

TemporaryStateFolder::~TemporaryStateFolder() {
    if (hadPrevious_) {
        setenv(variable, previous_.c_str(), 1);
    } else {
        unsetenv(variable);
    }
    std::error_code ignored;
    // Tests may have withdrawn permissions. The sandbox comes first, since the path inside it
    // cannot be reached without them.
    std::filesystem::permissions(sandbox_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(sandbox_, ignored);
}

std::vector<std::string> TemporaryStateFolder::files() const {
    std::vector<std::string> found;
    std::error_code error;
    // On an error the iterator becomes the end iterator, so an unreadable sandbox ends the loop.
    for (auto it = std::filesystem::recursive_directory_iterator(sandbox_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) {
            found.push_back(std::filesystem::relative(it->path(), sandbox_).string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string TemporaryStateFolder::contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace kovtest
