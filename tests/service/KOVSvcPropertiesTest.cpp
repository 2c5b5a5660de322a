#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KOVSvcProperties.h"
#include "TemporaryStateFolder.h"

namespace {

// One line and what it splits into; key and value are compared only where isEntry is true.
struct LineCase {
    const char* line;
    bool isEntry;
    const char* key;
    const char* value;
};

class ParseLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLineTest, SplitsTheLine) {
    std::string key = "untouched";
    std::string value = "untouched";
    ASSERT_EQ(KOVSvcProperties::parseLine(GetParam().line, key, value), GetParam().isEntry);
    if (GetParam().isEntry) {
        EXPECT_EQ(key, GetParam().key);
        EXPECT_EQ(value, GetParam().value);
    }
}

// The first separator, = or :, splits the line, and later ones belong to the value: "a=b:c" gives
// "b:c". Blanks around key and value go, including a trailing carriage return, while inner ones
// stay. One quote at the start and one at the end of a value are removed independently of each
// other, so "a"b" becomes a"b and ends" becomes ends. Keys keep their quotes. A line without a
// separator is a key with an empty value, but an empty key makes no entry.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseLineTest,
    ::testing::Values(LineCase{"key=value", true, "key", "value"},
                      LineCase{"  a key \t:  a  value \r", true, "a key", "a  value"},
                      LineCase{"k=\"quoted\"", true, "k", "quoted"},
                      LineCase{"k=\"a\"b\"", true, "k", "a\"b"},
                      LineCase{"k=ends\"", true, "k", "ends"},
                      LineCase{"k=\"opens", true, "k", "opens"},
                      LineCase{"k=\"\"", true, "k", ""},
                      LineCase{"k=", true, "k", ""},
                      LineCase{"k:   ", true, "k", ""},
                      LineCase{"=value", false, "", ""},
                      LineCase{"   =value", false, "", ""},
                      LineCase{"   ", false, "", ""},
                      LineCase{" #not a comment", true, "#not a comment", ""},
                      LineCase{"no separator here ", true, "no separator here", ""},
                      LineCase{"a=b:c", true, "a", "b:c"},
                      LineCase{"a:b=c", true, "a", "b=c"},
                      LineCase{"\"key\"=v", true, "\"key\"", "v"},
                      LineCase{"path=C:\\Program Files\\kov", true, "path", "C:\\Program Files\\kov"}));

class PropertiesFileTest : public ::testing::Test {
protected:
    // Binary mode keeps the line ends exactly as the test wrote them.
    std::string write(const std::string& content) {
        const std::string path = folder.sandbox() + "/service.properties";
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    kovtest::TemporaryStateFolder folder;
};

TEST_F(PropertiesFileTest, ReadsEveryLineAndTheLastOneWins) {
    // Mixes both kinds of line end, a comment, an empty line, a repeated key and a last line
    // without a line end. "name" and "Name" are two keys, because case counts.
    const std::string path = write("# comment=skipped\r\n\r\nname=first\r\nname=second\nName=other case\nlast=no end");
    KOVSvcProperties properties(path);
    EXPECT_EQ(properties.getProperty("name"), "second");
    EXPECT_EQ(properties.getProperty("Name"), "other case");
    EXPECT_EQ(properties.getProperty("last"), "no end");
    EXPECT_EQ(properties.getProperty("# comment"), "");
    EXPECT_EQ(properties.getProperty("absent"), "");
    EXPECT_EQ(properties.getProperty(nullptr), "");
    EXPECT_EQ(properties.getFileName(), path);
    char* listing = properties.toString();
    // Sorted by character code, which puts the upper-case N before the lower-case letters. The
    // repeated key appears once, with its last value.
    EXPECT_STREQ(listing, "Name: other case\nlast: no end\nname: second\n");
    // toString hands over an array that the caller has to release with delete[].
    delete[] listing;
}

TEST_F(PropertiesFileTest, AValueLongerThanAnyBufferIsKept) {
    const std::string longValue(100000, 'v');
    KOVSvcProperties properties(write("long=" + longValue + "\n"));
    EXPECT_EQ(properties.getProperty("long"), longValue);
}

struct UnreadableCase {
    const char* name;
    const char* file;  // below the sandbox
    bool isFolder;
    const char* reason;
};

class UnreadableFileTest : public PropertiesFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

// No entries, as from an empty file, but an error line that names the file
// and the system's reason, for the operator who then sees the keys missing.
TEST_P(UnreadableFileTest, HasNoEntriesAndSaysWhy) {
    const std::string path = folder.sandbox() + GetParam().file;
    if (GetParam().isFolder) {
        std::filesystem::create_directories(path);
    }
    ::testing::internal::CaptureStderr();
    KOVSvcProperties properties(path);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string error = std::string("Unable to read the properties file ") + path + ": " + GetParam().reason;
    EXPECT_EQ(errors, "Error: service/common/KOVSvcProperties.cpp.KOVSvcProperties::load - " + error + "\n");
    EXPECT_EQ(properties.getLoadError(), error);
    EXPECT_EQ(properties.getProperty("service-name"), "");
    EXPECT_EQ(properties.getFileName(), path);
    char* listing = properties.toString();
    EXPECT_STREQ(listing, "");
    delete[] listing;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"Missing", "/missing.properties", false, "No such file or directory"},
                      UnreadableCase{"InAMissingFolder", "/no folder/s.properties", false, "No such file or directory"},
                      UnreadableCase{"AFolder", "/folder.properties", true, "Is a directory"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& tested) { return tested.param.name; });

