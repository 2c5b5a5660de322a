/*
 * Tests the registry calls on HKEY_LOCAL_MACHINE, whose keys and values are kept in one file of
 * the state folder. The fixture creates and opens keys, remembers the handles and closes them
 * after the test, while tests that check handles themselves call the API directly. Values go in
 * through set and come back through query, which compares raw bytes and types, with no text
 * conversion in between. Later tests turn to the file itself: its permissions, foreign content, a
 * refused folder, and several threads and processes writing at once.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TemporaryStateFolder.h"
#include "windows.h"

namespace {

// Four levels deep, so creating it also makes Software, Microsoft and Windows, which tests rely on
// when they open or delete the parents.
constexpr const char* versionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

class RegistryTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so handles in opened_ are closed on that
    // path too. Results are ignored, as a test may have deleted the key behind a handle.
    void TearDown() override {
        for (HKEY key : opened_) {
            RegCloseKey(key);
        }
    }

    HKEY create(const char* subKey, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        const LSTATUS status =
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, access, nullptr, &key, disposition);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // void functions. After a failure the caller gets whatever the call left in key, normally
        // null.
        EXPECT_EQ(status, ERROR_SUCCESS) << subKey;
        return remember(key);
    }

    LSTATUS open(const char* subKey, HKEY& key, REGSAM access = KEY_QUERY_VALUE) {
        // Cleared first, so a failed open does not leave the caller with a handle from an earlier
        // call, and remember has nothing to keep.
        key = nullptr;
        const LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, access, &key);
        remember(key);
        return status;
    }

    void set(HKEY key, const char* name, DWORD type, const std::string& data) {
        // A failing ASSERT leaves only this function; the calling test runs on. The size is that
        // of the string, so a terminator is stored only when data contains one.
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    // The value's type and bytes, read with a buffer of exactly its size.
    LSTATUS query(HKEY key, const char* name, DWORD& type, std::string& data) {
        DWORD size = 0;
        // Asks for the size first by passing no buffer. An error such as ERROR_FILE_NOT_FOUND is
        // returned here, with data left as it was.
        const LSTATUS sized = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
        if (sized != ERROR_SUCCESS) {
            return sized;
        }
        data.assign(size, '\0');
        // For an empty value size is 0, and &data[0] is still a valid pointer that is not null, so
        // the call counts as a read and not as a size query.
        return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
    }

    kovtest::TemporaryStateFolder state;

private:
    // Takes ownership for TearDown and passes the key through. Null is skipped, so failed calls
    // can be handed in as well.
    HKEY remember(HKEY key) {
        if (key != nullptr) {
            opened_.push_back(key);
        }
        return key;
    }

    std::vector<HKEY> opened_;
};

TEST_F(RegistryTest, CreateMakesTheWholePathThenOpensWhatExists) {
    DWORD disposition = 0;
    create(versionKey, KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // Reusing the variable is sound because the two dispositions differ: a call that failed to
    // write it would leave REG_CREATED_NEW_KEY behind.
    create(versionKey, KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    create("Software\\Microsoft", KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY)) << "the keys on the path were made too";

    HKEY key = nullptr;
    EXPECT_EQ(open("software\\MICROSOFT\\windows\\currentversion", key), ERROR_SUCCESS) << "names ignore case";
    EXPECT_EQ(open("Software\\Missing", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, KeysOpenBelowAnOpenKeyAndKeepTheirOwnHandles) {
    HKEY software = create("Software");
    create(versionKey);
    HKEY below = nullptr;
    // Opened without the fixture's helpers, so TearDown does not know below and same; the test
    // closes both itself.
    ASSERT_EQ(RegOpenKeyExA(software, "Microsoft\\Windows", 0, KEY_READ, &below), ERROR_SUCCESS);
    HKEY same = nullptr;
    // A second handle to the same key. It outlives the first: after below is closed, closing same
    // still succeeds.
    ASSERT_EQ(RegOpenKeyExA(below, nullptr, 0, KEY_READ, &same), ERROR_SUCCESS) << "no subkey: the key itself";
    EXPECT_NE(same, below);
    EXPECT_EQ(RegCloseKey(below), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(below), ERROR_INVALID_HANDLE);
    HKEY orphan = nullptr;
    // CurrentVersion exists below that key, so the error can only come from the closed parent
    // handle.
    EXPECT_EQ(RegOpenKeyExA(below, "CurrentVersion", 0, KEY_READ, &orphan), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS) << "closing a root does nothing";
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x1234)), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, EveryTypeComesBackAsStoredWithoutAnAddedTerminator) {
    HKEY key = create(versionKey);
    // Stored and compared as the bytes in memory, so the check holds for either byte order.
    const DWORD number = 0x01020304;
    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    };
    // Data with a NUL inside or at its end is built with an explicit length, as the string would
    // otherwise stop at the first NUL. For the list that is 3 + 1 + 3 + 1 + 1 = 9 bytes: two
    // terminated words and the NUL that ends the list. Unterminated has no NUL and must not gain
    // one.
    const Case cases[] = {
        {"Text", REG_SZ, std::string("C:\\Program Files\0", 17)},
        {"Unterminated", REG_SZ, "abc"},
        {"Expandable", REG_EXPAND_SZ, std::string("%SystemRoot%\0", 13)},
        {"Number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)},
        {"List", REG_MULTI_SZ, std::string("one\0two\0\0", 9)},
        {"Bytes", REG_BINARY, std::string("\x00\xff\n\r", 4)},
        {"", REG_SZ, std::string("default\0", 8)},
        {"Empty", REG_BINARY, ""},
    };
    for (const Case& c : cases) {
        set(key, c.name, c.type, c.data);
    }
    // A second loop, so each value is read after all the others were written and must have
    // survived them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD type = REG_NONE;
        std::string data;
        ASSERT_EQ(query(key, c.name, type, data), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.data);
    }
    DWORD type = REG_NONE;
    std::string data;
    // Reads what the case with the empty name stored, so "" and null name the same value.
    EXPECT_EQ(query(key, nullptr, type, data), ERROR_SUCCESS) << "a null name is the default value";
    EXPECT_EQ(data, std::string("default\0", 8));
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndASetReplacesTheValue) {
    HKEY key = create(versionKey);
    set(key, "ProgramFilesDir", REG_SZ, "first");
    set(key, "PROGRAMFILESDIR", REG_EXPAND_SZ, "second");
    DWORD type = REG_NONE;
    std::string data;
    ASSERT_EQ(query(key, "programFilesDir", type, data), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(data, "second");
    // The trailing space makes it another name; names are not trimmed.
    EXPECT_EQ(query(key, "ProgramFilesDir ", type, data), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, QuerySizesFollowTheBufferProtocol) {
    HKEY key = create(versionKey);
    const std::string stored = "C:\\Programs";  // 11 bytes, no terminator
    set(key, "Dir", REG_SZ, stored);

    DWORD type = REG_NONE;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Dir", nullptr, &type, nullptr, &size), ERROR_SUCCESS) << "size only";
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(RegQueryValueExA(key, "Dir", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS) << "existence only";

    struct Case {
        DWORD room;
        LSTATUS expected;
    };
    // The value has 11 bytes. Room for 10 is one too few and room for 0 fails as well, because a
    // buffer is given; only a null buffer turns the call into a size query. With 11 it just fits,
    // and with 64 the size must come back as 11.
    for (const Case c : {Case{10, ERROR_MORE_DATA}, Case{0, ERROR_MORE_DATA}, Case{11, ERROR_SUCCESS},
                         Case{64, ERROR_SUCCESS}}) {
        SCOPED_TRACE(c.room);
        // The filler shows which bytes the call touched: after a success 11 stored bytes and 53
        // fillers make up the 64.
        std::string buffer(64, '#');
        size = c.room;
        type = REG_NONE;
        EXPECT_EQ(RegQueryValueExA(key, "Dir", nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &size),
                  c.expected);
        EXPECT_EQ(size, 11u) << "the size needed or stored";
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << "the type comes back either way";
        if (c.expected == ERROR_MORE_DATA) {
            EXPECT_EQ(buffer, std::string(64, '#')) << "nothing is read in part";
        } else {
            EXPECT_EQ(buffer, stored + std::string(53, '#')) << "exactly the stored bytes";
        }
    }
    BYTE buffer[16];
    DWORD reserved = 0;
    // A buffer without a size is refused, since the call could not know how much it may write.
    EXPECT_EQ(RegQueryValueExA(key, "Dir", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    size = sizeof buffer;
    // The reserved argument must be null; the address of a zero is refused too.
    EXPECT_EQ(RegQueryValueExA(key, "Dir", &reserved, nullptr, buffer, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AHandleGivesOnlyTheRightsItWasOpenedWith) {
    create(versionKey);
    HKEY reader = nullptr;
    ASSERT_EQ(open(versionKey, reader, KEY_QUERY_VALUE), ERROR_SUCCESS);
    const BYTE data[] = "x";
    EXPECT_EQ(RegSetValueExA(reader, "Dir", 0, REG_SZ, data, sizeof data), ERROR_ACCESS_DENIED);
    HKEY writer = nullptr;
    ASSERT_EQ(open(versionKey, writer, KEY_SET_VALUE), ERROR_SUCCESS);
    // The value has to exist before the query below, so that the query fails for the missing right
    // and not for a missing value.
    ASSERT_EQ(RegSetValueExA(writer, "Dir", 0, REG_SZ, data, sizeof data), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(writer, "Dir", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    // The reader sees what the writer stored, so the rights belong to the handle and not to the
    // key.
    EXPECT_EQ(RegQueryValueExA(reader, "Dir", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);

    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyExA(reader, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    // Null data with a size above zero has nothing to read from. The next call fails for its
    // reserved argument, which must be 0.
    EXPECT_EQ(RegSetValueExA(writer, "Dir", 0, REG_SZ, nullptr, 4), ERROR_NOACCESS);
    EXPECT_EQ(RegSetValueExA(writer, "Dir", 1, REG_SZ, data, sizeof data), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, DeleteRefusesAKeyWithSubkeysAndLeavesOpenHandlesStale) {
    create(versionKey);
    HKEY stale = nullptr;
    ASSERT_EQ(open(versionKey, stale, KEY_ALL_ACCESS), ERROR_SUCCESS);

    // Refused because CurrentVersion is still below it. Once that key is gone, the same call
    // succeeds, so the order of these deletes matters.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\microsoft\\Windows\\CurrentVersion"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, versionKey), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, nullptr), ERROR_INVALID_PARAMETER);

    HKEY key = nullptr;
    EXPECT_EQ(open(versionKey, key), ERROR_FILE_NOT_FOUND);
    const BYTE data[] = "x";
    DWORD size = 0;
    // A handle to a deleted key stays a known handle: it answers ERROR_KEY_DELETED, where a closed
    // one answers ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegSetValueExA(stale, "Dir", 0, REG_SZ, data, sizeof data), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExA(stale, "Dir", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyExA(stale, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(open("Software\\Microsoft", key), ERROR_SUCCESS) << "the keys above stay";
}

TEST_F(RegistryTest, KeyNamesThatTryToLeaveTheStoreAreRefusedOrStayNames) {
    struct Case {
        std::string subKey;
        LSTATUS expected;
    };
    // The backslash alone separates names. An empty name at the start or in the middle, "." and
    // ".." are bad paths, while one backslash at the end is accepted. A single name may have 255
    // characters, not 256. Slashes and colons are ordinary characters, so "../../outside" is one
    // key name.
    const Case cases[] = {
        {"\\Software", ERROR_BAD_PATHNAME},
        {"Software\\..\\..\\outside", ERROR_BAD_PATHNAME},
        {"..", ERROR_BAD_PATHNAME},
        {"Software\\.\\Kov", ERROR_BAD_PATHNAME},
        {"Software\\\\Kov", ERROR_BAD_PATHNAME},
        {std::string(256, 'k'), ERROR_INVALID_PARAMETER},
        {std::string(255, 'k'), ERROR_SUCCESS},
        {"Software\\", ERROR_SUCCESS},
        // Only names: a registry key is never a file.
        {"../../outside", ERROR_SUCCESS},
        {"/etc/passwd", ERROR_SUCCESS},
        {"C:\\Windows", ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subKey);
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, c.subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  c.expected);
        // Opening must give the same answer as creating. A refused name is therefore reported as
        // bad and not as missing.
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.subKey.c_str(), 0, KEY_READ, &key), c.expected);
        if (c.expected == ERROR_SUCCESS) {
            RegCloseKey(key);
        }
    }
    HKEY key = nullptr;
    ASSERT_EQ(open("../../outside", key), ERROR_SUCCESS);
    // Had the slashes been resolved as a path, a key called outside could have turned up here.
    EXPECT_EQ(open("outside", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(state.files(), (std::vector<std::string>{"state/registry", "state/registry.lock"}))
        << "the store is the only file written";
}

TEST_F(RegistryTest, TheStoreIsSharedThroughItsFileAndAForeignFileIsNoStore) {
    HKEY key = create(versionKey);
    set(key, "Dir", REG_SZ, "D:\\Apps");
    struct stat status {};
    ASSERT_EQ(stat(state.fileOf("registry").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next call.
    std::ofstream(state.fileOf("registry"), std::ios::trunc) << "not a registry\n";
    HKEY reopened = nullptr;
    EXPECT_EQ(open(versionKey, reopened), ERROR_BADDB);
    DWORD type = REG_NONE;
    std::string data;
    // The handle was opened while the store was good, yet the query fails, so values are read from
    // the file and not from a copy kept with the handle.
    EXPECT_EQ(query(key, "Dir", type, data), ERROR_BADDB);
    // Null data is allowed with size 0, so the arguments pass and the error comes from the store.
    EXPECT_EQ(RegSetValueExA(key, "Dir", 0, REG_SZ, nullptr, 0), ERROR_BADDB);
    EXPECT_EQ(kovtest::TemporaryStateFolder::contentOf(state.fileOf("registry")), "not a registry\n") << "a store that cannot be read is not overwritten";
}

TEST_F(RegistryTest, ARefusedStateFolderAnswersAccessDenied) {
    ASSERT_EQ(mkdir(state.path().c_str(), 0755), 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, versionKey, 0, KEY_READ, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, versionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    // No store and no lock file: the folder is refused before anything is made in it.
    EXPECT_TRUE(state.files().empty());
}

TEST_F(RegistryTest, ConcurrentWritersLoseNoKeyAndNoValue) {
    constexpr int writers = 6;
    constexpr int valuesEach = 15;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([w] {
            const std::string subKey = "Software\\Kov\\Writer" + std::to_string(w);
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr) != ERROR_SUCCESS) {
                // Ends the thread quietly; the missing key is then noticed when the main thread
                // opens it after the joins. The unchecked RegSetValueExA results below are covered
                // by the same later reads.
                return;
            }
            for (int v = 0; v < valuesEach; ++v) {
                const std::string name = "Value" + std::to_string(v);
                // Each value holds its own name as data, so a value that was swapped or
                // overwritten shows up as well as a lost one.
                RegSetValueExA(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(name.data()),
                               static_cast<DWORD>(name.size()));
            }
            RegCloseKey(key);
        });
    }
    // Other processes write the same store meanwhile.
    std::vector<std::thread> processes;
    for (int p = 0; p < 3; ++p) {
        processes.emplace_back([p] {
            // The backslashes are escaped twice, for C++ and for the shell that std::system
            // starts. The source's four become two in the command and one in the argument, as in
            // HKLM\Software\Kov\Process0.
            const std::string command = std::string(KOV_TEST_KOVREG) + " set HKLM\\\\Software\\\\Kov\\\\Process" +
                                        std::to_string(p) + " Dir REG_SZ D:\\\\Apps" + std::to_string(p);
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        });
    }
    // Everything is joined before the first ASSERT below, since returning with a joinable thread
    // would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::thread& process : processes) {
        process.join();
    }
    for (int w = 0; w < writers; ++w) {
        const std::string subKey = "Software\\Kov\\Writer" + std::to_string(w);
        HKEY key = nullptr;
        ASSERT_EQ(open(subKey.c_str(), key), ERROR_SUCCESS) << subKey;
        for (int v = 0; v < valuesEach; ++v) {
            const std::string name = "Value" + std::to_string(v);
            DWORD type = REG_NONE;
            std::string data;
            EXPECT_EQ(query(key, name.c_str(), type, data), ERROR_SUCCESS) << subKey << " " << name;
            EXPECT_EQ(data, name);
        }
    }
    for (int p = 0; p < 3; ++p) {
        const std::string subKey = "Software\\Kov\\Process" + std::to_string(p);
        HKEY key = nullptr;
        ASSERT_EQ(open(subKey.c_str(), key), ERROR_SUCCESS) << subKey;
        DWORD type = REG_NONE;
        std::string data;
        ASSERT_EQ(query(key, "Dir", type, data), ERROR_SUCCESS);
        EXPECT_EQ(data, "D:\\Apps" + std::to_string(p) + std::string(1, '\0')) << "kovreg stores the terminator";
    }
}

}  // namespace
