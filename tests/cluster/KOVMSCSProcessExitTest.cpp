// A process that ends while another thread polls for events ends at once:
// nothing of the plug-in, its event source or the bridge's objects runs at
// exit, so nothing there waits for the poll or pulls the source from under
// it. Each scenario runs in a child process, which the test waits for no
// longer than a generous bound; the child's exit status also carries the
// leak check of the sanitizer build.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "ClusterSimulation.h"
#include "KOVMSCSPlugin.h"
#include "KOVPropertyList.h"
#include "KOVTestCaseName.h"

namespace {

using clustersim::ClusterSimulation;

// Far beyond a prompt exit on a loaded machine, sanitizers included.
constexpr int EXIT_BOUND_MILLISECONDS = 60000;

KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

std::atomic<bool> polling{false};

// Starts the plug-in, lets a thread of its own poll for ever, and ends the
// process once the thread polls.
[[noreturn]] void exitWhilePolling(bool withEventSource)
{
    if (!ClusterSimulation::reset().empty()) {
        std::_Exit(2);
    }
    initMSCSPlugin(KOVPropertyList());
    if (withEventSource) {
        plugin().initEventPublisher();
    }
    const std::size_t waitsBefore = ClusterSimulation::callCount("GetClusterNotify");
    std::thread([] {
        for (;;) {
            polling = true;
            plugin().getEventXML();
        }
    }).detach();
    while (!polling || (withEventSource && ClusterSimulation::callCount("GetClusterNotify") == waitsBefore)) {
        std::this_thread::yield();
    }
    std::exit(0);
}

struct ExitCase : KOVTestCase {
    bool withEventSource;
};

const ExitCase exitCases[] = {
    {{"NoEventSource"}, false},
    {{"WaitingOnAPort"}, true},
};

class ProcessExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProcessExitTest, EndsPromptlyWhileAnotherThreadPolls)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ends[0]);
        exitWhilePolling(GetParam().withEventSource);
    }
    close(ends[1]);
    // The pipe's far end closes when the child has ended, whatever ended it.
    pollfd end{ends[0], POLLIN, 0};
    const int ready = poll(&end, 1, EXIT_BOUND_MILLISECONDS);
    close(ends[0]);
    if (ready == 0) {
        kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(ready, 1) << "the process did not end within " << EXIT_BOUND_MILLISECONDS << " ms";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Polls, ProcessExitTest, ::testing::ValuesIn(exitCases), KOVTestCaseName());

}  // namespace
