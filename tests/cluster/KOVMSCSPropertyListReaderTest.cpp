// The property list walk on hand-built lists, well-formed and malformed. Each
// list is handed over in a heap block of exactly its size, so that the
// sanitizer build catches any read past its end.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KOVMSCS.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSPropertyListReader.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"
#include "windows.h"
#include "clusapi.h"

using icu::UnicodeString;

namespace {

// A property list written word by word; texts are UTF-16 with their NUL.
class ListBytes {
public:
    // The bytes go in lowest first whatever the host's own order, so 1193 (0x4A9) becomes A9 04 00
    // 00. Returning the builder itself is what lets a whole list be written as one chain.
    ListBytes& word(DWORD value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }

    // An entry whose length word tells the true length of its data.
    ListBytes& entry(DWORD syntax, const std::vector<uint8_t>& data)
    {
        // The size is taken before any padding, so {1, 2, 3} gets the length word 3 but fills four
        // bytes. A reader has to round the length up itself to find the next entry.
        return entry(syntax, static_cast<DWORD>(data.size()), data);
    }

    // An entry with any length word; the data is padded to whole words.
    ListBytes& entry(DWORD syntax, DWORD length, const std::vector<uint8_t>& data)
    {
        // The length is written as given and never compared with the data. The malformed lists
        // depend on that to claim more or fewer bytes than they hold.
        word(syntax).word(length);
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The padding is measured on the whole list, not on this entry's data. The two agree as
        // long as everything before the entry ends on a word boundary, which stops being so after
        // raw() has added part of a word.
        while (bytes.size() % 4 != 0) {
            bytes.push_back(0);
        }
        return *this;
    }

    // The closing NUL counts towards the length: "Low" is 4 units, so its length word is 8. An
    // empty name therefore still has 2 bytes of data, unlike an entry made with {}.
    ListBytes& name(const std::u16string& value) { return entry(CLUSPROP_SYNTAX_NAME, utf16(value + u'\0')); }
    ListBytes& sz(const std::u16string& value) { return entry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, utf16(value + u'\0')); }
    // A temporary builder turns the number into its four bytes, so the length word is 4 and no
    // padding follows.
    ListBytes& dword(DWORD value) { return entry(CLUSPROP_SYNTAX_LIST_VALUE_DWORD, ListBytes().word(value).bytes); }
    ListBytes& endMark() { return word(CLUSPROP_SYNTAX_ENDMARK); }

    ListBytes& multi(const std::vector<std::u16string>& values)
    {
        // Each text keeps its own NUL and one more closes the set. {A, B, C} gives 3 * 2 + 1 = 7
        // units, so the length word is 14 and two bytes of padding follow.
        std::u16string units;
        for (const auto& value : values) {
            units += value + u'\0';
        }
        return entry(CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ, utf16(units + u'\0'));
    }

    // Raw bytes, not padded: for lists that end in the middle of a word.
    ListBytes& raw(const std::vector<uint8_t>& data)
    {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }

    // No NUL is added here. Callers that want a terminated text append it first, as name() and
    // sz() do, and the cases for unterminated texts pass the bare text.
    static std::vector<uint8_t> utf16(const std::u16string& units)
    {
        std::vector<uint8_t> data;
        for (char16_t unit : units) {
            data.push_back(static_cast<uint8_t>(unit & 0xFF));
            data.push_back(static_cast<uint8_t>(unit >> 8));
        }
        return data;
    }

    std::vector<uint8_t> bytes;
};

// The count is only written, not checked against what follows. OtherSyntaxesAreSkipped announces 3
// properties, holds 4 and still expects the fourth, so the walk is not meant to stop at the count.
ListBytes list(DWORD count = 1) { return ListBytes().word(count); }

typedef std::vector<std::pair<std::u16string, std::u16string>> Entries;

// The first `size` bytes of the list, in a heap block of exactly that size.
KOVMSCSPropertyMap parsed(const std::vector<uint8_t>& bytes, DWORD size)
{
    // The size must not exceed the vector's, because the copy below reads that many bytes from it.
    // A size of 0 is fine: the block is then empty and nothing is copied.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    std::memcpy(exact.get(), bytes.data(), size);
    // A fresh map for each call means the result holds what this one list added and nothing from
    // an earlier parse.
    KOVMSCSPropertyMap map;
    KOVMSCSPropertyListReader::parse(exact.get(), size, map);
    return map;
}

KOVMSCSPropertyMap parsed(const std::vector<uint8_t>& bytes)
{
    return parsed(bytes, static_cast<DWORD>(bytes.size()));
}

