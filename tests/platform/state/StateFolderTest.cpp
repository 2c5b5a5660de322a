/*
 * Tests how StateFolder finds, creates and vets the folder that holds the platform's state, and
 * how it names files inside it. Each test makes a TemporaryStateFolder first, arranges what lies
 * at its path and then calls locate or fileOf. A result carries either a path or an error text,
 * and the tests check that a refusal gives no path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "StateFolder.h"
#include "TemporaryStateFolder.h"

namespace {

using platformstate::StateFolder;
using platformstate::StatePath;

// Uses lstat, so a link reports itself and not its target. The mask keeps the set-id and sticky
// bits, so a stray one fails the comparison too.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(StateFolderTest, AMissingFolderIsCreatedForTheOwnerOnly) {
    kovtest::TemporaryStateFolder state;
    const StatePath located = StateFolder::locate();
    ASSERT_TRUE(located.ok()) << located.error;
    EXPECT_EQ(located.path, state.path());
    EXPECT_EQ(modeOf(state.path()), 0700u);
}

TEST(StateFolderTest, WithoutTheVariableTheFolderLiesInTheHomeFolder) {
    kovtest::TemporaryStateFolder state;
    const std::string home = state.sandbox();
    const char* previousHome = std::getenv("HOME");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv(StateFolder::variable);

    const StatePath located = StateFolder::locate();
    // Done before the checks, as a failing ASSERT returns at once and would leave the sandbox as
    // HOME for later tests.
    setenv("HOME", savedHome.c_str(), 1);
    ASSERT_TRUE(located.ok()) << located.error;
    EXPECT_EQ(located.path, home + "/.kov-platform");
    EXPECT_EQ(modeOf(located.path), 0700u);
}

struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*prepare)(const std::string& folder);
    const char* reason;
};

const Refusal refusals[] = {
    {"readable by the group", [](const std::string& f) { mkdir(f.c_str(), 0750); }, "open to other users"},
    {"writable by others", [](const std::string& f) {
         mkdir(f.c_str(), 0700);
         // The umask can remove bits from mkdir's mode but not from chmod's, so the write bit for
         // others is certain to be set.
         chmod(f.c_str(), 0702);
     },
     "open to other users"},
    {"a plain file",
     [](const std::string& f) {
         close(creat(f.c_str(), 0600));
     },
     "not a folder"},
    {"a link to a good folder",
     [](const std::string& f) {
         // The target would pass on its own with 0700, so the link is the only reason to refuse.
         mkdir((f + "-target").c_str(), 0700);
         symlink((f + "-target").c_str(), f.c_str());
     },
     "not a folder"},
};

TEST(StateFolderTest, AFolderThatOthersCouldReachIsRefused) {
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        kovtest::TemporaryStateFolder state;
        refusal.prepare(state.path());
        const StatePath located = StateFolder::locate();
        EXPECT_FALSE(located.ok());
        EXPECT_TRUE(located.path.empty());
        EXPECT_NE(located.error.find(refusal.reason), std::string::npos) << located.error;
        EXPECT_NE(located.error.find(state.path()), std::string::npos) << "the error names the folder";
    }
}

TEST(StateFolderTest, AFolderOfAnotherUserIsRefused) {
    kovtest::TemporaryStateFolder state;
    ASSERT_EQ(mkdir(state.path().c_str(), 0700), 0);
    // A group of -1 leaves the group unchanged, so only the owner differs from a folder that would
    // be accepted.
    if (chown(state.path().c_str(), geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only a privileged user can give the folder away";
    }
    const StatePath located = StateFolder::locate();
    EXPECT_FALSE(located.ok());
    EXPECT_NE(located.error.find("another user"), std::string::npos) << located.error;
}

TEST(StateFolderTest, FilesAreNamedOnlyDirectlyInsideTheFolder) {
    kovtest::TemporaryStateFolder state;
    const StatePath good = StateFolder::fileOf("registry");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.path, state.path() + "/registry");
    for (const char* name : {"", ".", "..", "../outside", "sub/file", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        const StatePath refused = StateFolder::fileOf(name);
        EXPECT_FALSE(refused.ok());
        EXPECT_TRUE(refused.path.empty());
    }
    // The accepted name is covered as well: fileOf only builds the path and creates no file.
    EXPECT_TRUE(state.files().empty()) << "nothing is created for a refused name";
}

}  // namespace
