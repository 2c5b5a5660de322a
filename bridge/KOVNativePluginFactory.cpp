#include "KOVNativePluginFactory.h"

#include <list>
#include <optional>

#include "KOVBridgeMessages.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVNativeMessages.h"
#include "KOVPluginLibraryPath.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVNativePluginFactoryN";

KOVNativeLogger& logger()
{
    return KOVNativeLogger::getNativeLogger();
}

// The line number comes from the caller, so the exception names the place of the failure. Callers
// go on to use a pointer they have just tested without an else branch, which holds only because
// this never returns.
[[noreturn]] void throwSetupFailure(const char* methodName, int lineNumber, const UnicodeString& trace,
                                    const char16_t* messageId, const std::list<UnicodeString>& fillIns)
{
    throw KOVNativeException(TRACE_CLASS, methodName, __FILE__, lineNumber, trace,
                             KOVBridgeMessages::RC_FAILED_SETUP, KOVBridgeMessages::PACKAGE,
                             KOVBridgeMessages::CATALOGUE, messageId, fillIns);
}

// A failure found by the factory itself: traced at the fine level, with the
// trace text as the one fill-in.
[[noreturn]] void throwUnbound(const char* methodName, int lineNumber, const char16_t* trace,
                               const char16_t* messageId)
{
    logger().fine(TRACE_CLASS, methodName, UnicodeString(trace));
    throwSetupFailure(methodName, lineNumber, trace, messageId, {trace});
}

// The last error is one value per thread that a later Windows call may replace, so this must run
// right after the failed call and before any logging.
UnicodeString lastErrorText()
{
    return KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(GetLastError());
}

// GetProcAddress hands out a generic function type; the cast through
// void (*)(void) says that the real type is known here.
template <typename Function>
Function entryPoint(HMODULE module, const char* name)
{
    // GetProcAddress gives null for a name that the module does not export, and both casts keep it
    // null, so callers can test the result.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}

[[noreturn]] void throwMissingEntryPoint(const UnicodeString& libraryName, const char* entryPoint)
{
    const char* const method = "initNativePluginFactory";
    const UnicodeString errorText = lastErrorText();
    const UnicodeString name(entryPoint, "");
    logger().fine(TRACE_CLASS, method, UnicodeString(u"Failed to obtain entry point: ") + name + u" " + errorText);
    throwSetupFailure(method, __LINE__, errorText, u"KOVY0009E", {name, libraryName, errorText});
}

// A relative path is loaded from the bridge's folder alone; one that would
// leave it fails as ERROR_BAD_PATHNAME without a load.
HMODULE loadLibrary(const std::u16string& name)
{
    const std::optional<std::u16string> path =
        KOVPluginLibraryPath::resolve(name, KOVPluginLibraryPath::bridgeFolder());
    if (!path) {
        // load asks for the last error whenever it gets null; without this line it would report
        // whatever an earlier Windows call left behind.
        SetLastError(ERROR_BAD_PATHNAME);
        return nullptr;
    }
    return LoadLibraryW(reinterpret_cast<LPCWSTR>(path->c_str()));
}

}  // namespace

// Never destroyed: its destructor would trace through the Java logger at
// process exit, which on Windows runs under the loader lock after the other
// threads have gone.
KOVNativePluginFactory& KOVNativePluginFactory::getNativePluginFactory()
{
    static KOVNativePluginFactory& factory = *new KOVNativePluginFactory;
    return factory;
}

KOVNativePluginFactory::KOVNativePluginFactory() : hModule(nullptr), lpfnInitPlugin(nullptr), lpfnGetPlugin(nullptr)
{
    logger().entering(TRACE_CLASS, "KOVNativePluginFactory");
    logger().exiting(TRACE_CLASS, "KOVNativePluginFactory");
}

void KOVNativePluginFactory::initNativePluginFactory(const UnicodeString& libraryName)
{
    getNativePluginFactory().load(libraryName);
}

void KOVNativePluginFactory::load(const UnicodeString& libraryName)
{
    const char* const method = "initNativePluginFactory";
    logger().entering(TRACE_CLASS, method);
    logger().finest(TRACE_CLASS, method, UnicodeString(u"LoadLibraryName: ") + libraryName);
    std::u16string wideName;
    try {
        wideName = KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(libraryName);
    } catch (KOVNativeException& e) {
        // Turns the conversion failure into a setup failure but keeps its trace text, which
        // becomes the fill-in. The exception is caught by non-const reference and rethrown with a
        // bare throw, so the caller gets this same object with the new values.
        e.setKOVMessageFillIns({e.getTrace()});
        e.setRC(KOVBridgeMessages::RC_FAILED_SETUP);
        e.setKOVMessagePackage(KOVBridgeMessages::PACKAGE);
        e.setKOVMessageClass(KOVBridgeMessages::CATALOGUE);
        e.setKOVMessageId(u"KOVY0001E");
        logger().fine(TRACE_CLASS, method, UnicodeString(u"Failed to convert: ") + libraryName);
        logger().exception(TRACE_CLASS, method, e);
        throw;
    }
    const HMODULE module = loadLibrary(wideName);
    hModule.store(module, std::memory_order_release);
    if (module == nullptr) {
        const UnicodeString errorText = lastErrorText();
        logger().fine(TRACE_CLASS, method, UnicodeString(u"Failed to load: ") + libraryName + u" " + errorText);
        throwSetupFailure(method, __LINE__, errorText, u"KOVY0004E", {libraryName, errorText});
    }
    const InitPluginFunction initPlugin = entryPoint<InitPluginFunction>(module, "initPlugin");
    lpfnInitPlugin.store(initPlugin, std::memory_order_release);
    // Tested before getPlugin is looked up, so a library that exports neither function is reported
    // as lacking initPlugin.
    if (initPlugin == nullptr) {
        throwMissingEntryPoint(libraryName, "initPlugin");
    }
    const GetPluginFunction getPlugin = entryPoint<GetPluginFunction>(module, "getPlugin");
    lpfnGetPlugin.store(getPlugin, std::memory_order_release);
    if (getPlugin == nullptr) {
        throwMissingEntryPoint(libraryName, "getPlugin");
    }
    logger().exiting(TRACE_CLASS, method);
}

void KOVNativePluginFactory::initPluginImplementation(KOVPropertyList* properties)
{
    const char* const method = "initPluginImplementation";
    logger().entering(TRACE_CLASS, method);
    // Read once into a local, so the test and the call use the same address even if another thread
    // loads a library in between.
    const InitPluginFunction initPlugin = lpfnInitPlugin.load(std::memory_order_acquire);
    if (initPlugin == nullptr) {
        throwUnbound(method, __LINE__, u"NULL == this->lpfnInitPlugin", u"KOVY0001E");
    }
    initPlugin(properties);
}

KOVNativePlugin* KOVNativePluginFactory::getPluginImplementation()
{
    const char* const method = "getPluginImplementation";
    const GetPluginFunction getPlugin = lpfnGetPlugin.load(std::memory_order_acquire);
    if (getPlugin == nullptr) {
        throwUnbound(method, __LINE__, u"NULL == this->lpfnGetPlugin", u"KOVY0008E");
    }
    // The library is asked on each call and the pointer is not kept, so a later load takes effect
    // with the next call.
    KOVNativePlugin* plugin = getPlugin();
    if (plugin == nullptr) {
        // Shares its message id with the unbound case above; only the trace text, which ends in
        // "()" here, tells the two apart.
        throwUnbound(method, __LINE__, u"NULL == this->lpfnGetPlugin()", u"KOVY0008E");
    }
    return plugin;
}
