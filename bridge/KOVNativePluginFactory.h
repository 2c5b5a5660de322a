#ifndef KOVNATIVEPLUGINFACTORY_H
#define KOVNATIVEPLUGINFACTORY_H

#include <atomic>

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"
#include "windows.h"

class KOVNativePlugin;
class KOVPropertyList;

// Loads the plug-in library that the Java side names and binds its two entry
// points, exported under these undecorated names:
//   extern "C" void initPlugin(KOVPropertyList* properties);
//     starts the plug-in; the list is the caller's, valid during the call;
//     failures are thrown as KOVNativeException (or a subclass);
//   extern "C" KOVNativePlugin* getPlugin();
//     the same plug-in object on every call, owned by the library.
// Nothing is ever unloaded; the factory lives until the process ends.
class KOVBRIDGE_API KOVNativePluginFactory {
public:
    using InitPluginFunction = void (*)(KOVPropertyList*);
    using GetPluginFunction = KOVNativePlugin* (*)();

    static KOVNativePluginFactory& getNativePluginFactory();

    // Loads the library and binds both entry points. A second call loads again
    // and rebinds; a failure part way leaves what was bound so far.
    static void initNativePluginFactory(const icu::UnicodeString& libraryName);

    void initPluginImplementation(KOVPropertyList* properties);
    // Never null: a missing entry point or a null plug-in object is a failure.
    KOVNativePlugin* getPluginImplementation();

    KOVNativePluginFactory(const KOVNativePluginFactory&) = delete;
    KOVNativePluginFactory& operator=(const KOVNativePluginFactory&) = delete;

private:
    KOVNativePluginFactory();
    // The one instance is never destroyed.
    ~KOVNativePluginFactory() = delete;

    void load(const icu::UnicodeString& libraryName);

    // Written by initNativePluginN and read by every native on its own Java
    // thread, the event thread among them: each is published with release
    // and read with acquire, so that a thread that sees an entry point also
    // sees the library that it belongs to loaded.
    std::atomic<HMODULE> hModule;
    std::atomic<InitPluginFunction> lpfnInitPlugin;
    std::atomic<GetPluginFunction> lpfnGetPlugin;
};

#endif