TEST_F(PropertiesFileTest, AReadableFileHasNoLoadError) {
    ::testing::internal::CaptureStderr();
    KOVSvcProperties properties(write("k=v\n"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(properties.getLoadError(), "");
}

struct CodePageCase {
    const char* name;
    std::string content;
    const char* key;
    std::string value;
    const char* keyNotInCodePage;
};

// What a byte that is no UTF-8 becomes: U+FFFD, which the stand-ins' ANSI
// code page holds.
#define REPLACED "\xEF\xBF\xBD"

class CodePageTest : public PropertiesFileTest, public ::testing::WithParamInterface<CodePageCase> {};

// A file with a UTF-8 byte order mark is UTF-8 and converted to the ANSI code
// page (UTF-8 on the stand-ins); any other file is in the ANSI code page
// already and read as it is. A UTF-8 line that does not convert is named.
TEST_P(CodePageTest, ReadsTheValueInTheAnsiCodePage) {
    KOVSvcProperties properties(write(GetParam().content));
    EXPECT_EQ(properties.getProperty(GetParam().key), GetParam().value);
    EXPECT_EQ(properties.keyNotInCodePage(), GetParam().keyNotInCodePage);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CodePageTest,
    ::testing::Values(
        CodePageCase{"Utf8WithMark", "\xEF\xBB\xBFjava-home=C:\\kovsvc\\j\xC3\xA4v\xC3\xA4\n", "java-home",
                     "C:\\kovsvc\\j\xC3\xA4v\xC3\xA4", ""},
        CodePageCase{"AnsiBytesAsTheyAre", "java-home=C:\\j\xE4v\xE4\n", "java-home", "C:\\j\xE4v\xE4", ""},
        CodePageCase{"NoUtf8AfterTheMark", "\xEF\xBB\xBF" "a=ok\nroot=C:\\j\xE4v\xE4\nz=ok\n", "root",
                     "C:\\j" REPLACED "v" REPLACED, "root"},
        CodePageCase{"AKeyThatIsNoUtf8", "\xEF\xBB\xBFk\xE4y=v\n", "k" REPLACED "y", "v", "k" REPLACED "y"},
        CodePageCase{"TheLastLineWins", "\xEF\xBB\xBFroot=\xE4\nroot=fine\n", "root", "fine", ""},
        CodePageCase{"ALaterBadLineWinsToo", "\xEF\xBB\xBFroot=fine\nroot=\xE4\n", "root", REPLACED, "root"}),
    [](const ::testing::TestParamInfo<CodePageCase>& tested) { return tested.param.name; });

struct ByteOrderMarkCase {
    const char* name;
    std::string content;
    const char* serviceName;
    const char* errorText;
};

class ByteOrderMarkTest : public PropertiesFileTest, public ::testing::WithParamInterface<ByteOrderMarkCase> {};

// A UTF-8 mark is skipped; UTF-16 text is refused with an error line, never
// read as keys that hold NUL bytes.
TEST_P(ByteOrderMarkTest, ReadsTheFirstKeyOrRefusesTheFile) {
    const std::string path = write(GetParam().content);
    ::testing::internal::CaptureStderr();
    KOVSvcProperties properties(path);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(properties.getProperty("service-name"), GetParam().serviceName);
    EXPECT_EQ(properties.getFileName(), path);
    if (*GetParam().errorText == '\0') {
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_NE(errors.find(GetParam().errorText), std::string::npos) << errors;
        EXPECT_NE(errors.find(path), std::string::npos) << errors;
        char* listing = properties.toString();
        EXPECT_STREQ(listing, "");
        delete[] listing;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ByteOrderMarkTest,
    ::testing::Values(
        ByteOrderMarkCase{"Utf8", "\xEF\xBB\xBFservice-name=svc\r\nk=v\r\n", "svc", ""},
        ByteOrderMarkCase{"Utf8MarkOnly", "\xEF\xBB\xBF", "", ""},
        ByteOrderMarkCase{"NoMarkShortFile", "s", "", ""},
        ByteOrderMarkCase{"Utf16LittleEndian", std::string("\xFF\xFEs\0=\0x\0\n\0", 10), "",
                          "UTF-16 byte order mark"},
        ByteOrderMarkCase{"Utf16BigEndian", std::string("\xFE\xFF\0s\0=\0x\0\n", 10), "",
                          "UTF-16 byte order mark"}),
    [](const ::testing::TestParamInfo<ByteOrderMarkCase>& tested) { return tested.param.name; });

TEST(EqualsIgnoreCaseTest, ComparesWholeWordsWithoutCase) {
    EXPECT_TRUE(equalsIgnoreCase("-install", "-INSTALL"));
    // A trailing blank counts as a difference; nothing is trimmed.
    EXPECT_FALSE(equalsIgnoreCase("MANUAL ", "MANUAL"));
    EXPECT_FALSE(equalsIgnoreCase("MANUEL", "MANUAL"));
    EXPECT_TRUE(equalsIgnoreCase(nullptr, nullptr));
    // Null equals null but not the empty string, in either order.
    EXPECT_FALSE(equalsIgnoreCase(nullptr, ""));
    EXPECT_FALSE(equalsIgnoreCase("", nullptr));
}

}  // namespace
