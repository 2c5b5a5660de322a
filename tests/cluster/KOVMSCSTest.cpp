// The generic operations on the stand-in: name readers and their buffers,
// enumeration lists and the iterator, property lists read and merged, and
// readers that must not keep asking a cluster that answers ERROR_MORE_DATA.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "KOVMSCS.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSTestSupport.h"
#include "KOVTestCaseName.h"
#include "KOVWCHAR.h"
#include "cluster_enum_iterator.h"

using namespace kovtest;
using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using clustersim::HandleKind;
using clustersim::ObjectKind;
using clustersim::PropertyDescription;
using clustertest::u16;

namespace {

// Checks the generic cluster readers by comparing both what they return and how many simulated
// cluster calls they cost. A typical test opens an object through Opened, arms a fault or a
// growing list in ClusterSimulation, runs a reader and then looks at the result or exception and
// the call count. The call log and the armed faults are shared state, so tests clear the log where
// setup calls would spoil a count. The last tests leave the simulation aside: a traits
// specialization for ScriptedKind answers from static members and records each buffer size it was
// offered.
typedef std::list<UnicodeString> Names;

// std::list compares element by element, so an expected value built here also fixes the order:
// NODE2, NODE1 does not match a reader that returns NODE1 first.
Names names(std::initializer_list<const char16_t*> texts)
{
    Names result;
    for (const char16_t* t : texts) {
        result.push_back(UnicodeString(t));
    }
    return result;
}

// Opens one object for a test and closes it when the test's scope ends.
template <class Kind>
class Opened {
public:
    typedef typename KOVMSCSObjectTraits<Kind>::ObjectHandle Handle;
    Opened(HCLUSTER cluster, const std::string& name) : handle(KOVMSCS<Kind>::open(cluster, toWCHAR(u16(name).c_str()))) {}
    ~Opened() { KOVMSCS<Kind>::close(handle); }
    // A copy would close the same handle a second time when it is destroyed.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    // Lets a test pass a temporary Opened where a reader wants the raw handle. The temporary lives
    // to the end of the full expression, so the object is closed only after the reader has
    // returned.
    operator Handle() const { return handle; }

private:
    Handle handle;
};

// A small cluster whose node, group, network and resource names all have
// the same length, for the buffer boundaries of the name readers.
ClusterDescription clusterWithNamesOf(size_t length)
{
    ClusterDescription description;
    description.name = "SIZES";
    description.addResourceType("Generic Service");
    // The length must be at least 1, because length - 1 is unsigned and wraps at 0. For 15 the
    // node is N followed by 14 times n. The different first letters let the comparison catch a
    // reader that returns the name of the wrong kind of object.
    description.addNode("N" + std::string(length - 1, 'n'));
    description.addNetwork("W" + std::string(length - 1, 'w'));
    description.addNetInterface("Interface", description.nodes[0].name, description.networks[0].name);
    description.addGroup("G" + std::string(length - 1, 'g'), description.nodes[0].name);
    // The resource, like the interface, keeps a fixed name so that the table can open it by a
    // literal; the names read back from it are the ones that vary in length.
    description.addResource("Resource", description.groups[0].name, "Generic Service");
    return description;
}

struct NameReaderCase : KOVTestCase {
    // Takes the description as well, because a group has to be opened by its generated name. A
    // plain function pointer is enough, as the lambdas in the table capture nothing.
    UnicodeString (*read)(HCLUSTER cluster, const ClusterDescription& description);
    std::string (*expected)(const ClusterDescription& description);
    const char* function;
};

// Both resource rows count GetClusterResourceState and both interface rows count
// ClusterNetInterfaceControl, so within such a pair only the expected name tells the two readers
// apart.
const NameReaderCase nameReaders[] = {
    {{"GroupOwner"},
     [](HCLUSTER c, const ClusterDescription& d) {
         return KOVMSCS<KOVMSCSGroup>::getOwningNodeName(Opened<KOVMSCSGroup>(c, d.groups[0].name));
     },
     [](const ClusterDescription& d) { return d.nodes[0].name; }, "GetClusterGroupState"},
    {{"ResourceOwner"},
     [](HCLUSTER c, const ClusterDescription&) {
         return KOVMSCS<KOVMSCSResource>::getOwningNodeName(Opened<KOVMSCSResource>(c, "Resource"));
     },
     [](const ClusterDescription& d) { return d.nodes[0].name; }, "GetClusterResourceState"},
    {{"ResourceGroup"},
     [](HCLUSTER c, const ClusterDescription&) {
         return KOVMSCS<KOVMSCSResource>::getOwningGroupName(Opened<KOVMSCSResource>(c, "Resource"));
     },
     [](const ClusterDescription& d) { return d.groups[0].name; }, "GetClusterResourceState"},
    {{"InterfaceNode"},
     [](HCLUSTER c, const ClusterDescription&) {
         return KOVMSCS<KOVMSCSNetInterface>::getOwningNodeName(Opened<KOVMSCSNetInterface>(c, "Interface"));
     },
     [](const ClusterDescription& d) { return d.nodes[0].name; }, "ClusterNetInterfaceControl"},
    {{"InterfaceNetwork"},
     [](HCLUSTER c, const ClusterDescription&) {
         return KOVMSCS<KOVMSCSNetInterface>::getNetworkName(Opened<KOVMSCSNetInterface>(c, "Interface"));
     },
     [](const ClusterDescription& d) { return d.networks[0].name; }, "ClusterNetInterfaceControl"},
};

class NameReaderTest : public clustertest::ClusterTest,
                       public ::testing::WithParamInterface<std::tuple<NameReaderCase, size_t>> {};

// 15 characters and the NUL fill the first buffer; 16 need a second call.
TEST_P(NameReaderTest, GrowsItsBufferOnlyForNamesLongerThan15)
{
    const NameReaderCase& reader = std::get<0>(GetParam());
    const size_t length = std::get<1>(GetParam());
    const ClusterDescription description = clusterWithNamesOf(length);
    install(description);
    ClusterSimulation::clearCallLog();
    EXPECT_EQ(reader.read(cluster, description), text(reader.expected(description)));
    // The 300-character name costs no more than the 16-character one: the buffer for the second
    // call has to come from the size the first call reported, not from repeated doubling.
    EXPECT_EQ(ClusterSimulation::callCount(reader.function), length <= 15 ? 1u : 2u);
}

// Five readers times three lengths give 15 tests.
INSTANTIATE_TEST_SUITE_P(Readers, NameReaderTest,
                         ::testing::Combine(::testing::ValuesIn(nameReaders), ::testing::Values(15, 16, 300)),
                         [](const ::testing::TestParamInfo<std::tuple<NameReaderCase, size_t>>& row) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so reader and length are joined into names such as GroupOwnerOf16.
                             return std::string(std::get<0>(row.param).name) + "Of" +
                                    std::to_string(std::get<1>(row.param));
                         });

