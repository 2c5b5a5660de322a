/*
 * Tests StateFile, which reads a whole file and changes it through a callback that edits the text
 * and says whether to write it. The tests look at the outcome, at the file's permissions and
 * neighbours, and at many threads updating one file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "StateFile.h"
#include "StateFolder.h"
#include "TemporaryStateFolder.h"

namespace {

using platformstate::StateFile;

class StateFileTest : public ::testing::Test {
protected:
    // Locating the folder also creates it, which has to happen before a file in it is used.
    void SetUp() override { ASSERT_TRUE(platformstate::StateFolder::locate().ok()); }

    // Declared before file, whose path is computed from it; members are initialized in this order.
    kovtest::TemporaryStateFolder state;
    StateFile file{state.fileOf("table")};
};

TEST_F(StateFileTest, AMissingFileReadsEmptyAndAnUpdateCreatesItOwnerOnly) {
    std::string content = "stale";
    ASSERT_TRUE(file.read(content));
    EXPECT_EQ(content, "");

    EXPECT_EQ(file.update([](std::string& text) { text = "one\n"; return true; }), StateFile::Outcome::written);
    ASSERT_TRUE(file.read(content));
    EXPECT_EQ(content, "one\n");
    struct stat status {};
    ASSERT_EQ(stat(file.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(state.files(), (std::vector<std::string>{"state/table", "state/table.lock"}))
        << "no temporary file is left behind";
}

TEST_F(StateFileTest, AnUpdateThatChangesNothingLeavesTheFileAsItWas) {
    ASSERT_EQ(file.update([](std::string& text) { text = "kept"; return true; }), StateFile::Outcome::written);
    // The callback did change the text, but returning false discards that.
    EXPECT_EQ(file.update([](std::string& text) { text = "dropped"; return false; }), StateFile::Outcome::unchanged);
    std::string content;
    ASSERT_TRUE(file.read(content));
    EXPECT_EQ(content, "kept");
}

TEST_F(StateFileTest, ConcurrentWritersLoseNoChange) {
    constexpr int writers = 8;
    constexpr int changesEach = 25;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([this, w] {
            for (int c = 0; c < changesEach; ++c) {
                // Each callback appends to the text it is given. If two updates could start from
                // the same text, one letter would be lost and the total would fall below 8 * 25 =
                // 200.
                file.update([w](std::string& text) {
                    text += static_cast<char>('a' + w);
                    return true;
                });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::string content;
    ASSERT_TRUE(file.read(content));
    ASSERT_EQ(content.size(), static_cast<std::size_t>(writers * changesEach));
    for (int w = 0; w < writers; ++w) {
        EXPECT_EQ(std::count(content.begin(), content.end(), static_cast<char>('a' + w)), changesEach);
    }
}

}  // namespace
