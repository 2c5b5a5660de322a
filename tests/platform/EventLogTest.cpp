// The event log stand-in: one line per event, whatever the writers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

#include "TemporaryStateFolder.h"

namespace {

// Eight threads append 50 events each to one log, so exactly 400 lines must come out. Each thread
// has a source handle of its own.
TEST(EventLogTest, ConcurrentWritersNeverShareALine) {
    kovtest::TemporaryStateFolder state;
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
        writers.emplace_back([w] {
            HANDLE source = RegisterEventSourceA(nullptr, "Kov");
            // The long run of one letter gives interleaved writes a chance to show. The real tab
            // and newline must be escaped in the log; a raw newline would split an event in two
            // and push the count above 400.
            const std::string text = std::string(500, static_cast<char>('a' + w)) + "\tsecond\nline";
            LPCSTR strings[] = {text.c_str()};
            for (int i = 0; i < 50; ++i) {
                ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 3221225744u, nullptr, 1, 0, strings, nullptr);
            }
            DeregisterEventSource(source);
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // Read only after all writers are joined, so the content is complete.
    std::istringstream lines(state.contentOf(state.fileOf("eventlog/Application.log")));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find("\tKov\tERROR\t3221225744\t0\t"), std::string::npos) << line;
        // Looks for a backslash followed by a letter, not for the control characters themselves.
        EXPECT_NE(line.find("\\tsecond\\nline"), std::string::npos);
    }
    EXPECT_EQ(count, 400);
}

TEST(EventLogTest, RefusesBadHandlesAndArguments) {
    kovtest::TemporaryStateFolder state;
    EXPECT_EQ(RegisterEventSourceA("\\\\elsewhere", "Kov"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
    HANDLE source = RegisterEventSourceA(nullptr, "Kov");
    ASSERT_NE(source, nullptr);
    // Announces one string but passes no array.
    EXPECT_FALSE(ReportEventA(source, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 1, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(DeregisterEventSource(source));
    // Announces no strings this time, so the closed handle is the only thing left to refuse.
    EXPECT_FALSE(ReportEventA(source, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