class AccessTest : public clustertest::ClusterTest {};

TEST_F(AccessTest, AGroupThatVanishedIsNotFoundByTheOwnerReader)
{
    // Opened before the deletion, so that the failure comes from GetClusterGroupState on a handle
    // that is already held and not from the opening.
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, "Web Group"));
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>([&] { KOVMSCS<KOVMSCSGroup>::getOwningNodeName(group); });
    expectClusterFailure(e, ERROR_GROUP_NOT_AVAILABLE, "GetClusterGroupState()");
}

// ---------------------------------------------------------------------------
// ERROR_MORE_DATA that does not go away
// ---------------------------------------------------------------------------

TEST_F(AccessTest, OneShortAnswerIsFollowedOnce)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    ClusterSimulation::failCall("GetClusterGroupState", 1, ERROR_MORE_DATA);
    EXPECT_EQ(KOVMSCS<KOVMSCSGroup>::getOwningNodeName(group), u"NODE2");
    EXPECT_EQ(ClusterSimulation::callCount("GetClusterGroupState"), 2u);
}

struct StuckReaderCase : KOVTestCase {
    const char* function;
    void (*read)(HCLUSTER cluster);
    const char* className;
    // The method that raises the exception, which need not be the one the test calls: the property
    // row calls getMSCSCommonProperties but expects getMSCSProperties.
    const char* method;
};

const StuckReaderCase stuckReaders[] = {
    {{"NameReader"}, "GetClusterGroupState",
     [](HCLUSTER c) { KOVMSCS<KOVMSCSGroup>::getOwningNodeName(Opened<KOVMSCSGroup>(c, "Web Group")); }, "KOVMSCS<>",
     "getOwningNodeName"},
    {{"Iterator"}, "ClusterGroupEnum",
     [](HCLUSTER c) {
         // Making the iterator does not read a name yet; the dereference does. The named group is
         // destroyed after the temporary iterator, so its handle is still open while the
         // enumeration is closed.
         Opened<KOVMSCSGroup> group(c, "Web Group");
         *cluster_enum_iterator<KOVMSCSGroup>(group, CLUSTER_GROUP_ENUM_CONTAINS);
     },
     "cluster_enum_iterator", "operator*"},
    {{"PropertyReader"}, "ClusterGroupControl",
     [](HCLUSTER c) {
         KOVMSCSPropertyMap map;
         KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(Opened<KOVMSCSGroup>(c, "Web Group"), map);
     },
     "KOVMSCS<>", "getMSCSProperties"},
};

