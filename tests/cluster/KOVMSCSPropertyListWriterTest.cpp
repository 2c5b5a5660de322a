// The property list writer: the exact bytes of the lists that group and
// resource creation send, written out here from their layout tables, then
// read back with the property list reader and through the stand-in's
// set-properties controls.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KOVMSCS.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSPropertyListReader.h"
#include "KOVMSCSPropertyListWriter.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSTestSupport.h"
#include "KOVTestCaseName.h"
#include "KOVWCHAR.h"
#include "windows.h"
#include "clusapi.h"

using namespace kovtest;

namespace {

// One row of a layout table: a 32-bit word, or a text with its NUL padded
// with zero bytes to the row's size.
struct Row {
    // Counted from the start of the list. It adds nothing to the output and serves as a check on
    // the rows before it.
    uint32_t offset;
    // For a text this includes the padding, so it can be larger than the length word in front of
    // it: FailoverPeriod has the length 30 and a row of 32.
    uint32_t size;
    // Decides which of the two members below is used; word() and text() leave the other one at
    // zero or empty.
    bool isText;
    DWORD word;
    std::u16string text;
};

Row word(uint32_t offset, DWORD value) { return {offset, 4, false, value, u""}; }
Row text(uint32_t offset, uint32_t size, const std::u16string& value) { return {offset, size, true, 0, value}; }

// The bytes the table describes; each row must start where the last ended.
std::vector<BYTE> layout(const std::vector<Row>& rows)
{
    std::vector<BYTE> bytes;
    for (const Row& row : rows) {
        // A non-fatal check, since the fatal assertions of GoogleTest need a function that returns
        // void. After a failure the bytes are still built and the comparison in the test fails as
        // well.
        EXPECT_EQ(row.offset, bytes.size()) << "the table has a gap or an overlap";
        // Fixed before anything is appended, so that it marks where this row has to end.
        const size_t end = bytes.size() + row.size;
        if (!row.isText) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes.push_back(static_cast<BYTE>(row.word >> shift));
            }
            continue;
        }
        for (char16_t unit : row.text + u'\0') {
            bytes.push_back(static_cast<BYTE>(unit & 0xFF));
            bytes.push_back(static_cast<BYTE>(unit >> 8));
        }
        // This has to come before the resize, which would otherwise cut an overlong text down to
        // its row without a word.
        EXPECT_LE(bytes.size(), end) << "the text does not fit its row";
        bytes.resize(end, 0);
    }
    return bytes;
}

constexpr DWORD NAME = CLUSPROP_SYNTAX_NAME;
constexpr DWORD DWORD_VALUE = CLUSPROP_SYNTAX_LIST_VALUE_DWORD;
constexpr DWORD SZ_VALUE = CLUSPROP_SYNTAX_LIST_VALUE_SZ;
constexpr DWORD END_MARK = CLUSPROP_SYNTAX_ENDMARK;

// The failover settings of a new group: 180 bytes.
std::vector<BYTE> groupCommonLayout()
{
    // The length words count the NUL but not the padding. FailoverThreshold is 17 units and a NUL,
    // 36 bytes, and fills its row exactly. FailoverPeriod takes 30 bytes in a row of 32, so its
    // value starts at 72 + 32 = 104.
    return layout({
        word(0, 3),
        word(4, NAME), word(8, 36), text(12, 36, u"FailoverThreshold"),
        word(48, DWORD_VALUE), word(52, 4), word(56, 0), word(60, END_MARK),
        word(64, NAME), word(68, 30), text(72, 32, u"FailoverPeriod"),
        word(104, DWORD_VALUE), word(108, 4), word(112, 1193), word(116, END_MARK),
        word(120, NAME), word(124, 34), text(128, 36, u"AutoFailbackType"),
        word(164, DWORD_VALUE), word(168, 4), word(172, 0), word(176, END_MARK),
    });
}