Entries entriesOf(const KOVMSCSPropertyMap& map)
{
    Entries entries;
    for (const auto& entry : map) {
        // The lengths are passed along because the buffer of a UnicodeString need not end with a
        // NUL. The pairs come out in the map's order, by name, so expected entries must be sorted:
        // MaxUsers stands before Owners although the list has them the other way round.
        entries.emplace_back(std::u16string(entry.first.getBuffer(), static_cast<size_t>(entry.first.length())),
                             std::u16string(entry.second.getBuffer(), static_cast<size_t>(entry.second.length())));
    }
    return entries;
}

struct ListCase : KOVTestCase {
    std::vector<uint8_t> bytes;
    Entries expected;
};

std::vector<ListCase> wellFormedLists()
{
    // The expectations fix the finer rules. 0xFFFFFFFF reads as -1 and several texts are joined
    // with a comma and a space. A text of just a NUL gives an empty value, while a length of 0
    // gives no entry at all. A name stays in force across end marks until another name replaces
    // it, and an empty name takes the values after it out of the result.
    return {
        {{"TextMultiTextAndNumbers"},
         list(5)
             .name(u"Description").sz(u"Web application").endMark()
             .name(u"Owners").multi({u"A", u"B", u"C"}).endMark()
             .name(u"Single").multi({u"only"}).endMark()
             .name(u"MaxUsers").dword(0xFFFFFFFF).endMark()
             .name(u"Timeout").dword(1193).endMark()
             .bytes,
         {{u"Description", u"Web application"}, {u"MaxUsers", u"-1"}, {u"Owners", u"A, B, C"},
          {u"Single", u"only"}, {u"Timeout", u"1193"}}},
        {{"NumbersAreSigned32Bit"},
         list(2).name(u"Low").dword(0x80000000).endMark().name(u"Zero").dword(0).endMark().bytes,
         {{u"Low", u"-2147483648"}, {u"Zero", u"0"}}},
        {{"EmptyTextIsAValueZeroLengthIsNone"},
         list(2).name(u"Empty").sz(u"").endMark().name(u"None").entry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, {}).endMark()
             .bytes,
         {{u"Empty", u""}}},
        {{"ValuesWithoutANameAddNothing"},
         list(2).sz(u"orphan").endMark().name(u"").sz(u"nameless").dword(7).endMark().name(u"After").sz(u"kept")
             .endMark().bytes,
         {{u"After", u"kept"}}},
        {{"OtherSyntaxesAreSkipped"},
         list(3)
             .name(u"Binary").entry(CLUSPROP_SYNTAX_LIST_VALUE_BINARY, {1, 2, 3}).endMark()
             .name(u"Expand").entry(CLUSPROP_SYNTAX_LIST_VALUE_EXPAND_SZ, ListBytes::utf16(u"%X%\0")).endMark()
             .name(u"Large").entry(CLUSPROP_SYNTAX_LIST_VALUE_ULARGE_INTEGER, {1, 0, 0, 0, 0, 0, 0, 0}).endMark()
             .name(u"Text").sz(u"t").endMark()
             .bytes,
         {{u"Text", u"t"}}},
        {{"LaterValueOfANameWins"},
         list(1).name(u"Twice").sz(u"first").endMark().sz(u"second").endMark().bytes, {{u"Twice", u"second"}}},
        {{"EndMarkKeepsTheName"}, list(1).name(u"Kept").endMark().dword(5).bytes, {{u"Kept", u"5"}}},
        {{"CountWordOnly"}, list(0).bytes, {}},
        {{"ShorterThanTheCount"}, ListBytes().raw({1, 0}).bytes, {}},
    };
}

class WellFormedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(WellFormedListTest, YieldsOneTextPerName)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(entriesOf(parsed(c.bytes)), c.expected);
}

// ValuesIn copies the cases into its own storage, so the vector returned here may be a temporary.
INSTANTIATE_TEST_SUITE_P(PropertyLists, WellFormedListTest, ::testing::ValuesIn(wellFormedLists()),
                         KOVTestCaseName());