class StuckReaderTest : public clustertest::ClusterTest, public ::testing::WithParamInterface<StuckReaderCase> {};

// The second answer reports the same size as the first: asking again
// would never end.
TEST_P(StuckReaderTest, FailsWhenTheReportedSizeDoesNotGrow)
{
    const StuckReaderCase& c = GetParam();
    ClusterSimulation::failCall(c.function, 1, ERROR_MORE_DATA);
    ClusterSimulation::failCall(c.function, 2, ERROR_MORE_DATA);
    // A third fault is armed although two calls are expected. A reader that asked once more would
    // fail again and show up as a count of 3 instead of ending in a success.
    ClusterSimulation::failCall(c.function, 3, ERROR_MORE_DATA);
    const auto e = thrownBy<KOVMSCSException>([&] { c.read(cluster); });
    expectClusterFailure(e, ERROR_MORE_DATA, std::string(c.function) + "()");
    expectRaisedBy(e, c.className, c.method);
    EXPECT_EQ(ClusterSimulation::callCount(c.function), 2u);
    // Drops the third fault, which a correct reader never reaches, so that it cannot strike a
    // later call.
    ClusterSimulation::clearFaults();
}

INSTANTIATE_TEST_SUITE_P(Readers, StuckReaderTest, ::testing::ValuesIn(stuckReaders), KOVTestCaseName());

TEST_F(AccessTest, AListThatKeepsGrowingIsFollowedAFewTimesOnly)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    // 300 characters take 600 bytes in UTF-16, which is more than the 512-byte first buffer, so
    // the very first answer is already short.
    ClusterSimulation::setProperty(ObjectKind::Group, "Web Group", PropertyDescription::sz("Notes", std::string(300, 'n')));
    ClusterSimulation::growPropertyList(ObjectKind::Group, "Web Group", false, 64, 3);
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(group, map);
    // Uses count here because operator[] would insert the missing name and so change the map under
    // test.
    EXPECT_EQ(map.count(u"SimulatedGrowth3"), 0u) << "binary values are skipped";
    EXPECT_EQ(map[u"Description"], u"Web application");
    // Each growth lands after a short answer, so the last one makes one more call short.
    EXPECT_EQ(ClusterSimulation::callCount("ClusterGroupControl"), 5u);

    ClusterSimulation::clearCallLog();
    ClusterSimulation::growPropertyList(ObjectKind::Group, "Web Group", false, 64, 100);
    const auto e = thrownBy<KOVMSCSException>([&] { KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(group, map); });
    expectClusterFailure(e, ERROR_MORE_DATA, "ClusterGroupControl()");
    // Here every short answer reports a larger size than the one before, so the check for an
    // unchanged size cannot end the loop. The reader needs a limit of its own, which it reaches
    // after 9 calls.
    EXPECT_EQ(ClusterSimulation::callCount("ClusterGroupControl"), 9u);
    ClusterSimulation::clearFaults();
}

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

TEST_F(AccessTest, ListsFollowTheClustersOrder)
{
    EXPECT_EQ(KOVMSCS<KOVMSCSCluster>::getMSCSClusterEnumList(cluster, CLUSTER_ENUM_GROUP),
              names({u"Cluster Group", u"KOV Adapter Group", u"Web Group", u"Database Group"}));
    EXPECT_EQ(KOVMSCS<KOVMSCSCluster>::getMSCSClusterEnumList(cluster, CLUSTER_ENUM_NODE),
              names({u"NODE1", u"NODE2"}));
    // The nodes of a group are its preferred owners, whose order carries meaning. NODE2 before
    // NODE1 shows that the list is neither sorted nor taken from the order of the cluster's nodes.
    EXPECT_EQ(KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(Opened<KOVMSCSGroup>(cluster, "Web Group"),
                                                           CLUSTER_GROUP_ENUM_NODES),
              names({u"NODE2", u"NODE1"}));
    EXPECT_EQ(KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(Opened<KOVMSCSResource>(cluster, "Web Content"),
                                                              CLUSTER_RESOURCE_ENUM_DEPENDS),
              names({u"Web Name", u"Web Disk"}));
    EXPECT_EQ(KOVMSCS<KOVMSCSNode>::getMSCSClusterEnumList(Opened<KOVMSCSNode>(cluster, "NODE2"),
                                                          CLUSTER_NODE_ENUM_NETINTERFACES),
              names({u"NODE2 - Public", u"NODE2 - Private"}));
}