// The restart settings of a new resource: 236 bytes.
std::vector<BYTE> resourceCommonLayout()
{
    // RetryPeriodOnFailure is 20 units and a NUL, 42 bytes in a row of 44. The last end mark
    // stands at 232, which makes the total 236.
    return layout({
        word(0, 4),
        word(4, NAME), word(8, 28), text(12, 28, u"RestartAction"),
        word(40, DWORD_VALUE), word(44, 4), word(48, 0), word(52, END_MARK),
        word(56, NAME), word(60, 34), text(64, 36, u"RestartThreshold"),
        word(100, DWORD_VALUE), word(104, 4), word(108, 0), word(112, END_MARK),
        word(116, NAME), word(120, 28), text(124, 28, u"RestartPeriod"),
        word(152, DWORD_VALUE), word(156, 4), word(160, 0xFFFFFFFF), word(164, END_MARK),
        word(168, NAME), word(172, 42), text(176, 44, u"RetryPeriodOnFailure"),
        word(220, DWORD_VALUE), word(224, 4), word(228, 0xFFFFFFFF), word(232, END_MARK),
    });
}

// Integer division drops the remainder, so 2 becomes 4, 8 stays 8 and 10 becomes 12.
uint32_t roundedUp(uint32_t length) { return (length + 3) / 4 * 4; }

// The service parameters of a new resource: 168 bytes and the two texts.
std::vector<BYTE> privateLayout(const std::u16string& commandLine, const std::u16string& directory, int32_t desktop)
{
    // The length in bytes with the NUL: "run!" gives 2 * 4 + 2 = 10. The l values go into the
    // length words and the a values, rounded up, move every later offset.
    const auto l1 = static_cast<uint32_t>(2 * commandLine.size() + 2);
    const auto l2 = static_cast<uint32_t>(2 * directory.size() + 2);
    const uint32_t a1 = roundedUp(l1);
    const uint32_t a2 = roundedUp(l2);
    // Each offset is a fixed part plus the padded texts that come before it. With two empty texts
    // a1 and a2 are both 4, so the last end mark stands at 172 and the list is 176 bytes long.
    return layout({
        word(0, 3),
        word(4, NAME), word(8, 24), text(12, 24, u"CommandLine"),
        word(36, SZ_VALUE), word(40, l1), text(44, a1, commandLine), word(44 + a1, END_MARK),
        word(48 + a1, NAME), word(52 + a1, 34), text(56 + a1, 36, u"CurrentDirectory"),
        word(92 + a1, SZ_VALUE), word(96 + a1, l2), text(100 + a1, a2, directory), word(100 + a1 + a2, END_MARK),
        word(104 + a1 + a2, NAME), word(108 + a1 + a2, 40), text(112 + a1 + a2, 40, u"InteractWithDesktop"),
        word(152 + a1 + a2, DWORD_VALUE), word(156 + a1 + a2, 4), word(160 + a1 + a2, static_cast<DWORD>(desktop)),
        word(164 + a1 + a2, END_MARK),
    });
}

KOVMSCSPropertyListWriter groupCommonList()
{
    KOVMSCSPropertyListWriter writer;
    // The order of the calls is the order in the bytes, so it must match the rows of
    // groupCommonLayout().
    writer.addDword(u"FailoverThreshold", 0).addDword(u"FailoverPeriod", 1193).addDword(u"AutoFailbackType", 0);
    return writer;
}

KOVMSCSPropertyListWriter resourceCommonList()
{
    KOVMSCSPropertyListWriter writer;
    writer.addDword(u"RestartAction", 0)
        .addDword(u"RestartThreshold", 0)
        .addDword(u"RestartPeriod", 0xFFFFFFFF)
        .addDword(u"RetryPeriodOnFailure", 0xFFFFFFFF);
    return writer;
}

