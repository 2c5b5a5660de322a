#ifndef KOV_PLATFORM_KERNEL_MODULENAME_H
#define KOV_PLATFORM_KERNEL_MODULENAME_H

#include <optional>
#include <string>

#include "windows.h"

// A Windows library name in its Linux form: "kovcluster" and "kovcluster.dll"
// become "libkovcluster.so"; a name with another extension stays as it is;
// back slashes become folder separators.
class ModuleName {
public:
    // Nothing for a name that is empty, ends in a separator or is not valid UTF-16.
    static std::optional<ModuleName> fromWindowsName(LPCWSTR name);
    // A Linux path (UTF-8) as the system hands it to Windows code; a byte
    // that is no UTF-8 becomes U+FFFD.
    static std::u16string toWindowsText(const std::string& path);

    bool hasFolder() const { return !folder_.empty(); }
    // The folder as given, with its trailing separator; empty for a bare name.
    const std::string& folder() const { return folder_; }
    // The Linux file name of the library.
    const std::string& fileName() const { return fileName_; }

private:
    ModuleName(std::string folder, std::string fileName);
    static std::string linuxFileName(const std::string& windowsFileName);

    std::string folder_;
    std::string fileName_;
};

#endif
