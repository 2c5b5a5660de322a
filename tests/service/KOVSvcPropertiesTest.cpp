#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KOVSvcProperties.h"
#include "TemporaryStateFolder.h"

namespace {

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
    std::string write(const std::string& content) {
        const std::string path = folder.sandbox() + "/service.properties";
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    kovtest::TemporaryStateFolder folder;
};

TEST_F(PropertiesFileTest, ReadsEveryLineAndTheLastOneWins) {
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
    EXPECT_STREQ(listing, "Name: other case\nlast: no end\nname: second\n");
    delete[] listing;
}

TEST_F(PropertiesFileTest, AValueLongerThanAnyBufferIsKept) {
    const std::string longValue(100000, 'v');
    KOVSvcProperties properties(write("long=" + longValue + "\n"));
    EXPECT_EQ(properties.getProperty("long"), longValue);
}

TEST_F(PropertiesFileTest, AMissingFileHasNoEntries) {
    KOVSvcProperties properties(folder.sandbox() + "/missing.properties");
    EXPECT_EQ(properties.getProperty("service-name"), "");
    EXPECT_EQ(properties.getFileName(), folder.sandbox() + "/missing.properties");
}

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
    EXPECT_FALSE(equalsIgnoreCase("MANUAL ", "MANUAL"));
    EXPECT_FALSE(equalsIgnoreCase("MANUEL", "MANUAL"));
    EXPECT_TRUE(equalsIgnoreCase(nullptr, nullptr));
    EXPECT_FALSE(equalsIgnoreCase(nullptr, ""));
    EXPECT_FALSE(equalsIgnoreCase("", nullptr));
}

}  // namespace