TEST_F(AccessTest, NetworksAreWalkedWithTheIterator)
{
    Opened<KOVMSCSNetwork> network(cluster, "Private");
    std::vector<std::u16string> seen;
    cluster_enum_iterator<KOVMSCSNetwork> it =
        cluster_enum_iterator<KOVMSCSNetwork>::begin(network, CLUSTER_NETWORK_ENUM_NETINTERFACES);
    // The end is made with the same enumeration type as the begin, because iterators of different
    // types do not compare equal and the loop would miss its end.
    const cluster_enum_iterator<KOVMSCSNetwork> last =
        cluster_enum_iterator<KOVMSCSNetwork>::end(network, CLUSTER_NETWORK_ENUM_NETINTERFACES);
    for (; it != last; ++it) {
        seen.push_back(*it);
    }
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"NODE1 - Private", u"NODE2 - Private"}));
    EXPECT_TRUE(it.atEnd());
}

TEST_F(AccessTest, AnEmptyEnumerationIsAtItsEndAtOnce)
{
    ClusterDescription description;
    description.name = "EMPTY";
    description.addNode("NODE1");
    description.addGroup("Empty Group", "NODE1");
    install(description);
    Opened<KOVMSCSGroup> group(cluster, "Empty Group");
    {
        // The inner block ends the iterator's life before the second handle count, since it is the
        // destructor that closes the enumeration.
        cluster_enum_iterator<KOVMSCSGroup> first(group, CLUSTER_GROUP_ENUM_CONTAINS);
        EXPECT_TRUE(first == cluster_enum_iterator<KOVMSCSGroup>::end(group, CLUSTER_GROUP_ENUM_CONTAINS));
        EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::GroupEnum), 1u) << "open until destroyed";
    }
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::GroupEnum), 0u);
    EXPECT_TRUE(KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(group, CLUSTER_GROUP_ENUM_CONTAINS).empty());
}

TEST_F(AccessTest, EndIteratorsReadNothingAndEqualEachOther)
{
    cluster_enum_iterator<KOVMSCSCluster> end = cluster_enum_iterator<KOVMSCSCluster>::end(cluster, CLUSTER_ENUM_NODE);
    // Position -1 marks the end. This iterator has no handle and still equals the one made from an
    // open cluster, so equality rests on type and position and not on the handle.
    const cluster_enum_iterator<KOVMSCSCluster> other(nullptr, CLUSTER_ENUM_NODE, -1);
    const cluster_enum_iterator<KOVMSCSCluster> ofAnotherType(nullptr, CLUSTER_ENUM_GROUP, -1);
    // Cleared after the three iterators exist, so the empty log speaks for the dereference and the
    // comparisons only.
    ClusterSimulation::clearCallLog();
    EXPECT_EQ(*end, u"");
    EXPECT_TRUE(end == other);
    EXPECT_TRUE(end != ofAnotherType);
    EXPECT_TRUE(ClusterSimulation::callLog().empty());
}

// The cluster said five resources, then ran out at the second: the list ends
// there and holds no empty name that would stand for a resource that is not.
TEST_F(AccessTest, NoMoreItemsBeforeTheCountEndsTheList)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    ClusterSimulation::failCall("ClusterGroupEnum", 2, ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(group, CLUSTER_GROUP_ENUM_CONTAINS),
              names({u"Web IP Address"}));

    // A fault is counted from the moment it is armed: ClusterGroupEnum has already been called
    // twice above, yet number 1 means the next call.
    ClusterSimulation::failCall("ClusterGroupEnum", 1, ERROR_NO_MORE_ITEMS);
    cluster_enum_iterator<KOVMSCSGroup> it(group, CLUSTER_GROUP_ENUM_CONTAINS);
    // The iterator becomes an end iterator only through this read, so the comparison below depends
    // on the dereference coming first. The empty text is what the caller gets for the item that
    // was not there.
    EXPECT_EQ(*it, u"");
    EXPECT_TRUE(it == cluster_enum_iterator<KOVMSCSGroup>::end(group, CLUSTER_GROUP_ENUM_CONTAINS));
}

