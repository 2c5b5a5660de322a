// Buffers that cannot be had: the readers raise KOVY0010E with the size they
// asked for and leave no handle open; buffers that can be had never show
// what the heap held before; the property list writer raises it and keeps
// its list. Runs in a program of its own: it replaces the allocation
// functions.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>

#include "KOVFailingAllocation.h"
#include "KOVMSCS.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSPropertyListWriter.h"
#include "KOVMSCSTestSupport.h"
#include "KOVOutOfMemoryException.h"
#include "KOVWCHAR.h"
#include "cluster_enum_iterator.h"

using namespace kovtest;
using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using clustersim::PropertyDescription;

namespace {

// The size of the next array allocation that is to fail; 0 when none is.
std::atomic<std::size_t> failingSize{0};

} // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    std::size_t armed = size;
    if (failingSize.compare_exchange_strong(armed, 0)) {
        return nullptr;
    }
    try {
        // Fresh memory as a heap may hand it out: anything but zeros.
        return std::memset(::operator new[](size), 0xA5, size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

class OutOfMemoryTest : public clustertest::ClusterTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(failingSize.load(), 0u) << "the armed allocation was never asked for";
        failingSize = 0;
        ClusterTest::TearDown();
    }

    HGROUP openGroup()
    {
        group = OpenClusterGroup(cluster, toWCHAR(u"Group"));
        return group;
    }

    void closeGroup() { CloseClusterGroup(group); }

    HGROUP group = nullptr;
};

ClusterDescription groupOwnedBy(const std::string& node, const std::string& resource)
{
    ClusterDescription description;
    description.name = "MEMORY";
    description.addResourceType("Generic Service");
    description.addNode(node);
    description.addGroup("Group", node);
    description.addResource(resource, "Group", "Generic Service");
    return description;
}

void expectOutOfMemory(const KOVOutOfMemoryException& e, uint32_t bytes, const char* className, const char* method)
{
    const UnicodeString size = text(std::to_string(bytes));
    EXPECT_EQ(e.getRequestedMemorySize(), bytes);
    EXPECT_EQ(e.getTrace(), size);
    EXPECT_EQ(e.getRC(), 4012);
    EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.natplugin.nls");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVNativeMessages");
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0010E");
    EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{size});
    expectRaisedBy(e, className, method);
}

TEST_F(OutOfMemoryTest, NameReaderAsksForTheNameAndItsNul)
{
    install(groupOwnedBy(std::string(16, 'N'), "Resource"));
    failingSize = 17 * sizeof(WCHAR);
    const auto e = thrownBy<KOVOutOfMemoryException>([this] { KOVMSCS<KOVMSCSGroup>::getOwningNodeName(openGroup()); });
    expectOutOfMemory(e, 34, "KOVMSCS<>", "getOwningNodeName");
    closeGroup();
}

TEST_F(OutOfMemoryTest, IteratorAsksForTheNameAndItsNul)
{
    install(groupOwnedBy("NODE1", std::string(64, 'r')));
    failingSize = 65 * sizeof(WCHAR);
    const auto e = thrownBy<KOVOutOfMemoryException>([this] {
        cluster_enum_iterator<KOVMSCSGroup> it(openGroup(), CLUSTER_GROUP_ENUM_CONTAINS);
        *it;
    });
    expectOutOfMemory(e, 130, "cluster_enum_iterator", "operator*");
    closeGroup();
}

// An answer without its NUL, longer than the stack buffer: the name is what
// the cluster wrote, to the count it returned, and nothing of the heap beyond.
TEST_F(OutOfMemoryTest, NameWithoutItsNulEndsAtTheReturnedCount)
{
    ClusterDescription description = groupOwnedBy("NODE1", "Resource");
    description.addNetwork("Public");
    description.addNetInterface("Interface", "NODE1", "Public");
    install(description);
    const std::u16string name(20, u'x');
    std::vector<uint8_t> bytes(name.size() * sizeof(WCHAR));
    std::memcpy(bytes.data(), name.data(), bytes.size());
    ClusterSimulation::replaceControlOutput("ClusterNetInterfaceControl", bytes);
    HNETINTERFACE netInterface = OpenClusterNetInterface(cluster, toWCHAR(u"Interface"));
    EXPECT_EQ(KOVMSCS<KOVMSCSNetInterface>::getOwningNodeName(netInterface), UnicodeString(name.c_str()));
    EXPECT_EQ(ClusterSimulation::callCount("ClusterNetInterfaceControl"), 2u) << "the name did not fit 16 characters";
    CloseClusterNetInterface(netInterface);
    ClusterSimulation::clearFaults();
}

TEST_F(OutOfMemoryTest, PropertyReaderAsksForTheReportedSize)
{
    install(groupOwnedBy("NODE1", "Resource"));
    ClusterSimulation::setProperty(ObjectKind::Group, "Group", PropertyDescription::sz("Notes", std::string(600, 'n')));
    DWORD needed = 0;
    ClusterGroupControl(openGroup(), nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &needed);
    ASSERT_GT(needed, 512u);
    failingSize = needed;
    KOVMSCSPropertyMap map;
    const auto e =
        thrownBy<KOVOutOfMemoryException>([&] { KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(group, map); });
    expectOutOfMemory(e, needed, "KOVMSCS<>", "getMSCSProperties");
    EXPECT_TRUE(map.empty());
    closeGroup();
}

// A long text needs more than twice the room the list has: exactly that
// much is asked for, and the failure leaves the list whole.
TEST(PropertyListWriterOutOfMemoryTest, FailedGrowthKeepsTheList)
{
    KOVMSCSPropertyListWriter writer;
    writer.addDword(u"FailoverPeriod", 1193);
    const std::vector<BYTE> before = writer.getBytes();
    const std::u16string longText(1000, u'x');
    const uint32_t wanted = static_cast<uint32_t>(before.size() + 8 + 16 + 8 + 2002 + 2);
    failNextAllocation();
    const auto e = thrownBy<KOVOutOfMemoryException>([&] { writer.addString(u"Comment", longText); });
    expectOutOfMemory(e, wanted, "KOVMSCSPropertyListWriterN", "reserveMore");
    EXPECT_EQ(writer.getBytes(), before);
    writer.addString(u"Comment", longText);
    EXPECT_EQ(writer.getBytes()[0], 2u) << "the list is still usable";
}

}  // namespace
