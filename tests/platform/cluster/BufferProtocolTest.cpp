// The ERROR_MORE_DATA protocol: texts measured in characters without the
// NUL, control output in bytes, nothing written when it does not fit, and a
// NULL buffer of size 0 as a size query.
#include "ClusterTestSupport.h"

using namespace clustertest;
using clustersim::ObjectKind;

namespace {

constexpr DWORD moreData = ERROR_MORE_DATA;
constexpr DWORD success = ERROR_SUCCESS;

// Offers a cluster whose owner name has a chosen length, for tests that probe the exact size
// limit. Tests that don't call installOwnerNamed use the cluster that the base fixture provides.
class BufferProtocolTest : public ClusterTest {
protected:
    // A cluster whose group "G" is owned by a node with a name of `length` characters.
    void installOwnerNamed(std::size_t length) {
        clustersim::ClusterDescription description;
        description.name = "C";
        // Kept in a member so that a test can compare the name it reads back with the one
        // installed here.
        ownerName = std::string(length, 'N');
        description.addNode(ownerName);
        description.addGroup("G", ownerName);
        install(description);
    }

    std::string ownerName;
};

// Capacity below, at and above what the owner name needs (its length + 1).
struct CapacityCase {
    // Passed in as the character count of the buffer, the NUL included. It may be smaller than the
    // real buffer, which is how a short buffer is simulated.
    DWORD capacity;
    DWORD expected;
};

class OwnerNameCapacity : public BufferProtocolTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(OwnerNameCapacity, GroupStateAnswersShortBufferWithNeededLength) {
    installOwnerNamed(16);
    HGROUP group = OpenClusterGroup(cluster, u"G");
    // Larger than or equal to every capacity in the suite, so a write past the stated capacity
    // stays inside the string and shows as a lost '#'.
    std::u16string buffer(40, u'#');
    DWORD count = GetParam().capacity;
    SetLastError(0);
    const CLUSTER_GROUP_STATE state = GetClusterGroupState(group, buffer.data(), &count);
    if (GetParam().expected == moreData) {
        EXPECT_EQ(state, ClusterGroupStateUnknown);
        EXPECT_EQ(GetLastError(), moreData);
        EXPECT_EQ(buffer, std::u16string(40, u'#')) << "nothing is written into a short buffer";
    } else {
        EXPECT_EQ(state, ClusterGroupOnline);
        EXPECT_EQ(buffer.substr(0, 17), u16(ownerName) + u'\0');
    }
    // Checked for both outcomes: the count goes in as a capacity with the NUL and comes back as a
    // length without it. A caller has to add 1 before it allocates, here 16 + 1 = 17.
    EXPECT_EQ(count, 16u) << "the needed length never counts the NUL";
    EXPECT_TRUE(CloseClusterGroup(group));
}

// The limit lies between 16 and 17: at 16 the name itself would fit but its NUL would not, so the
// call must still refuse. 0 with a real buffer counts as short too.
INSTANTIATE_TEST_SUITE_P(Capacities, OwnerNameCapacity,
                         ::testing::Values(CapacityCase{0, moreData}, CapacityCase{15, moreData},
                                           CapacityCase{16, moreData}, CapacityCase{17, success},
                                           CapacityCase{40, success}));

TEST_F(BufferProtocolTest, NullNameBufferOfSizeZeroIsASizeQuery) {
    installOwnerNamed(5);
    HGROUP group = OpenClusterGroup(cluster, u"G");
    DWORD count = 0;
    EXPECT_EQ(GetClusterGroupState(group, nullptr, &count), ClusterGroupStateUnknown);
    EXPECT_EQ(GetLastError(), moreData);
    EXPECT_EQ(count, 5u);
    // The same null buffer, now with a nonzero size, is a caller's mistake and not a query, so the
    // code changes from ERROR_MORE_DATA to ERROR_INVALID_PARAMETER.
    count = 3;
    EXPECT_EQ(GetClusterGroupState(group, nullptr, &count), ClusterGroupStateUnknown);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "a size without a buffer";
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(BufferProtocolTest, ResourceStateMeasuresBothNames) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    DWORD nodeCount = 0;
    DWORD groupCount = 0;
    EXPECT_EQ(GetClusterResourceState(resource, nullptr, &nodeCount, nullptr, &groupCount),
              ClusterResourceStateUnknown);
    EXPECT_EQ(GetLastError(), moreData);
    EXPECT_EQ(nodeCount, 5u);   // NODE2
    EXPECT_EQ(groupCount, 9u);  // Web Group
    // Exactly 9 characters and the NUL. The comparison below covers the whole string, so the
    // terminator is checked as well.
    std::u16string group(10, u'#');
    groupCount = 10;
    // The node name is left out with both its buffer and its count null. That is no size query for
    // the node, and the call succeeds with the group name alone.
    EXPECT_EQ(GetClusterResourceState(resource, nullptr, nullptr, group.data(), &groupCount), ClusterResourceOnline);
    EXPECT_EQ(group, std::u16string(u"Web Group") + u'\0');
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(BufferProtocolTest, EnumerationNamesFollowTheSameProtocol) {
    HCLUSENUM enumeration = ClusterOpenEnum(cluster, CLUSTER_ENUM_GROUP);
    DWORD type = 0;
    DWORD count = 0;
    EXPECT_EQ(ClusterEnum(enumeration, 1, &type, nullptr, &count), moreData);
    EXPECT_EQ(count, 17u);  // KOV Adapter Group
    EXPECT_EQ(type, static_cast<DWORD>(CLUSTER_ENUM_GROUP));
    // Room for the 17 characters but not for the NUL, which must count as too short.
    std::u16string name(17, u'#');
    count = 17;
    EXPECT_EQ(ClusterEnum(enumeration, 1, &type, name.data(), &count), moreData);
    EXPECT_EQ(name, std::u16string(17, u'#'));
    name.assign(18, u'#');
    // The count is both input and output, so it is set again before each call; otherwise the
    // length from the last answer would serve as the capacity.
    count = 18;
    EXPECT_EQ(ClusterEnum(enumeration, 1, &type, name.data(), &count), success);
    EXPECT_EQ(name, std::u16string(u"KOV Adapter Group") + u'\0');
    EXPECT_EQ(ClusterEnum(enumeration, 4, &type, name.data(), &count), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    // The largest index must end the enumeration like any other index past the end, and not wrap
    // around or be taken for -1.
    EXPECT_EQ(ClusterEnum(enumeration, 0xFFFFFFFF, &type, name.data(), &count),
              static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(ClusterCloseEnum(enumeration), success);
}

TEST_F(BufferProtocolTest, ControlOutputIsMeasuredInBytes) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    DWORD needed = 0;
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &needed),
              moreData);
    // Stops the test here if the size is implausible: with a size of 0, the needed - 1 further
    // down would wrap to 0xFFFFFFFF.
    ASSERT_GT(needed, 8u);
    // The entries of a property list are padded to 4 bytes, so the total is a multiple of 4.
    EXPECT_EQ(needed % 4, 0u);
    // The 8 spare bytes hold a pattern that reveals a write past the end of the list.
    std::vector<uint8_t> buffer(needed + 8, 0xEE);
    DWORD returned = 0;
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, buffer.data(),
                                  needed - 1, &returned),
              moreData);
    EXPECT_EQ(returned, needed);
    EXPECT_EQ(buffer, std::vector<uint8_t>(needed + 8, 0xEE)) << "nothing is written into a short buffer";
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, buffer.data(),
                                  needed, &returned),
              success);
    EXPECT_EQ(returned, needed);
    EXPECT_EQ(buffer[needed], 0xEE) << "nothing is written past the list";
    // A null buffer with a stated size of 16 is refused, as it is for names.
    EXPECT_EQ(
        ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 16, &returned),
        static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(BufferProtocolTest, ClusterNameAndVersionComeTogether) {
    CLUSTERVERSIONINFO version{};
    version.dwVersionInfoSize = sizeof version;
    DWORD count = 0;
    EXPECT_EQ(GetClusterInformation(cluster, nullptr, &count, &version), moreData);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(version.BuildNumber, 3790) << "the version record is filled also on a size query";
    // The size field tells the call which record it was given and has to be set by the caller.
    // With 0 the call fails, even though the name query alone would be answered.
    version.dwVersionInfoSize = 0;
    count = 0;
    EXPECT_EQ(GetClusterInformation(cluster, nullptr, &count, &version), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Both counts are filled by one call, so a caller can size the two buffers after a single query.
TEST_F(BufferProtocolTest, QuorumNamesAreMeasuredTogether) {
    DWORD resourceCount = 0;
    DWORD deviceCount = 0;
    EXPECT_EQ(GetClusterQuorumResource(cluster, nullptr, &resourceCount, nullptr, &deviceCount, nullptr), moreData);
    EXPECT_EQ(resourceCount, 7u);  // Disk Q:
    EXPECT_EQ(deviceCount, 8u);    // Q:\MSCS\ (the backslashes are single characters)
}

TEST_F(BufferProtocolTest, InjectedMoreDataReportsTheTrueSize) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    DWORD needed = 0;
    // Asks for the size before the failure is armed, since an armed failure would be used up by
    // this call.
    ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES, nullptr, 0, nullptr, 0, &needed);
    std::vector<uint8_t> buffer(needed);
    // Armed for one call: the next one answers ERROR_MORE_DATA although the buffer is large
    // enough, and the one after it succeeds with the same buffer.
    ClusterSimulation::failCall("ClusterResourceControl", 1, ERROR_MORE_DATA);
    DWORD returned = 0;
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES, nullptr, 0,
                                     buffer.data(), needed, &returned),
              moreData)
        << "the size does not grow, yet the answer is short once";
    EXPECT_EQ(returned, needed);
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES, nullptr, 0,
                                     buffer.data(), needed, &returned),
              success);
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(BufferProtocolTest, PropertyListGrowsBetweenTwoCalls) {
    // The first two sizes are each outdated by the time they are used, so a caller that asks once
    // and retries once still fails. It has to repeat until the call succeeds.
    ClusterSimulation::growPropertyList(ObjectKind::Group, "Web Group", false, 40, 2);
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    DWORD first = 0;
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &first),
              moreData);
    std::vector<uint8_t> buffer(first);
    DWORD second = 0;
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, buffer.data(), first,
                                  &second),
              moreData);
    EXPECT_GT(second, first);
    buffer.resize(second);
    DWORD third = 0;
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, buffer.data(),
                                  second, &third),
              moreData);
    buffer.resize(third);
    // The size goes in by value and the result comes back through the same variable, which is
    // possible because the value is copied before the call begins.
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, buffer.data(), third,
                                  &third),
              success)
        << "two growths armed, then the list stays";
    const auto list = parseList(buffer);
    ASSERT_NE(list.find("SimulatedGrowth9"), nullptr);
    EXPECT_EQ(list.find("SimulatedGrowth9")->values[0].syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_BINARY));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(BufferProtocolTest, ReplacedControlOutputKeepsTheProtocol) {
    // 7 bytes, so the last UTF-16 unit is cut in half. The control call has to hand out the bytes
    // as they are, without rounding the size to whole characters.
    const std::vector<uint8_t> odd = {'N', 0, 'O', 0, 'D', 0, 'E'};
    ClusterSimulation::replaceControlOutput("ClusterNetInterfaceControl", odd, "NODE1 - Public");
    HNETINTERFACE netInterface = OpenClusterNetInterface(cluster, u"NODE1 - Public");
    std::vector<uint8_t> buffer(32);
    DWORD returned = 0;
    EXPECT_EQ(ClusterNetInterfaceControl(netInterface, nullptr, CLUSCTL_NETINTERFACE_GET_NODE, nullptr, 0,
                                         buffer.data(), 6, &returned),
              moreData);
    EXPECT_EQ(returned, 7u);
    EXPECT_EQ(ClusterNetInterfaceControl(netInterface, nullptr, CLUSCTL_NETINTERFACE_GET_NODE, nullptr, 0,
                                         buffer.data(), 32, &returned),
              success);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 7), odd);
    // Without this the replacement would still answer, and the real node name could not be read.
    ClusterSimulation::clearFaults();
    EXPECT_EQ(textOf(controlOutput(ClusterNetInterfaceControl, netInterface, CLUSCTL_NETINTERFACE_GET_NODE)), u"NODE1");
    EXPECT_TRUE(CloseClusterNetInterface(netInterface));
}

}  // namespace
