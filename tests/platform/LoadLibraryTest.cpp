/*
 * Loads small test libraries by bare name and by path, and checks which file is taken and which
 * Windows error code a failure leaves. The fixture remembers the current folder and PATH, then
 * points both away from the test tree, so a test finds a library by bare name only after it has
 * called searchIn. Handles loaded through the helpers go into one list, and TearDown frees them
 * before it restores the folder and PATH. That unloading matters between tests, because a module
 * still loaded answers to its bare name whatever the search order says. Later tests cover entry
 * point lookup and the way back from an address to its module and file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "windows.h"

namespace {

const std::string moduleDir = KOV_TEST_MODULE_DIR;
const std::string callerDir = KOV_TEST_CALLER_DIR;
const std::string hiddenDir = KOV_TEST_HIDDEN_DIR;
const std::string searchDir = KOV_TEST_SEARCH_DIR;

// Copies each char into one UTF-16 unit without decoding, so the text has to be ASCII.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A name that is not found gives a null Function, which has to be checked before the call. Nothing
// compares Function with the library's real signature, so the two must be kept alike by hand.
template <typename Function>
Function entryPoint(HMODULE module, const char* name) {
    // FARPROC stands for any entry point; void (*)(void) is the one type that
    // converts to every other without a cast warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}

// Library handles that the test frees again, whatever its outcome; the
// current folder and PATH as the test sets them, restored after it.
class LoadLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[PATH_MAX];
        ASSERT_NE(getcwd(folder, sizeof(folder)), nullptr);
        // Both old values are copied into strings before searchIn changes them; the pointer from
        // getenv may no longer hold once the environment is written.
        previousFolder_ = folder;
        const char* path = std::getenv("PATH");
        previousPath_ = path == nullptr ? std::string() : path;
        // Nothing of the test tree is found until a test says where.
        searchIn("/", "");
    }

    void TearDown() override {
        // The list holds a handle as often as it was loaded, and each load took a reference of its
        // own. Four loads of one module therefore need four calls of FreeLibrary.
        for (HMODULE module : loaded_) {
            EXPECT_TRUE(FreeLibrary(module));
        }
        EXPECT_EQ(chdir(previousFolder_.c_str()), 0);
        SetEnvironmentVariableA("PATH", previousPath_.c_str());
    }

    // The ASSERT macros return from this function only. A failure is recorded, but the calling
    // test still goes on.
    static void searchIn(const std::string& currentFolder, const std::string& path) {
        ASSERT_EQ(chdir(currentFolder.c_str()), 0) << currentFolder;
        ASSERT_TRUE(SetEnvironmentVariableA("PATH", path.c_str()));
    }

    HMODULE load(const std::u16string& name) { return keep(LoadLibraryW(name.c_str())); }

    // Passes the handle through, so it can wrap a load in place. Null is not recorded, which lets
    // the failure tests use load() without leaving TearDown anything to free for them.
    HMODULE keep(HMODULE module) {
        if (module != nullptr) {
            loaded_.push_back(module);
        }
        return module;
    }

    // Loads through kovtestcaller, which lies in a folder of its own.
    DWORD loadBesideCaller(const std::u16string& name, HMODULE* module) {
        // The second load has to be made by code inside another library; a call from the test
        // program could not show whether the caller's folder is searched.
        HMODULE caller = load(wide(callerDir + "/kovtestcaller"));
        EXPECT_NE(caller, nullptr) << GetLastError();
        if (caller == nullptr) {
            return GetLastError();
        }
        auto loadFromCaller = entryPoint<DWORD (*)(LPCWSTR, HMODULE*)>(caller, "kovTestLoadBesideCaller");
        EXPECT_NE(loadFromCaller, nullptr);
        const DWORD error = loadFromCaller(name.c_str(), module);
        // The inner load took a reference in the caller's name, so TearDown has to free it as
        // well. After a failed load this is null and is ignored.
        keep(*module);
        return error;
    }

    // Which copy of a library of the search tree a bare name loaded.
    std::string placeOf(const std::u16string& name) {
        HMODULE module = load(name);
        if (module == nullptr) {
            // A failure comes back as text, so a comparison that fails prints the error code in
            // the place of the folder.
            return "not loaded, error " + std::to_string(GetLastError());
        }
        auto place = entryPoint<const char* (*)()>(module, "kovTestPlace");
        return place == nullptr ? "no kovTestPlace" : place();
    }

private:
    std::vector<HMODULE> loaded_;
    std::string previousFolder_;
    std::string previousPath_;
};

TEST_F(LoadLibraryTest, WindowsFormsOfABareNameFindTheSameLibraryOnThePath) {
    searchIn("/", moduleDir);
    HMODULE first = load(u"kovtestmodule");
    ASSERT_NE(first, nullptr) << GetLastError();
    auto answer = entryPoint<int (*)()>(first, "kovTestModuleAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    // Equal handles show that each spelling led to the module already loaded and not to a second
    // copy.
    for (const char16_t* name : {u"kovtestmodule.dll", u"kovtestmodule.DLL", u"libkovtestmodule.so"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        EXPECT_EQ(load(name), first) << GetLastError();
    }
}

TEST_F(LoadLibraryTest, NameWithAFolderIsLoadedFromThatFolder) {
    std::string backslashed = moduleDir + "/kovtestmodule.dll";
    // Turns the slashes of the whole path, the leading one included, so no part of it is left in
    // the native form.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    for (const std::string& path : {moduleDir + "/kovtestmodule", moduleDir + "/libkovtestmodule.so", backslashed}) {
        SCOPED_TRACE(path);
        HMODULE module = load(wide(path));
        ASSERT_NE(module, nullptr) << GetLastError();
        EXPECT_NE(GetProcAddress(module, "kovTestModuleAnswer"), nullptr);
    }
    // PATH is empty here, so only the folder in the name can lead to the file.
    searchIn(moduleDir, "");
    EXPECT_NE(load(u"./kovtestmodule"), nullptr) << "a relative folder is the current folder's";
}

// Each name has copies further down the order: the test program's folder
// comes first, then the current folder, then PATH from its first folder on.
TEST_F(LoadLibraryTest, BareNameIsSearchedInTheProgramsFolderTheCurrentFolderThenPath) {
    // PATH splits into an empty entry, a folder that does not exist, path-b, another empty entry
    // and path-a with a slash at its end. The search has to get past the first two to reach
    // path-b, and has to stop there although path-a holds a kovtestthird too.
    searchIn(searchDir + "/current", ":/kov-no-such-folder:" + searchDir + "/path-b::" + searchDir + "/path-a/");
    const struct {
        const char16_t* name;
        const char* place;
    } cases[] = {
        {u"kovtestfirst", "program"},
        {u"kovtestsecond", "current"},
        {u"kovtestthird", "path-b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(placeOf(c.name), c.place);
    }
}

TEST_F(LoadLibraryTest, PathIsReadAtEachLoad) {
    searchIn("/", searchDir + "/path-a");
    EXPECT_EQ(placeOf(u"kovtestthird"), "path-a");
    searchIn("/", "");
    // Asks for another library than above: kovtestthird is still loaded and would answer to its
    // bare name even with PATH empty. 126 is ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(placeOf(u"kovtestsecond"), "not loaded, error 126");
}

TEST_F(LoadLibraryTest, BareNameIsNeverSearchedBesideTheCallingLibrary) {
    HMODULE neighbour = nullptr;
    // The failing half has to come first, because once the neighbour is loaded its bare name would
    // be found without a search.
    EXPECT_EQ(loadBesideCaller(u"kovtestneighbour", &neighbour), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(neighbour, nullptr);

    searchIn("/", callerDir);
    ASSERT_EQ(loadBesideCaller(u"kovtestneighbour", &neighbour), static_cast<DWORD>(ERROR_SUCCESS))
        << "found once its folder is on PATH";
    auto name = entryPoint<const char* (*)()>(neighbour, "kovTestNeighbourName");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "neighbour");
}

// A module that is loaded already answers to its bare name, wherever it lies.
TEST_F(LoadLibraryTest, BareNameOfALoadedModuleIsThatModule) {
    SetLastError(ERROR_SUCCESS);
    // This failure shows that hiddenDir is not searched, so the last load can succeed only because
    // the module is already there.
    EXPECT_EQ(load(u"kovtesthidden"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    HMODULE byPath = load(wide(hiddenDir + "/kovtesthidden"));
    ASSERT_NE(byPath, nullptr) << GetLastError();
    EXPECT_EQ(load(u"kovtesthidden.dll"), byPath);
}

// The current folder is "/" in every case and path becomes PATH. Cases whose moduleName holds a
// folder leave path empty, so a search cannot help them.
struct LoadFailureCase {
    const char* name;
    std::u16string moduleName;
    std::string path;
    DWORD error;
};

TEST_F(LoadLibraryTest, FailuresSetTheWindowsCode) {
    // 0xD800 opens a surrogate pair, but u'v' cannot close it. The array ends in 0 because the
    // string is built from a bare pointer.
    const char16_t loneSurrogate[] = {u'k', 0xd800, u'v', 0};
    // A file that is found can still fail in three ways: a library it needs is missing, which
    // counts as a module not found; a symbol it imports is missing, which is ERROR_PROC_NOT_FOUND;
    // or it is no library at all, which is ERROR_BAD_EXE_FORMAT.
    const LoadFailureCase cases[] = {
        {"missing bare name", u"kovtestnosuchmodule", moduleDir, ERROR_MOD_NOT_FOUND},
        {"missing bare name with .dll", u"kovtestnosuchmodule.dll", moduleDir, ERROR_MOD_NOT_FOUND},
        {"missing path", wide(moduleDir + "/kovtestnosuchmodule"), "", ERROR_MOD_NOT_FOUND},
        {"missing folder", u"/kov-no-such-folder/kovtestmodule", "", ERROR_MOD_NOT_FOUND},
        {"empty name", u"", moduleDir, ERROR_MOD_NOT_FOUND},
        {"folder without a file", wide(moduleDir + "/"), "", ERROR_MOD_NOT_FOUND},
        {"name that is not UTF-16", loneSurrogate, moduleDir, ERROR_MOD_NOT_FOUND},
        {"dependency missing", wide(callerDir + "/kovtestdependent"), "", ERROR_MOD_NOT_FOUND},
        {"import missing", wide(callerDir + "/kovtestmissingimport"), "", ERROR_PROC_NOT_FOUND},
        {"not a library, by path", wide(callerDir + "/kovtestnotalib"), "", ERROR_BAD_EXE_FORMAT},
        {"not a library, on PATH", u"kovtestnotalib", callerDir, ERROR_BAD_EXE_FORMAT},
        // The first file of the name is taken, not passed over for a library further on.
        {"not a library before a library on PATH", u"kovtestshadowed", searchDir + "/path-b:" + searchDir + "/path-a",
         ERROR_BAD_EXE_FORMAT},
    };
    for (const LoadFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        searchIn("/", c.path);
        // Cleared for each case, since most cases expect the same code and a leftover would pass
        // for a new one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(load(c.moduleName), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(LoadLibraryTest, NullNameIsAnInvalidParameter) {
    SetLastError(ERROR_SUCCESS);
    // Called directly because load() takes a string, which cannot stand for a null name.
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(LoadLibraryTest, GetProcAddressFindsOnlyTheModulesOwnEntryPoints) {
    // kovtestcaller needs winkernel, whose exports the linker would also find.
    HMODULE module = load(wide(callerDir + "/kovtestcaller"));
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_NE(GetProcAddress(module, "kovTestLoadBesideCaller"), nullptr);
    // GetProcAddress takes a very small pointer value as an ordinal, not as a string. The value 1
    // must therefore not be read as an address, and null is ordinal 0.
    struct {
        const char* what;
        LPCSTR name;
    } const missing[] = {
        {"unknown name", "kovTestNoSuchEntry"},
        {"name of a dependency's export", "LoadLibraryW"},
        {"ordinal", reinterpret_cast<LPCSTR>(uintptr_t{1})},
        {"ordinal zero", nullptr},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.what);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(module, c.name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
}

TEST_F(LoadLibraryTest, NullModuleIsAnInvalidHandle) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(nullptr, "kovTestModuleAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A module found from an address inside it names the file it was loaded
// from, under the buffer protocol: a short buffer gets the path cut, its
// NUL, the buffer's size as the answer and ERROR_INSUFFICIENT_BUFFER.
TEST_F(LoadLibraryTest, ModuleOfAnAddressNamesItsFile) {
    const std::string path = moduleDir + "/libkovtestmodule.so";
    HMODULE module = load(wide(path));
    ASSERT_NE(module, nullptr) << GetLastError();
    const auto answer = GetProcAddress(module, "kovTestModuleAnswer");
    HMODULE found = nullptr;
    // With the address flag the name argument is an address inside the module. The other flag
    // leaves the reference count alone, so found is not passed to keep(); freeing it would be one
    // release too many.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(reinterpret_cast<uintptr_t>(answer)), &found));
    EXPECT_EQ(found, module);
    WCHAR name[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameW(found, name, PATH_MAX), path.size());
    EXPECT_EQ(std::u16string(name), wide(path));
    // Room for four characters and the NUL.
    WCHAR cut[5];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileNameW(found, cut, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(cut), wide(path.substr(0, 4)));
}

TEST_F(LoadLibraryTest, ModuleHandleRequestsThatCannotBeAnswered) {
    HMODULE found = nullptr;
    int local = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&local), &found))
        << "a stack address lies in no module";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(GetModuleHandleExW(0, u"kovtestmodule", &found)) << "names are not looked up";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The handle is a made-up number that no load returned.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(uintptr_t{0x10}), nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