KOVMSCSPropertyListWriter privateList(const std::u16string& commandLine, const std::u16string& directory,
                                      int32_t desktop)
{
    KOVMSCSPropertyListWriter writer;
    // Converting the signed value keeps its bits: -1 is written as 0xFFFFFFFF, and the reader
    // turns that back into -1.
    writer.addString(u"CommandLine", commandLine)
        .addString(u"CurrentDirectory", directory)
        .addDword(u"InteractWithDesktop", static_cast<DWORD>(desktop));
    return writer;
}

KOVMSCSPropertyMap readBack(const KOVMSCSPropertyListWriter& writer)
{
    KOVMSCSPropertyMap map;
    // The reader gets the writer's own size, so a size that disagreed with the bytes would show up
    // here as missing properties.
    KOVMSCSPropertyListReader::parse(writer.getBytes().data(), writer.getSize(), map);
    return map;
}

TEST(KOVMSCSPropertyListWriterTest, GroupCommonPropertiesAreTheFailoverSettings)
{
    const KOVMSCSPropertyListWriter writer = groupCommonList();
    // The size is checked first and ends the test if it is wrong, before two byte vectors of
    // different lengths are compared.
    ASSERT_EQ(writer.getSize(), 180u);
    EXPECT_EQ(writer.getBytes(), groupCommonLayout());
    EXPECT_EQ(readBack(writer), (KOVMSCSPropertyMap{
                                    {u"AutoFailbackType", u"0"}, {u"FailoverPeriod", u"1193"}, {u"FailoverThreshold", u"0"}}));
}

TEST(KOVMSCSPropertyListWriterTest, ResourceCommonPropertiesAreTheRestartSettings)
{
    const KOVMSCSPropertyListWriter writer = resourceCommonList();
    ASSERT_EQ(writer.getSize(), 236u);
    EXPECT_EQ(writer.getBytes(), resourceCommonLayout());
    // The two values of 0xFFFFFFFF come back as -1 because the reader takes numbers as signed.
    EXPECT_EQ(readBack(writer), (KOVMSCSPropertyMap{{u"RestartAction", u"0"},
                                                    {u"RestartPeriod", u"-1"},
                                                    {u"RestartThreshold", u"0"},
                                                    {u"RetryPeriodOnFailure", u"-1"}}));
}

struct PrivateCase : KOVTestCase {
    std::u16string commandLine;
    std::u16string directory;
    int32_t desktop;
    // Worked out by hand as 168 plus the padded size of each text, so it also checks the
    // arithmetic in privateLayout(). The command line beyond Latin has 10 units and a NUL, 22
    // bytes padded to 24.
    uint32_t size;
};

// The texts' padding: a NUL alone takes 4 bytes, 3 units and the NUL take
// 8 with no padding, 4 units and the NUL 10 bytes padded to 12.
const PrivateCase privateCases[] = {
    {{"EmptyTexts"}, u"", u"", 0, 168 + 4 + 4},
    {{"ThreeUnitsNeedNoPadding"}, u"a b", u"C:\\", 1, 168 + 8 + 8},
    {{"FourUnitsArePadded"}, u"run!", u"D:\\db", -1, 168 + 12 + 12},
    {{"TextsBeyondLatin"}, u"\u00e9t\u00e9.exe \u6f22\u5b57", u"\u00c4", 2, 168 + 24 + 4},
};

class PrivateListTest : public ::testing::TestWithParam<PrivateCase> {};