TEST_F(AccessTest, AFailureWhileReadingANameGetsTheConversionMessage)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    // The first two names are read before the third call fails. The caller gets the exception and
    // no partial list.
    ClusterSimulation::failCall("ClusterGroupEnum", 3, ERROR_ACCESS_DENIED);
    const auto e = thrownBy<KOVMSCSException>(
        [&] { KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(group, CLUSTER_GROUP_ENUM_CONTAINS); });
    EXPECT_EQ(e.getErrorCode(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(e.getFailedMSCSFunction(), u"ClusterGroupEnum()");
    // expectClusterFailure does not fit here, as it wants KOVZ0003E from KOVMSCSMessages. A failed
    // name read inside the list reader is reported with the conversion message instead, while
    // error code and function name stay those of the cluster call.
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVNativeMessages");
    EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{windowsText(ERROR_ACCESS_DENIED)});
    EXPECT_EQ(e.getRC(), 4012);
}

TEST_F(AccessTest, AFailingOpenOfTheEnumerationPassesUnchanged)
{
    Opened<KOVMSCSResource> resource(cluster, "Web Server");
    // Fails before any name is read. The not-found class and the KOVZ0003E message must survive,
    // unlike in the test above.
    ClusterSimulation::failCall("ClusterResourceOpenEnum", 1, ERROR_RESOURCE_NOT_AVAILABLE);
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>(
        [&] { KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(resource, CLUSTER_RESOURCE_ENUM_NODES); });
    expectClusterFailure(e, ERROR_RESOURCE_NOT_AVAILABLE, "ClusterResourceOpenEnum()");
}

ClusterDescription groupWithResourcesNamed(const std::vector<std::string>& resourceNames)
{
    ClusterDescription description;
    description.name = "ENUMS";
    description.addResourceType("Generic Service");
    description.addNode("NODE1");
    description.addGroup("Group", "NODE1");
    // Resources are added in the order given, and the tests rely on the enumeration returning them
    // in that order. An empty list gives a group without resources.
    for (const std::string& name : resourceNames) {
        description.addResource(name, "Group", "Generic Service");
    }
    return description;
}

// 63 characters and the NUL fill the iterator's first buffer; a longer name
// grows it once, and later names reuse the grown buffer.
TEST_F(AccessTest, IteratorGrowsItsBufferForNamesLongerThan63)
{
    const std::string fits(63, 'f');
    const std::string grows(64, 'g');
    install(groupWithResourcesNamed({fits, grows, std::string(100, 'h'), "short"}));
    Opened<KOVMSCSGroup> group(cluster, "Group");
    cluster_enum_iterator<KOVMSCSGroup> it(group, CLUSTER_GROUP_ENUM_CONTAINS);
    // Clears the log first, so that each count covers a single name. The iterator is captured by
    // reference because position and buffer have to carry over from one call to the next.
    const auto callsFor = [&it] {
        ClusterSimulation::clearCallLog();
        const std::u16string name = *it;
        ++it;
        // The advance is inside the measured stretch, so the expected count of 1 also shows that
        // ++ itself does not call ClusterGroupEnum.
        return std::make_pair(name, ClusterSimulation::callCount("ClusterGroupEnum"));
    };
    EXPECT_EQ(callsFor(), std::make_pair(u16(fits), size_t(1)));
    EXPECT_EQ(callsFor(), std::make_pair(u16(grows), size_t(2)));
    // 100 characters do not fit the buffer grown for 64, so this name costs a second call too; the
    // short name after it fits at once.
    EXPECT_EQ(callsFor(), std::make_pair(u16(std::string(100, 'h')), size_t(2)));
    EXPECT_EQ(callsFor(), std::make_pair(u16("short"), size_t(1)));
}

// Shows the enumeration handle, so that a test can close what a failing
// close left open.
template <class Kind>
class ProbeIterator : public cluster_enum_iterator<Kind> {
public:
    using cluster_enum_iterator<Kind>::cluster_enum_iterator;
    // The this-> is needed because the base class depends on Kind, and an unqualified hEnum would
    // not be looked up there.
    typename cluster_enum_iterator<Kind>::EnumHandle enumHandle() const { return this->hEnum; }
};

