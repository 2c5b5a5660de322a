#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "windows.h"

namespace {

// Both folders come from macros that the build must define as string literals.
const std::string moduleDir = KOV_TEST_MODULE_DIR;
const std::string callerDir = KOV_TEST_CALLER_DIR;

// Widens byte by byte, which is right for ASCII only; the paths passed in must not contain other
// characters.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

template <typename Function>
Function entryPoint(HMODULE module, const char* name) {
    // FARPROC stands for any entry point; void (*)(void) is the one type that
    // converts to every other without a cast warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}

// Library handles that the test frees again, whatever its outcome.
class LoadLibraryTest : public ::testing::Test {
protected:
    // Frees once per recorded load. A library loaded several times gives the same handle each
    // time, and each load needs its own FreeLibrary.
    void TearDown() override {
        for (HMODULE module : loaded_) {
            EXPECT_TRUE(FreeLibrary(module));
        }
    }

    HMODULE load(const std::u16string& name) { return keep(LoadLibraryW(name.c_str())); }

    // Leaves out null, so that failed loads can pass through here and do not make TearDown free a
    // null handle.
    HMODULE keep(HMODULE module) {
        if (module != nullptr) {
            loaded_.push_back(module);
        }
        return module;
    }

    // Loads through kovtestcaller, which lies in a folder of its own.
    DWORD loadBesideCaller(const std::u16string& name, HMODULE* module) {
        HMODULE caller = load(wide(callerDir + "/kovtestcaller"));
        EXPECT_NE(caller, nullptr) << GetLastError();
        if (caller == nullptr) {
            return GetLastError();
        }
        // The entry point belongs to kovtestcaller, so the load is requested from that library's
        // folder and not from the test program's.
        auto loadFromCaller = entryPoint<DWORD (*)(LPCWSTR, HMODULE*)>(caller, "kovTestLoadBesideCaller");
        EXPECT_NE(loadFromCaller, nullptr);
        const DWORD error = loadFromCaller(name.c_str(), module);
        keep(*module);
        return error;
    }

private:
    std::vector<HMODULE> loaded_;
};

// A bare name may come without an extension, with .dll in either case, or as the Linux file name.
// All must give the handle of the first load, which shows that they reach the same file.
TEST_F(LoadLibraryTest, WindowsFormsOfABareNameFindTheSameLibraryOnTheLinkersPath) {
    HMODULE first = load(u"kovtestmodule");
    ASSERT_NE(first, nullptr) << GetLastError();
    auto answer = entryPoint<int (*)()>(first, "kovTestModuleAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    for (const char16_t* name : {u"kovtestmodule.dll", u"kovtestmodule.DLL", u"libkovtestmodule.so"}) {
        // Narrows the char16_t name for the trace, which works because these names are ASCII.
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        EXPECT_EQ(load(name), first) << GetLastError();
    }
}

// A path may leave out the lib prefix and the .so, may spell them out, or may use backslashes and
// .dll throughout.
TEST_F(LoadLibraryTest, NameWithAFolderIsLoadedFromThatFolder) {
    std::string backslashed = moduleDir + "/kovtestmodule.dll";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    for (const std::string& path : {moduleDir + "/kovtestmodule", moduleDir + "/libkovtestmodule.so", backslashed}) {
        SCOPED_TRACE(path);
        HMODULE module = load(wide(path));
        ASSERT_NE(module, nullptr) << GetLastError();
        EXPECT_NE(GetProcAddress(module, "kovTestModuleAnswer"), nullptr);
    }
}

// The neighbour lies beside kovtestcaller; the next test shows that the same name fails when the
// test program itself asks for it.
TEST_F(LoadLibraryTest, BareNameIsFoundInTheFolderOfTheCallingLibrary) {
    HMODULE neighbour = nullptr;
    ASSERT_EQ(loadBesideCaller(u"kovtestneighbour", &neighbour), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(neighbour, nullptr);
    auto name = entryPoint<const char* (*)()>(neighbour, "kovTestNeighbourName");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "neighbour");
}

// A load by the test program must find the neighbour neither in the folder of some other module
// nor in the current directory, even though dlopen users might expect the latter from Windows.
TEST_F(LoadLibraryTest, BareNameIsNotSearchedBesideOtherModulesNorInTheCurrentDirectory) {
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(load(u"kovtestneighbour"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // The current directory belongs to the whole process, so it is put back before the
    // expectations are checked.
    ASSERT_EQ(chdir(callerDir.c_str()), 0);
    SetLastError(ERROR_SUCCESS);
    HMODULE fromCurrentDirectory = load(u"kovtestneighbour");
    // Saved at once, since returning to the previous directory could change the code.
    const DWORD error = GetLastError();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(fromCurrentDirectory, nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// One load that must fail, and the Windows code it must leave.
struct LoadFailureCase {
    const char* name;
    std::u16string moduleName;
    // True to request the load from inside kovtestcaller, false to request it from the test
    // program.
    bool besideCaller;
    DWORD error;
};

// The codes separate three causes: a file or one of its dependencies is missing, a symbol needed
// by the library is missing, or the file is no library at all.
TEST_F(LoadLibraryTest, FailuresSetTheWindowsCode) {
    // 0xd800 is the first half of a surrogate pair and u'v' is no second half, so the name cannot
    // be converted to UTF-8.
    const char16_t loneSurrogate[] = {u'k', 0xd800, u'v', 0};
    const LoadFailureCase cases[] = {
        {"missing bare name", u"kovtestnosuchmodule", false, ERROR_MOD_NOT_FOUND},
        {"missing bare name with .dll", u"kovtestnosuchmodule.dll", false, ERROR_MOD_NOT_FOUND},
        {"missing path", wide(moduleDir + "/kovtestnosuchmodule"), false, ERROR_MOD_NOT_FOUND},
        {"missing folder", u"/kov-no-such-folder/kovtestmodule", false, ERROR_MOD_NOT_FOUND},
        {"empty name", u"", false, ERROR_MOD_NOT_FOUND},
        {"folder without a file", wide(moduleDir + "/"), false, ERROR_MOD_NOT_FOUND},
        {"name that is not UTF-16", loneSurrogate, false, ERROR_MOD_NOT_FOUND},
        {"dependency missing", wide(callerDir + "/kovtestdependent"), false, ERROR_MOD_NOT_FOUND},
        {"import missing", wide(callerDir + "/kovtestmissingimport"), false, ERROR_PROC_NOT_FOUND},
        {"not a library, by path", wide(callerDir + "/kovtestnotalib"), false, ERROR_BAD_EXE_FORMAT},
        // Found beside the caller, it is not passed over for a search elsewhere.
        {"not a library, beside the caller", u"kovtestnotalib", true, ERROR_BAD_EXE_FORMAT},
        {"missing beside the caller and elsewhere", u"kovtestnosuchmodule", true, ERROR_MOD_NOT_FOUND},
    };
    for (const LoadFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(ERROR_SUCCESS);
        if (c.besideCaller) {
            HMODULE module = nullptr;
            // Here the error comes back as the return value, while the direct load below leaves it
            // in GetLastError.
            EXPECT_EQ(loadBesideCaller(c.moduleName, &module), c.error);
            EXPECT_EQ(module, nullptr);
        } else {
            EXPECT_EQ(load(c.moduleName), nullptr);
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
}

TEST_F(LoadLibraryTest, NullNameIsAnInvalidParameter) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// dlsym on a handle also searches the library's dependencies, so a match there must be rejected:
// LoadLibraryW is reachable from kovtestcaller but is not its own export.
TEST_F(LoadLibraryTest, GetProcAddressFindsOnlyTheModulesOwnEntryPoints) {
    // kovtestcaller needs winkernel, whose exports the linker would also find.
    HMODULE module = load(wide(callerDir + "/kovtestcaller"));
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_NE(GetProcAddress(module, "kovTestLoadBesideCaller"), nullptr);
    // Windows lets a small number take the place of the name pointer to ask for an ordinal.
    // Ordinal 1 must be refused without being read as an address, and ordinal 0 is the same value
    // as a null name.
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

// A null module must not be taken for the main program, which is what it can mean to dlopen and on
// Windows.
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
    // The unchanged-refcount flag means that found carries no reference of its own. It is
    // therefore not passed to keep; only the load above is freed.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(reinterpret_cast<uintptr_t>(answer)), &found));
    EXPECT_EQ(found, module);
    WCHAR name[PATH_MAX];
    // The answer is the length without the NUL.
    EXPECT_EQ(GetModuleFileNameW(found, name, PATH_MAX), path.size());
    EXPECT_EQ(std::u16string(name), wide(path));
    // Room for 5 characters: the first 4 of the path and the NUL. The answer is then 5, the size
    // of the buffer, and not the 4 characters copied.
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
    // Flags of 0 ask for a lookup by name, which is refused even for a name that LoadLibraryW
    // could resolve.
    EXPECT_FALSE(GetModuleHandleExW(0, u"kovtestmodule", &found)) << "names are not looked up";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A made-up handle must be recognised as such and not followed as a pointer.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(uintptr_t{0x10}), nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
