// Property lists in the published layout, byte for byte, with the value
// syntaxes a reader must skip.
#include "ClusterTestSupport.h"

using namespace clustertest;
using clustersim::ClusterDescription;
using clustersim::PropertyDescription;

namespace {

// Checks the bytes of the property lists that the control calls return, and which properties each
// list holds. The layout tests install a one-group cluster with installGroupWith, read it back
// with groupList, and compare the bytes with words or decode them with parseList. installGroupWith
// has to come first, because groupList opens the group "G" by name. Other tests read the standard
// properties of the cluster the fixture provides, and the last one checks the padding macro
// without any cluster.
class PropertyListTest : public ClusterTest {
protected:
    // A cluster with one group "G" that carries exactly the given common properties.
    void installGroupWith(const std::vector<PropertyDescription>& properties) {
        ClusterDescription description;
        description.name = "C";
        // Without this the standard properties, such as Name, would join the given ones and the
        // exact comparisons would fail.
        description.standardProperties = false;
        description.addNode("N1");
        // addGroup hands back the group inside the description, so the properties are in place
        // before install reads it.
        description.addGroup("G", "N1").commonProperties = properties;
        install(description);
    }

    // code selects the list, common or private, writable or read-only. The bytes are copied out,
    // so they stay usable after the handle is closed.
    std::vector<uint8_t> groupList(DWORD code) {
        HGROUP group = OpenClusterGroup(cluster, u"G");
        const auto list = controlOutput(ClusterGroupControl, group, code);
        EXPECT_TRUE(CloseClusterGroup(group));
        return list;
    }
};

std::vector<uint8_t> words(std::initializer_list<DWORD> values) {
    std::vector<uint8_t> bytes;
    for (DWORD value : values) {
        // Lowest byte first, whatever the byte order of the host: 'B' | 'c' << 16 is 0x00630042
        // and becomes 42 00 63 00, the UTF-16 text "Bc".
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

TEST_F(PropertyListTest, SmallListIsByteExact) {
    installGroupWith({PropertyDescription::dword("A", 0xFFFFFFFF), PropertyDescription::sz("Bc", "x")});
    // Each entry is a syntax, a length in bytes and the data. The length counts the NUL but not
    // the padding, so a reader has to round it up to find the next entry. The whole list is 16
    // words, 64 bytes.
    const std::vector<uint8_t> expected = words({
        2,                                                // count
        CLUSPROP_SYNTAX_NAME, 4, 'A',                     // "A" NUL: 4 bytes, no padding
        CLUSPROP_SYNTAX_LIST_VALUE_DWORD, 4, 0xFFFFFFFF,  //
        CLUSPROP_SYNTAX_ENDMARK,                          //
        CLUSPROP_SYNTAX_NAME, 6, 'B' | 'c' << 16, 0,      // "Bc" NUL: 6 bytes, 2 of padding
        CLUSPROP_SYNTAX_LIST_VALUE_SZ, 4, 'x',            //
        CLUSPROP_SYNTAX_ENDMARK,                          // no further end mark after the last property
    });
    EXPECT_EQ(groupList(CLUSCTL_GROUP_GET_COMMON_PROPERTIES), expected);
}

TEST_F(PropertyListTest, OtherSyntaxesKeepTheirLayout) {
    installGroupWith({PropertyDescription::expandSz("Path", "%X%"), PropertyDescription::multiSz("List", {"a", "bc"}),
                      PropertyDescription::binary("Blob", {1, 2, 3, 4, 5}),
                      PropertyDescription::ularge("Big", 0x100000002ULL), PropertyDescription::longValue("Neg", -2),
                      PropertyDescription::multiSz("None", {})});
    const PropertyList list = parseList(groupList(CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
    // The count is of properties, not values: Path has two values and still counts once.
    EXPECT_EQ(list.count, 6u);

    const ListedProperty* path = list.find("Path");
    ASSERT_EQ(path->values.size(), 2u) << "an expandable text comes with its expanded form";
    EXPECT_EQ(path->values[0].syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_EXPAND_SZ));
    EXPECT_EQ(path->values[1].syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_EXPANDED_SZ));
    EXPECT_EQ(textOf(path->values[0].data), u"%X%");

    const auto& multi = list.find("List")->values.at(0);
    EXPECT_EQ(multi.syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ));
    // Each text ends with a NUL and one more NUL ends the list: a, NUL, b, c, NUL, NUL are 6
    // characters, 12 bytes.
    EXPECT_EQ(multi.data, (std::vector<uint8_t>{'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}));
    // With no texts only the closing NUL remains, 2 bytes rather than none.
    EXPECT_EQ(list.find("None")->values.at(0).data, (std::vector<uint8_t>{0, 0}));

    const auto& blob = list.find("Blob")->values.at(0);
    EXPECT_EQ(blob.syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_BINARY));
    EXPECT_EQ(blob.data, (std::vector<uint8_t>{1, 2, 3, 4, 5})) << "length 5, padded to 8 in the list";

    const auto& big = list.find("Big")->values.at(0);
    EXPECT_EQ(big.syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_ULARGE_INTEGER));
    // 0x100000002 is stored low half first: 2, then 1.
    EXPECT_EQ(big.data, (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0}));

    const auto& negative = list.find("Neg")->values.at(0);
    EXPECT_EQ(negative.syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_LONG));
    // -2 is compared by its bit pattern, which as a DWORD is 0xFFFFFFFE.
    EXPECT_EQ(dwordOf(negative.data), 0xFFFFFFFEu);
}

TEST_F(PropertyListTest, ReadOnlyPropertiesHaveTheirOwnList) {
    PropertyDescription fixed = PropertyDescription::sz("Fixed", "f");
    // This flag alone decides which of the two control codes returns the property; each list below
    // must hold one property and not the other.
    fixed.readOnly = true;
    installGroupWith({PropertyDescription::dword("Writable", 7), fixed});
    const PropertyList writable = parseList(groupList(CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
    const PropertyList readOnly = parseList(groupList(CLUSCTL_GROUP_GET_RO_COMMON_PROPERTIES));
    ASSERT_EQ(writable.properties.size(), 1u);
    EXPECT_EQ(writable.properties[0].name, u"Writable");
    ASSERT_EQ(readOnly.properties.size(), 1u);
    EXPECT_EQ(readOnly.properties[0].name, u"Fixed");
}

TEST_F(PropertyListTest, EmptyListIsItsCountAlone) {
    installGroupWith({});
    // Even with no property the output is not empty: it is four zero bytes, without an end mark.
    EXPECT_EQ(groupList(CLUSCTL_GROUP_GET_COMMON_PROPERTIES), words({0}));
    EXPECT_EQ(groupList(CLUSCTL_GROUP_GET_PRIVATE_PROPERTIES), words({0}));
}

// The properties a cluster gives each kind, as the wrappers rely on them.
struct StandardCase {
    const char* group;
    DWORD persistentState;
};

TEST_F(PropertyListTest, GroupsCarryStandardPropertiesWithDescribedValues) {
    // One group for each value, so a single fixed default could not satisfy both.
    for (const StandardCase& expected : {StandardCase{"Web Group", 1}, StandardCase{"Database Group", 0}}) {
        HGROUP group = OpenClusterGroup(cluster, u16(expected.group).c_str());
        const PropertyList list =
            parseList(controlOutput(ClusterGroupControl, group, CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
        EXPECT_TRUE(CloseClusterGroup(group));
        ASSERT_NE(list.find("PersistentState"), nullptr) << expected.group;
        EXPECT_EQ(dwordOf(list.find("PersistentState")->values[0].data), expected.persistentState) << expected.group;
        EXPECT_EQ(textOf(list.find("Name")->values[0].data), u16(expected.group));
        EXPECT_NE(list.find("Description"), nullptr);
        EXPECT_EQ(list.properties[0].name, u"Name") << "standard properties keep their order";
    }
}

TEST_F(PropertyListTest, DescribedValueOfAReadOnlyStandardPropertyStaysReadOnly) {
    HNETWORK network = OpenClusterNetwork(cluster, u"Public");
    const PropertyList writable =
        parseList(controlOutput(ClusterNetworkControl, network, CLUSCTL_NETWORK_GET_COMMON_PROPERTIES));
    const PropertyList readOnly =
        parseList(controlOutput(ClusterNetworkControl, network, CLUSCTL_NETWORK_GET_RO_COMMON_PROPERTIES));
    EXPECT_TRUE(CloseClusterNetwork(network));
    // Giving Address a value in the description does not make it writable: it is missing from this
    // list and found in the read-only one.
    EXPECT_EQ(writable.find("Address"), nullptr);
    ASSERT_NE(readOnly.find("Address"), nullptr);
    EXPECT_EQ(textOf(readOnly.find("Address")->values[0].data), u"192.168.10.0");
    EXPECT_EQ(dwordOf(writable.find("Role")->values[0].data), static_cast<DWORD>(ClusterNetworkRoleInternalAndClient));
}

TEST_F(PropertyListTest, ChangedPropertyShowsInTheNextRead) {
    // The last argument, true, files Extra under the private properties, which is where it is
    // looked for below.
    ASSERT_TRUE(ClusterSimulation::setProperty(clustersim::ObjectKind::Cluster, "",
                                               PropertyDescription::sz("Extra", "e"), true));
    ASSERT_TRUE(ClusterSimulation::removeProperty(clustersim::ObjectKind::Cluster, "", "Description"));
    // Both lists are fetched after the two changes, as a list is a copy that later changes do not
    // reach.
    const PropertyList privateList =
        parseList(controlOutput(ClusterControl, cluster, CLUSCTL_CLUSTER_GET_PRIVATE_PROPERTIES));
    const PropertyList commonList =
        parseList(controlOutput(ClusterControl, cluster, CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES));
    ASSERT_NE(privateList.find("Extra"), nullptr);
    // Adding Extra left the private properties that were already there in place.
    EXPECT_NE(privateList.find("ClusterLogLevel"), nullptr);
    EXPECT_EQ(commonList.find("Description"), nullptr);
    // A property cannot be set on a group that does not exist; the call reports false.
    EXPECT_FALSE(
        ClusterSimulation::setProperty(clustersim::ObjectKind::Group, "No Group", PropertyDescription::sz("X", "")));
}

}  // namespace

namespace {

// Padding to the next 4-byte boundary keeps the width of what it pads: a
// 64-bit offset past 4 GiB is not cut down to its low 32 bits.
TEST(AlignClusprop, PadsToFourBytesInTheOperandsOwnWidth) {
    // 0 and 8 are already multiples of four and stay as they are; 1 goes up to 4.
    EXPECT_EQ(ALIGN_CLUSPROP(DWORD{0}), 0u);
    EXPECT_EQ(ALIGN_CLUSPROP(DWORD{1}), 4u);
    EXPECT_EQ(ALIGN_CLUSPROP(DWORD{8}), 8u);
    EXPECT_EQ(ALIGN_CLUSPROP(DWORD{0xFFFFFFF9u}), 0xFFFFFFFCu);
    // The result needs 33 bits, so a calculation in DWORD could not hold it.
    EXPECT_EQ(ALIGN_CLUSPROP(uint64_t{0xFFFFFFFDu}), uint64_t{0x100000000u});
    // A mask of only 32 bits would clear the upper half and give 4 instead of 0x100000004.
    EXPECT_EQ(ALIGN_CLUSPROP(uint64_t{0x100000001u}), uint64_t{0x100000004u});
    // sizeof looks at the type of the expression without evaluating it, so a change of width
    // already fails at compile time.
    static_assert(sizeof(ALIGN_CLUSPROP(uint64_t{1})) == sizeof(uint64_t), "keeps 64 bits");
    static_assert(sizeof(ALIGN_CLUSPROP(DWORD{1})) == sizeof(DWORD), "stays a DWORD");
}

}  // namespace