TEST_P(PrivateListTest, IsTheServiceParameters)
{
    const PrivateCase& c = GetParam();
    const KOVMSCSPropertyListWriter writer = privateList(c.commandLine, c.directory, c.desktop);
    ASSERT_EQ(writer.getSize(), c.size);
    EXPECT_EQ(writer.getBytes(), privateLayout(c.commandLine, c.directory, c.desktop));
    // The strings are built with explicit lengths from the case's texts, and the number as signed
    // decimal text, which is the form the reader returns.
    const KOVMSCSPropertyMap expected{
        {u"CommandLine", UnicodeString(c.commandLine.data(), static_cast<int32_t>(c.commandLine.size()))},
        {u"CurrentDirectory", UnicodeString(c.directory.data(), static_cast<int32_t>(c.directory.size()))},
        {u"InteractWithDesktop", UnicodeString::fromUTF8(std::to_string(c.desktop))}};
    EXPECT_EQ(readBack(writer), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrivateListTest, ::testing::ValuesIn(privateCases), KOVTestCaseName());

TEST(KOVMSCSPropertyListWriterTest, MultipleTextsEndWithOneMoreNul)
{
    KOVMSCSPropertyListWriter writer;
    writer.addMultiString(u"Owners", {u"A", u"BC"}).addMultiString(u"None", {});
    // The texts A and BC take 2 + 3 units and the extra NUL makes 6, hence the length 12. The row
    // for BC is 8 bytes but the text and its NUL fill just 6; the two zero bytes left over are the
    // NUL that closes the set, not padding. An empty set is that NUL alone: length 2, padded to 4.
    const std::vector<BYTE> expected = layout({
        word(0, 2),
        word(4, NAME), word(8, 14), text(12, 16, u"Owners"),
        word(28, CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ), word(32, 12), text(36, 4, u"A"), text(40, 8, u"BC"),
        word(48, END_MARK),
        word(52, NAME), word(56, 10), text(60, 12, u"None"),
        word(72, CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ), word(76, 2), text(80, 4, u""), word(84, END_MARK),
    });
    EXPECT_EQ(writer.getBytes(), expected);
    // An empty set still comes back as an empty value, because its length is 2 and not 0.
    EXPECT_EQ(readBack(writer), (KOVMSCSPropertyMap{{u"None", u""}, {u"Owners", u"A, BC"}}));
}

TEST(KOVMSCSPropertyListWriterTest, EmptyListIsItsCountAlone)
{
    EXPECT_EQ(KOVMSCSPropertyListWriter().getBytes(), (std::vector<BYTE>{0, 0, 0, 0}));
}

// The stand-in takes the lists as a cluster does, and later reads see them.
class WrittenListTest : public clustertest::ClusterTest {};

TEST_F(WrittenListTest, GroupAndResourceTakeTheCreationLists)
{
    HGROUP group = CreateClusterGroup(cluster, toWCHAR(u"Job"));
    ASSERT_NE(group, nullptr);
    HRESOURCE resource = CreateClusterResource(group, toWCHAR(u"Job"), toWCHAR(u"Generic Application"), 0);
    ASSERT_NE(resource, nullptr);
    KOVMSCSPropertyListWriter lists[] = {groupCommonList(), resourceCommonList(),
                                         privateList(u"job.exe -x", u"C:\\jobs", 1)};
    EXPECT_EQ(ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_SET_COMMON_PROPERTIES, lists[0].getData(),
                                  lists[0].getSize(), nullptr, 0, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES, lists[1].getData(),
                                     lists[1].getSize(), nullptr, 0, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_PRIVATE_PROPERTIES, lists[2].getData(),
                                     lists[2].getSize(), nullptr, 0, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));

    KOVMSCSPropertyMap groupMap;
    KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(group, groupMap);
    KOVMSCSPropertyMap resourceMap;
    KOVMSCS<KOVMSCSResource>::getMSCSCommonProperties(resource, resourceMap);
    KOVMSCS<KOVMSCSResource>::getMSCSPrivateProperties(resource, resourceMap);
    for (const auto& written : readBack(lists[0])) {
        EXPECT_EQ(groupMap[written.first], written.second) << ::testing::PrintToString(written.first);
    }
    for (const auto& list : {lists[1], lists[2]}) {
        for (const auto& written : readBack(list)) {
            EXPECT_EQ(resourceMap[written.first], written.second) << ::testing::PrintToString(written.first);
        }
    }
    EXPECT_TRUE(CloseClusterResource(resource));
    EXPECT_TRUE(CloseClusterGroup(group));
}

} // namespace
