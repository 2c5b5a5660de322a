#include "ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// PATH lists its folders as the system's own PATH does here.
const char PATH_LIST_SEPARATOR = ':';

std::string withSeparator(const std::string& folder) { return folder.back() == '/' ? folder : folder + '/'; }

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

HMODULE ModuleLoader::load(LPCWSTR name) {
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
    return loadBareName(*moduleName);
}

HMODULE ModuleLoader::loadBareName(const ModuleName& name) {
    if (HMODULE loaded = loadedModule(name.fileName())) {
        return loaded;
    }
    for (const std::string& folder : searchFolders()) {
        const std::string candidate = folder + name.fileName();
        // The first file of that name wins, even when it is no library.
        if (access(candidate.c_str(), F_OK) == 0) {
            return open(candidate);
        }
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

std::vector<std::string> ModuleLoader::searchFolders() {
    std::vector<std::string> folders;
    const std::string program = programPath();
    if (!program.empty()) {
        folders.push_back(folderOf(program));
    }
    const std::string current = currentFolder();
    if (!current.empty()) {
        folders.push_back(current);
    }
    const std::vector<std::string> path = pathFolders();
    folders.insert(folders.end(), path.begin(), path.end());
    return folders;
}

// PATH as the process sets it at the time of the load; an empty entry names
// no folder.
std::vector<std::string> ModuleLoader::pathFolders() {
    const DWORD previousError = GetLastError();
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    std::string path(size, '\0');
    const DWORD length = size == 0 ? 0 : GetEnvironmentVariableA("PATH", path.data(), size);
    SetLastError(previousError);
    path.resize(length < size ? length : 0);

    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(PATH_LIST_SEPARATOR, start), path.size());
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty()) {
            folders.push_back(withSeparator(folder));
        }
        start = end + 1;
    }
    return folders;
}

std::string ModuleLoader::currentFolder() {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof(folder)) == nullptr) {
        return {};
    }
    return withSeparator(folder);
}

HMODULE ModuleLoader::loadedModule(const std::string& fileName) {
    void* program = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    if (program == nullptr) {
        return nullptr;
    }
    std::string found;
    for (struct link_map* map = linkMapOf(static_cast<HMODULE>(program)); map != nullptr; map = map->l_next) {
        const std::string path(map->l_name);
        if (!path.empty() && path.substr(path.rfind('/') + 1) == fileName) {
            found = path;
            break;
        }
    }
    dlclose(program);
    return found.empty() ? nullptr : open(found);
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

std::string ModuleLoader::folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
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