// Each list holds a good property first; the walk keeps it and stops at the fault.
std::vector<ListCase> malformedLists()
{
    // This prefix is 48 bytes: 4 for the count, 20 each for the name and the text, 4 for the end
    // mark. It ends on a word boundary, so whatever a case appends starts where the walk expects
    // an entry.
    const ListBytes good = list(2).name(u"Good").sz(u"kept").endMark();
    // The builder methods change the object they are called on, so each case has to start from its
    // own copy of the prefix.
    auto after = [&good]() { return ListBytes(good); };
    const Entries kept{{u"Good", u"kept"}};
    // Several lists put a sound property behind the fault, and its absence shows that the walk
    // stops instead of skipping ahead. In the wrapping case, the 8 bytes of the syntax and length
    // words plus 0xFFFFFFFC come to 4 in 32 bits, which would put the next position on the entry's
    // own length word.
    return {
        {{"LengthWordPastTheEnd"}, after().word(CLUSPROP_SYNTAX_NAME).bytes, kept},
        {{"LengthWordCutInHalf"}, after().word(CLUSPROP_SYNTAX_NAME).raw({4, 0}).bytes, kept},
        {{"DataPastTheEnd"}, after().word(CLUSPROP_SYNTAX_NAME).word(100).raw(ListBytes::utf16(u"Bad")).bytes, kept},
        {{"NameWithoutNul"},
         after().entry(CLUSPROP_SYNTAX_NAME, ListBytes::utf16(u"Runaway")).sz(u"lost").endMark().bytes, kept},
        {{"TextWithoutNul"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, ListBytes::utf16(u"open")).name(u"Next")
             .sz(u"lost").endMark().bytes,
         kept},
        {{"OddLengthHidesTheNul"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, 3, ListBytes::utf16(u"x\0")).endMark().bytes, kept},
        {{"MultiTextShorterThanItsTerminator"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ, 1, {0}).name(u"Next").sz(u"lost").endMark()
             .bytes,
         kept},
        {{"MultiTextWhoseSecondTextHasNoNul"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ, ListBytes::utf16(u"A\0BC")).endMark().bytes,
         kept},
        {{"NumberShorterThanAWord"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_DWORD, 2, {7, 0}).endMark().bytes, kept},
        // Added up in 32 bits, this length would wrap around: it would pass
        // the bounds check and bring the walk back into its own entry.
        {{"LengthThatWouldWrapThePosition"},
         after().name(u"Bad").entry(CLUSPROP_SYNTAX_LIST_VALUE_BINARY, 0xFFFFFFFC, {}).name(u"Ghost").sz(u"lost")
             .endMark().bytes,
         kept},
        {{"TrailingBytesShorterThanAWord"}, after().raw({3, 0, 4}).bytes, kept},
    };
}

class MalformedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MalformedListTest, EndsTheWalkAndKeepsWhatCameBefore)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(entriesOf(parsed(c.bytes)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PropertyLists, MalformedListTest, ::testing::ValuesIn(malformedLists()),
                         KOVTestCaseName());

TEST(PropertyListSizeTest, NothingBeyondTheGivenSizeIsRead)
{
    // The first value ends at 4 + 20 + 16 = 40 bytes, its end mark at 44, the second value at 84
    // and the whole list at 88.
    const std::vector<uint8_t> bytes = list(2).name(u"First").sz(u"one").endMark().name(u"Second").sz(u"two")
                                           .endMark().bytes;
    // A value counts once its entry is whole; its end mark may be cut off.
    const size_t firstValueEnd = list(1).name(u"First").sz(u"one").bytes.size();
    // The last word is the closing end mark, which the second value does not need in order to
    // count.
    const size_t secondValueEnd = bytes.size() - 4;
    // Every cut is tried, including the empty list and the full one. Sizes 0 to 39 give no entry,
    // 40 to 83 give one and 84 to 88 give two.
    for (DWORD size = 0; size <= bytes.size(); ++size) {
        const size_t expected = size >= secondValueEnd ? 2 : size >= firstValueEnd ? 1 : 0;
        EXPECT_EQ(entriesOf(parsed(bytes, size)).size(), expected) << "size " << size;
    }
}

TEST(PropertyListSizeTest, NullListAddsNothing)
{
    KOVMSCSPropertyMap map{{u"Old", u"value"}};
    // The size is deliberately not zero, so it is the null pointer alone that has to stop the
    // walk. The entry already in the map must survive.
    KOVMSCS<KOVMSCSCluster>::parsePropertyList(nullptr, 64, map);
    EXPECT_EQ(entriesOf(map), (Entries{{u"Old", u"value"}}));
}

TEST(PropertyListSizeTest, ListsAddToWhatTheMapHolds)
{
    // One name is in the list and one is not, which shows both halves of the rule: a value from
    // the list replaces the old one, and names the list lacks stay as they were. Reading common
    // and then private properties into one map relies on this.
    KOVMSCSPropertyMap map{{u"Keep", u"old"}, {u"Same", u"common"}};
    const std::vector<uint8_t> bytes = list(1).name(u"Same").sz(u"private").endMark().bytes;
    KOVMSCS<KOVMSCSCluster>::parsePropertyList(bytes.data(), static_cast<DWORD>(bytes.size()), map);
    EXPECT_EQ(entriesOf(map), (Entries{{u"Keep", u"old"}, {u"Same", u"private"}}));
}

}  // namespace