TEST_F(AccessTest, AFailingCloseOfTheEnumerationIsSwallowed)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    HGROUPENUM left = nullptr;
    {
        ProbeIterator<KOVMSCSGroup> it(group, CLUSTER_GROUP_ENUM_CONTAINS);
        left = it.enumHandle();
        // Armed last in the block, so that it meets the close made by the destructor at the
        // closing brace. The handle was copied out before, as the iterator is gone afterwards.
        ClusterSimulation::failCall("ClusterGroupCloseEnum", 1, ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(ClusterSimulation::callCount("ClusterGroupCloseEnum"), 1u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::GroupEnum), 1u);
    // The fault was used up by the first close, so this one succeeds and releases the handle that
    // stayed open.
    EXPECT_EQ(ClusterGroupCloseEnum(left), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(AccessTest, AFailingCloseWhileAnotherExceptionLeavesKeepsThatException)
{
    Opened<KOVMSCSGroup> group(cluster, "Web Group");
    HGROUPENUM left = nullptr;
    try {
        ProbeIterator<KOVMSCSGroup> it(group, CLUSTER_GROUP_ENUM_CONTAINS);
        left = it.enumHandle();
        ClusterSimulation::failCall("ClusterGroupCloseEnum", 1, ERROR_ACCESS_DENIED);
        // The iterator is destroyed while this exception unwinds the stack. If its failing close
        // let a second exception out, the program would end in std::terminate and never reach the
        // handler.
        throw std::runtime_error("the caller's own failure");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the caller's own failure");
    }
    EXPECT_EQ(ClusterGroupCloseEnum(left), static_cast<DWORD>(ERROR_SUCCESS));
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

DWORD listSize(HGROUP group)
{
    DWORD needed = 0;
    // Passes no buffer and ignores the result code, since only the size written to needed matters.
    ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &needed);
    return needed;
}

// A group whose common list is exactly `size` bytes: a text and a binary
// value padded to the size.
void makeCommonListOf(HGROUP group, DWORD size)
{
    // The empty value puts the entry's own overhead into base, so that the second setProperty has
    // only the data left to add. If base were 100, a list of 516 bytes would need 416 bytes of
    // padding.
    ClusterSimulation::setProperty(ObjectKind::Group, "Group", PropertyDescription::binary("Padding", {}));
    const DWORD base = listSize(group);
    // Values are padded to whole words, so another remainder would miss the exact size. A failed
    // ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ((size - base) % 4, 0u);
    ClusterSimulation::setProperty(ObjectKind::Group, "Group",
                                   PropertyDescription::binary("Padding", std::vector<uint8_t>(size - base, 7)));
    ASSERT_EQ(listSize(group), size);
}

class PropertyListSizeTest : public clustertest::ClusterTest, public ::testing::WithParamInterface<DWORD> {};

// Lists are whole words, so the first size past the stack buffer is 516.
TEST_P(PropertyListSizeTest, ListsPastTheStackBufferCostASecondCall)
{
    ClusterDescription description = groupWithResourcesNamed({});
    // Without the standard properties the list holds just the description and the padding, which
    // keeps the base small and lets the whole map be compared.
    description.standardProperties = false;
    description.groups[0].commonProperties = {PropertyDescription::sz("Description", "sized")};
    install(description);
    Opened<KOVMSCSGroup> group(cluster, "Group");
    makeCommonListOf(group, GetParam());
    // makeCommonListOf measures the list through ClusterGroupControl itself, and those calls must
    // not be counted.
    ClusterSimulation::clearCallLog();
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(group, map);
    EXPECT_EQ(map, (KOVMSCSPropertyMap{{u"Description", u"sized"}}));
    EXPECT_EQ(ClusterSimulation::callCount("ClusterGroupControl"), GetParam() <= 512 ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PropertyListSizeTest, ::testing::Values(508, 512, 516, 4096));

TEST_F(AccessTest, AListThatGrowsBetweenTwoCallsIsReadWhole)
{
    Opened<KOVMSCSResource> resource(cluster, "Web Content");
    ClusterSimulation::growPropertyList(ObjectKind::Resource, "Web Content", true, 600);
    ClusterSimulation::setProperty(ObjectKind::Resource, "Web Content",
                                   PropertyDescription::sz("Comment", std::string(300, 'c')), true);
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(resource, map);
    // The 600 bytes of the comment overflow the first buffer of 512, then the list grows by 600
    // and outruns the second buffer, and the third call fits.
    EXPECT_EQ(ClusterSimulation::callCount("ClusterResourceControl"), 3u);
    EXPECT_EQ(map[u"Comment"], text(std::string(300, 'c')));
    EXPECT_EQ(map[u"ShareName"], u"content");
}

TEST_F(AccessTest, PrivateValuesReplaceCommonOnesAndNamesSortByUtf16Units)
{
    ClusterDescription description = groupWithResourcesNamed({"Mixed"});
    description.standardProperties = false;
    description.resources[0].commonProperties = {
        PropertyDescription::sz("alpha", "common"),
        PropertyDescription::sz("\xEF\xBC\xA1", "fullwidth A"), // U+FF21
        PropertyDescription::sz("Shared", "common"),
        PropertyDescription::sz("\xF0\x9F\x98\x80", "beyond the BMP"), // U+1F600, a surrogate pair
        PropertyDescription::dword("Zeta", 1193),
    };
    description.resources[0].privateProperties = {
        PropertyDescription::sz("Shared", "private"),
        PropertyDescription::dword("beta", 0xFFFFFFFF),
        PropertyDescription::longValue("Skipped", -5),
    };
    install(description);
    Opened<KOVMSCSResource> resource(cluster, "Mixed");
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSResource>::getMSCSCommonProperties(resource, map);
    // Both reads fill the same map and the later one wins, so the private list has to be read
    // second for Shared to end up as private.
    KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(resource, map);
    KOVPropertyList list;
    list.add(KOVProperty(u"first", u"already there"));
    KOVMSCS<KOVMSCSResource>::toKOVPropertyList(map, list);

    std::vector<std::pair<UnicodeString, UnicodeString>> listed;
    for (const KOVProperty& property : list) {
        listed.emplace_back(property.getName(), property.getValue());
    }
    // The entry that was already in the list stays in front and the map follows in the order of
    // its keys. U+1F600 starts with the unit D83D, which is below FF21, so it comes before the
    // fullwidth A although its code point is higher. The value 0xFFFFFFFF is shown as a signed
    // number, -1, and the long value is left out.
    const std::vector<std::pair<UnicodeString, UnicodeString>> expected{
        {u"first", u"already there"}, {u"Shared", u"private"},        {u"Zeta", u"1193"},
        {u"alpha", u"common"},        {u"beta", u"-1"},                {u"\U0001F600", u"beyond the BMP"},
        {u"\uFF21", u"fullwidth A"},
    };
    EXPECT_EQ(listed, expected);
}

TEST_F(AccessTest, EveryKindReadsItsOwnLists)
{
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSCluster>::getMSCSPrivateProperties(cluster, map);
    EXPECT_EQ(map[u"ClusterLogLevel"], u"3");
    KOVMSCS<KOVMSCSNode>::getMSCSCommonProperties(Opened<KOVMSCSNode>(cluster, "NODE1"), map);
    EXPECT_EQ(map[u"Description"], u"First node");
    KOVMSCS<KOVMSCSNetwork>::getMSCSCommonProperties(Opened<KOVMSCSNetwork>(cluster, "Private"), map);
    EXPECT_EQ(map[u"Role"], u"1");
    ClusterSimulation::setProperty(ObjectKind::NetInterface, "NODE2 - Public",
                                   PropertyDescription::sz("Description", "uplink"));
    KOVMSCS<KOVMSCSNetInterface>::getMSCSCommonProperties(Opened<KOVMSCSNetInterface>(cluster, "NODE2 - Public"),
                                                          map);
    EXPECT_EQ(map[u"Description"], u"uplink");
    // A fresh map, because the one above has gathered entries from several objects and this check
    // compares the whole content.
    KOVMSCSPropertyMap disk;
    KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(Opened<KOVMSCSResource>(cluster, "Disk Q:"), disk);
    EXPECT_EQ(disk, (KOVMSCSPropertyMap{{u"Signature", u"305419896"}}));
}

// ---------------------------------------------------------------------------
// Exact list sizes and a cluster that lies about them, through a scripted kind
// ---------------------------------------------------------------------------

struct ScriptedKind;

}  // namespace

// A kind whose control answers with a list the test sets, and which records
// the buffer sizes it was given.
template <>
class KOVMSCSObjectTraits<ScriptedKind> {
public:
    // Any pointer type will do: the control below ignores the handle, and the tests pass the
    // address of an int.
    typedef int* ObjectHandle;
    static constexpr DWORD commonPropertiesCode = 1;
    static constexpr DWORD privatePropertiesCode = 2;
    static constexpr const char* controlFunction = "ScriptedControl";

    static DWORD clusterControl(ObjectHandle, DWORD, LPVOID, DWORD, LPVOID out, DWORD outSize, LPDWORD returned)
    {
        // Recorded before the size check, so that short answers leave their buffer size behind as
        // well.
        sizes.push_back(outSize);
        const DWORD listSize = static_cast<DWORD>(list.size());
        *returned = reportedSize != 0 ? reportedSize : listSize;
        // Decided by the true size, never by reportedSize. A scripted claim can therefore be wrong
        // while the bytes copied are right.
        if (outSize < listSize) {
            return ERROR_MORE_DATA;
        }
        std::memcpy(out, list.data(), listSize);
        return ERROR_SUCCESS;
    }

    static std::vector<uint8_t> list;
    static DWORD reportedSize; // 0: the true size
    static std::vector<DWORD> sizes;
};

// Static members of an explicit specialization are defined without template<>.
std::vector<uint8_t> KOVMSCSObjectTraits<ScriptedKind>::list;
DWORD KOVMSCSObjectTraits<ScriptedKind>::reportedSize = 0;
std::vector<DWORD> KOVMSCSObjectTraits<ScriptedKind>::sizes;

namespace {

typedef KOVMSCSObjectTraits<ScriptedKind> Scripted;

// A list of one text property, padded with a skipped binary value to `size`
// bytes and then cut to `size`; what lies past a whole entry is ignored.
std::vector<uint8_t> scriptedList(size_t size)
{
    std::vector<uint8_t> bytes{1, 0, 0, 0};
    const auto word = [&bytes](DWORD value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    };
    const auto text = [&](DWORD syntax, const std::u16string& value) {
        word(syntax);
        // The length counts the NUL but not the padding: Name has (4 + 1) * 2 = 10 bytes, and the
        // loop below adds 2 more to reach a word boundary.
        word(static_cast<DWORD>((value.size() + 1) * 2));
        for (char16_t unit : value + u'\0') {
            bytes.push_back(static_cast<uint8_t>(unit));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
        while (bytes.size() % 4 != 0) {
            bytes.push_back(0);
        }
    };
    text(CLUSPROP_SYNTAX_NAME, u"Name");
    text(CLUSPROP_SYNTAX_LIST_VALUE_SZ, u"value");
    word(CLUSPROP_SYNTAX_ENDMARK);
    word(CLUSPROP_SYNTAX_LIST_VALUE_BINARY);
    // At this point 52 bytes are written. For a size of 512 the value gets 512 - 52 - 4 = 456
    // bytes, which the resize below appends after the length word. A size under 56 would wrap the
    // unsigned subtraction.
    word(static_cast<DWORD>(size - bytes.size() - 4));
    bytes.resize(size, 0xA5);
    return bytes;
}

class ScriptedListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static members outlive each test, so they are reset here. The list is not, as each
        // test sets its own.
        Scripted::sizes.clear();
        Scripted::reportedSize = 0;
    }
    int object = 0;
};

TEST_F(ScriptedListTest, ListsOf512And513Bytes)
{
    for (DWORD size : {512u, 513u}) {
        Scripted::list = scriptedList(size);
        Scripted::sizes.clear();
        KOVMSCSPropertyMap map;
        KOVMSCS<ScriptedKind>::getMSCSCommonProperties(&object, map);
        EXPECT_EQ(map, (KOVMSCSPropertyMap{{u"Name", u"value"}})) << size;
        // The second buffer has exactly the 513 bytes reported, without rounding up to a whole
        // word.
        const std::vector<DWORD> expected = size == 512 ? std::vector<DWORD>{512} : std::vector<DWORD>{512, 513};
        EXPECT_EQ(Scripted::sizes, expected);
    }
}

// A success that claims more bytes than the buffer holds: only the buffer is
// read (the sanitizer build would see a read past the stack buffer).
TEST_F(ScriptedListTest, AClaimPastTheBufferIsNotBelieved)
{
    for (DWORD size : {64u, 512u}) {
        Scripted::list = scriptedList(size);
        // With 64 bytes the claim goes past both the list and the buffer, with 512 past a buffer
        // that is completely filled.
        Scripted::reportedSize = 100000;
        KOVMSCSPropertyMap map;
        KOVMSCS<ScriptedKind>::getMSCSCommonProperties(&object, map);
        EXPECT_EQ(map, (KOVMSCSPropertyMap{{u"Name", u"value"}})) << size;
        // Success ends the reading whatever size is claimed, so no buffer of 100000 bytes is
        // offered. Only the last entry is looked at because sizes keeps growing over the loop.
        EXPECT_EQ(Scripted::sizes.back(), 512u);
    }
}

}  // namespace
