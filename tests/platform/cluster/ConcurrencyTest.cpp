// Several threads opening, reading and closing while the cluster changes
// under them: every answer is one the API may give, and nothing leaks.
#include "ClusterTestSupport.h"

#include <atomic>
#include <thread>

using namespace clustertest;
using clustersim::ObjectKind;

namespace {

// Each reader makes 200 rounds. The changer makes 200 / 4 = 50 turns of four changes, so it also
// comes to 200 steps.
constexpr int rounds = 200;

bool allowed(DWORD status, std::initializer_list<DWORD> codes) {
    for (DWORD code : codes) {
        if (status == code) return true;
    }
    return false;
}

// One reader's round: a group with its owner and properties, and the
// cluster's groups; counts each answer that the API must never give.
int readRound(HCLUSTER cluster) {
    int wrong = 0;
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    // The group is missing between the changer's deleteObject and reset, so not found is a right
    // answer here. It ends the round early, with nothing opened that needs closing.
    if (group == nullptr) return GetLastError() == ERROR_GROUP_NOT_FOUND ? 0 : 1;
    WCHAR owner[16];
    DWORD length = 16;
    // The group can go after the open has succeeded; the handle then outlives its object, and not
    // available is the one failure accepted.
    if (GetClusterGroupState(group, owner, &length) == ClusterGroupStateUnknown) {
        wrong += allowed(GetLastError(), {ERROR_GROUP_NOT_AVAILABLE}) ? 0 : 1;
    }
    DWORD status = ERROR_SUCCESS;
    const auto list = controlOutput(ClusterGroupControl, group, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, &status);
    // The changer can add the Round property or delete the group while the list is being fetched,
    // so a buffer that became too small and a lost group both count as right.
    wrong += allowed(status, {ERROR_SUCCESS, ERROR_MORE_DATA, ERROR_GROUP_NOT_AVAILABLE}) ? 0 : 1;
    if (status == ERROR_SUCCESS) parseList(list);
    wrong += CloseClusterGroup(group) ? 0 : 1;

    HCLUSENUM groups = ClusterOpenEnum(cluster, CLUSTER_ENUM_GROUP);
    if (groups == nullptr) return wrong + 1;
    // The names and the count come from separate calls. They agree under a changing cluster only
    // because an enumeration is fixed when it is opened.
    wrong += enumNames(ClusterEnum, groups).size() == ClusterGetEnumCount(groups) ? 0 : 1;
    wrong += ClusterCloseEnum(groups) == ERROR_SUCCESS ? 0 : 1;
    return wrong;
}

using ConcurrencyTest = ClusterTest;

TEST_F(ConcurrencyTest, ReadersAndAChangingClusterShareTheApi) {
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 6; ++t) {
        readers.emplace_back([&] {
            HCLUSTER own = OpenCluster(nullptr);
            for (int i = 0; i < rounds; ++i) wrongAnswers += readRound(own);
            wrongAnswers += CloseCluster(own) ? 0 : 1;
        });
    }
    std::thread changer([] {
        for (int i = 0; i < rounds / 4; ++i) {
            // Turn 0 sets the group online, turn 1 offline, and so on. The delete must come before
            // the reset, which brings the group back for the next turn.
            ClusterSimulation::setState(ObjectKind::Group, "Web Group",
                                        i % 2 ? ClusterGroupOffline : ClusterGroupOnline);
            ClusterSimulation::setProperty(ObjectKind::Group, "Web Group",
                                           clustersim::PropertyDescription::dword("Round", static_cast<DWORD>(i)));
            ClusterSimulation::deleteObject(ObjectKind::Group, "Web Group");
            ClusterSimulation::reset();
        }
    });
    // The threads hold references to locals of this test, so they are joined before the total is
    // read and the locals go away.
    for (auto& reader : readers) reader.join();
    changer.join();
    EXPECT_EQ(wrongAnswers.load(), 0);
}

}  // namespace
