/*
 * Checks what the Java class WQD answers for the Program Files folder, depending on what the
 * registry holds. Each test writes values under the CurrentVersion key with the registry calls,
 * then calls getProgramFiles on one Java object through JNI and compares the returned string. A
 * missing key gives the bare default, a usable text comes back unchanged, and a value of the wrong
 * type, name or size gives an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "JvmTest.h"
#include "TemporaryStateFolder.h"
#include "windows.h"

namespace kovtest {
namespace {

constexpr const char* wqdClass = "com/norvak/kestrin/svc/dirhub/WQD";
constexpr const char* versionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

class WQDTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code would go on to use a JVM that may not have started.
        if (HasFatalFailure()) {
            return;
        }
        // Its class loads libWQD by name.
        wqd_ = newObject(wqdClass);
        // If the constructor or the loading of the library threw, the failure message carries the
        // Java exception that is still pending.
        ASSERT_NE(wqd_, nullptr) << takePendingException().value_or(PendingJavaException{}).describe();
    }

    // Creates the key if it is absent and writes exactly data.size() bytes, so a terminator is
    // stored only when data contains one. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void store(const char* name, DWORD type, const std::string& data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, versionKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    JavaText::Text programFiles() {
        return text(static_cast<jstring>(callObject(wqd_, "getProgramFiles", "()Ljava/lang/String;")));
    }

    TemporaryStateFolder state;
    jobject wqd_ = nullptr;
};

// Adds the NUL as a counted character, so it becomes part of the stored size: the 6 characters of
// C:\x86 are stored as 7 bytes.
std::string terminated(const std::string& text) { return text + std::string(1, '\0'); }

TEST_F(WQDTest, WithoutTheKeyTheFolderIsTheBareDefault) {
    EXPECT_EQ(programFiles(), u"Program Files");
}

// The value names differ in case on purpose, because the lookup must ignore it. A key that exists
// without a usable value gives an empty string, not the default.
TEST_F(WQDTest, TheValueComesBackAsStoredOrNotAtAll) {
    struct Case {
        const char* name;
        const char* valueName;
        DWORD type;
        std::string data;
        std::u16string expected;
    };
    // Sits at the edge of a 100 byte limit: 99 letters pass with or without a NUL, while 100
    // letters fail either way, since no room is left for a terminator.
    const std::string letters99(99, 'p');
    const Case cases[] = {
        {"as stored, drive and all", "ProgramFilesDir", REG_SZ, terminated("C:\\Program Files"),
         u"C:\\Program Files"},
        {"stored without a terminator", "programFilesDir", REG_SZ, "D:\\Apps", u"D:\\Apps"},
        {"expandable text is handed on as it is", "PROGRAMFILESDIR", REG_EXPAND_SZ, terminated("%SystemDrive%\\P"),
         u"%SystemDrive%\\P"},
        {"99 bytes without a terminator", "programFilesDir", REG_SZ, letters99, std::u16string(99, u'p')},
        {"99 characters and the terminator in 100 bytes", "programFilesDir", REG_SZ, terminated(letters99),
         std::u16string(99, u'p')},
        {"100 characters in 100 bytes", "programFilesDir", REG_SZ, letters99 + "p", u""},
        {"100 characters and the terminator", "programFilesDir", REG_SZ, terminated(letters99 + "p"), u""},
        {"non-ASCII folder", "programFilesDir", REG_SZ, terminated("E:\\Programme \xC3\xA4\xE6\x97\xA5\xF0\x9F\x93\x81"),
         u"E:\\Programme \u00E4\u65E5\U0001F4C1"},
        {"a number is no folder", "programFilesDir", REG_DWORD, std::string("\x01\x00\x00\x00", 4), u""},
        {"bytes are no folder", "programFilesDir", REG_BINARY, "C:\\Bytes", u""},
        {"a list is no folder", "programFilesDir", REG_MULTI_SZ, std::string("C:\\A\0C:\\B\0\0", 11), u""},
        {"another value only", "ProgramFilesDir (x86)", REG_SZ, terminated("C:\\x86"), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HKEY root = nullptr;
        // Removes what the case before stored. The result is not checked, since the first round
        // has no key to delete; the failed open on the next line proves the key is gone.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, versionKey);
        ASSERT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, versionKey, 0, KEY_READ, &root), ERROR_SUCCESS);
        store(c.valueName, c.type, c.data);
        EXPECT_EQ(programFiles(), c.expected);
        expectNoPendingException();
    }
}

TEST_F(WQDTest, EachCallReadsTheRegistryAfresh) {
    store("programFilesDir", REG_SZ, terminated("C:\\First"));
    EXPECT_EQ(programFiles(), u"C:\\First");
    // Overwrites the same value, so an answer remembered from the first call would show up as
    // C:\First.
    store("programFilesDir", REG_SZ, terminated("C:\\Second"));
    EXPECT_EQ(programFiles(), u"C:\\Second");
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, versionKey), ERROR_SUCCESS);
    EXPECT_EQ(programFiles(), u"Program Files");
}

}  // namespace
}  // namespace kovtest
