#ifndef KOVPLUGINLIBRARYPATH_H
#define KOVPLUGINLIBRARYPATH_H

#include <optional>
#include <string>

#include "KOVBridgeExport.h"

// Where a plug-in library named by the Java side's properties is loaded from.
// A bare name ("kovcluster") or an absolute path is left to the system. A
// relative path ("plugins\kovcluster") lies in the bridge's own folder, never
// in the current directory, and ".." cannot climb out of that folder: Windows
// would look for a relative path along its whole search path, the current
// directory among it.
class KOVBRIDGE_API KOVPluginLibraryPath {
public:
    // The name to load, or nothing for a relative path that leaves `folder`
    // (or when `folder` is unknown). `folder` ends in a separator.
    static std::optional<std::u16string> resolve(const std::u16string& name, const std::u16string& folder);
    // The folder of the bridge library itself, with its trailing separator;
    // empty when the system cannot tell.
    static std::u16string bridgeFolder();
};

#endif
