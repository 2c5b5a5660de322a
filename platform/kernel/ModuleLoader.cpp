#include "ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <locale.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

// The dynamic linker's messages are translated by the thread's locale; they
// are read untranslated to tell the kinds of failure apart.
class UntranslatedMessages {
public:
    UntranslatedMessages() : cLocale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (cLocale_ != static_cast<locale_t>(nullptr)) {
            previous_ = uselocale(cLocale_);
        }
    }
    ~UntranslatedMessages() {
        if (cLocale_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
            freelocale(cLocale_);
        }
    }
    UntranslatedMessages(const UntranslatedMessages&) = delete;
    UntranslatedMessages& operator=(const UntranslatedMessages&) = delete;

private:
    locale_t cLocale_;
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

// Windows reports a missing library or a missing library that it needs as not
// found, a missing import as a missing procedure, and anything else that is
// no library for this machine as a bad image.
DWORD windowsCodeOf(const char* message) {
    if (message == nullptr) {
        return ERROR_MOD_NOT_FOUND;
    }
    if (std::strstr(message, "No such file or directory") != nullptr) {
        return ERROR_MOD_NOT_FOUND;
    }
    if (std::strstr(message, "undefined symbol") != nullptr) {
        return ERROR_PROC_NOT_FOUND;
    }
    if (std::strstr(message, "Permission denied") != nullptr) {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_BAD_EXE_FORMAT;
}

bool isOrdinal(LPCSTR procedureName) { return reinterpret_cast<uintptr_t>(procedureName) <= 0xffff; }

struct link_map* linkMapOf(HMODULE module) {
    struct link_map* map = nullptr;
    return dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

// The linker's record of a module handle, or nullptr for a handle that is no
// loaded module: the linker itself would follow any pointer it is given. Its
// handles are its records, so a handle is looked for among them.
struct link_map* loadedLinkMap(HMODULE module) {
    void* program = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    struct link_map* map = program != nullptr ? linkMapOf(static_cast<HMODULE>(program)) : nullptr;
    if (program != nullptr) {
        dlclose(program);
    }
    while (map != nullptr && static_cast<void*>(map) != static_cast<void*>(module)) {
        map = map->l_next;
    }
    return map;
}

}  // namespace

HMODULE ModuleLoader::load(LPCWSTR name, const void* callerAddress) {
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::optional<ModuleName> moduleName = ModuleName::fromWindowsName(name);
    if (!moduleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (moduleName->hasFolder()) {
        return open(moduleName->folder() + moduleName->fileName());
    }
    return loadBareName(*moduleName, callerAddress);
}

HMODULE ModuleLoader::loadBareName(const ModuleName& name, const void* callerAddress) {
    const std::string callerFolder = folderOf(callerAddress);
    if (!callerFolder.empty()) {
        const std::string besideCaller = callerFolder + name.fileName();
        // The first library of that name wins, even when it cannot be loaded.
        if (access(besideCaller.c_str(), F_OK) == 0) {
            return open(besideCaller);
        }
    }
    // Without a separator the dynamic linker searches its own path, which
    // holds the current directory only when the environment puts it there.
    return open(name.fileName());
}

HMODULE ModuleLoader::open(const std::string& path) {
    UntranslatedMessages untranslated;
    dlerror();
    // dlmopen into the base namespace is dlopen, except that no sanitizer
    // wraps it: the linker then searches the run path of this library, not
    // that of the wrapper, whichever way the system is built.
    void* handle = dlmopen(LM_ID_BASE, path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        SetLastError(windowsCodeOf(dlerror()));
    }
    return static_cast<HMODULE>(handle);
}

std::string ModuleLoader::folderOf(const void* address) {
    const std::string path = pathOf(address);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ModuleLoader::pathOf(const void* address) {
    Dl_info info{};
    struct link_map* map = nullptr;
    if (address == nullptr || dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr) {
        return {};
    }
    // The program itself carries no name of its own in the linker's list.
    return map->l_name[0] == '\0' ? programPath() : std::string(map->l_name);
}

std::string ModuleLoader::pathOfModule(HMODULE module) {
    struct link_map* map = loadedLinkMap(module);
    if (map == nullptr) {
        return {};
    }
    return map->l_name[0] == '\0' ? programPath() : std::string(map->l_name);
}

std::string ModuleLoader::programPath() {
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    return length <= 0 ? std::string() : std::string(program, static_cast<std::size_t>(length));
}

BOOL ModuleLoader::moduleHandle(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module) {
    constexpr DWORD known = GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    const bool fromAddress = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0;
    if (module == nullptr || (flags & ~known) != 0 || (nameOrAddress != nullptr && !fromAddress)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    const std::string path = nameOrAddress == nullptr ? std::string() : pathOf(nameOrAddress);
    if (nameOrAddress != nullptr && path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    // The module is loaded already; this only takes a handle of it.
    void* handle = dlopen(nameOrAddress == nullptr || path == programPath() ? nullptr : path.c_str(),
                          RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) != 0) {
        dlclose(handle);
    }
    *module = static_cast<HMODULE>(handle);
    return TRUE;
}

DWORD ModuleLoader::fileName(HMODULE module, LPWSTR buffer, DWORD size) {
    const std::string path = module == nullptr ? programPath() : pathOfModule(module);
    if (path.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::u16string wide = ModuleName::toWindowsText(path);
    if (size == 0 || buffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const auto length = static_cast<DWORD>(wide.size());
    const DWORD copied = length < size ? length : size - 1;
    wide.copy(buffer, copied);
    buffer[copied] = u'\0';
    if (copied < length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return length;
}

BOOL ModuleLoader::free(HMODULE module) {
    if (module == nullptr || dlclose(module) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

FARPROC ModuleLoader::findProcedure(HMODULE module, LPCSTR procedureName) {
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The libraries of this system export by name only; no ordinal is known.
    if (isOrdinal(procedureName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    dlerror();
    void* address = dlsym(module, procedureName);
    if (address == nullptr || !belongsTo(address, module)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

bool ModuleLoader::belongsTo(const void* address, HMODULE module) {
    // dlsym also finds what the module's own dependencies export; Windows
    // finds only the module's own exports.
    Dl_info info{};
    struct link_map* owner = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) {
        return false;
    }
    return owner != nullptr && owner == linkMapOf(module);
}
