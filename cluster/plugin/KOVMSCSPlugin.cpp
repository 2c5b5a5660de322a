/*
 * Connects the process-wide plug-in object to the cluster and serves names and events from it.
 * Start-up runs from initPlugin() through initMSCSPlugin(), which picks out three properties, to
 * initKOVMSCSPlugin(), which opens the cluster, learns its reported name and reopens it by that
 * name. The handle in `hCluster` doubles as the started mark: while it is null, getHCluster()
 * throws. Texts are fetched in two calls, one for the size and one for the content, with
 * allocateText() and textOf() keeping to the buffer's limits. Event calls go to `eventSource` and
 * do not use the handle here.
 */
#include "KOVMSCSPlugin.h"

#include <algorithm>
#include <list>
#include <memory>
#include <new>
#include <utility>

#include "KOVMSCSErrors.h"
#include "KOVMSCSException.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVNativeMessages.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"
#include "windows.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSPluginN";

KOVNativeLogger& nativeLogger() { return KOVNativeLogger::getNativeLogger(); }

// Runs a text conversion; a failure gets the message of the calling step,
// is traced with the step's own text and thrown on with its own type.
template <class Convert>
auto convertOrThrow(Convert convert, const char* methodName, int rc, const char16_t* messageId,
                    const UnicodeString& failureTrace)
{
    try {
        return convert();
    } catch (KOVNativeException& e) {
        KOVMSCSErrors::completeConversionFailure(e, rc, messageId);
        nativeLogger().fine(CLASS_NAME, methodName, failureTrace);
        nativeLogger().exception(CLASS_NAME, methodName, e);
        // A bare throw passes on the caught object itself; `throw e` would copy it and cut a
        // derived exception down to KOVNativeException.
        throw;
    }
}

// A failed cluster call of the connection: traced, then raised as KOVZ0003E.
[[noreturn]] void failClusterCall(const char* methodName, int lineNumber, DWORD code, const char* function, int rc)
{
    nativeLogger().fine(CLASS_NAME, methodName, std::string(function) + "() failed.");
    nativeLogger().fine(CLASS_NAME, methodName, KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(code));
    // The caller's line number is handed on, so that the exception points at the failed cluster
    // call and not at this helper.
    KOVMSCSErrors::throwClusterFailure(CLASS_NAME, methodName, __FILE__, lineNumber, code, function, rc, false);
}

// Room for a text of `length` characters and its NUL, as the cluster reported it.
std::unique_ptr<WCHAR[]> allocateText(DWORD& length, const char* methodName, const char* allocationTrace,
                                      int rc)
{
    // Added in 64 bits so that the sum cannot wrap: a reported length of 4294967295 gives
    // 4294967296 units, which fails the range check and is raised as out of memory, where a 32-bit
    // sum would give 0. The nothrow form of new brings a real shortage to the same null test.
    const uint64_t units = static_cast<uint64_t>(length) + 1;
    std::unique_ptr<WCHAR[]> text(units <= UINT32_MAX ? new (std::nothrow) WCHAR[units]() : nullptr);
    if (!text) {
        const uint64_t bytes = units * sizeof(WCHAR);
        nativeLogger().fine(CLASS_NAME, methodName, allocationTrace);
        nativeLogger().fine(CLASS_NAME, methodName, std::to_string(bytes));
        KOVMSCSErrors::throwOutOfMemory(CLASS_NAME, methodName, __FILE__, __LINE__, bytes, rc);
    }
    // The caller's length now counts the NUL too, so it can go straight into the next cluster call
    // as the buffer size: a reported 9 becomes 10.
    length = static_cast<DWORD>(units);
    return text;
}

// The text that the cluster wrote: no more than the `returned` characters it
// reported, never beyond the room it was given.
std::u16string textOf(const WCHAR* text, DWORD capacity, DWORD returned)
{
    // With room for 10 and 9 reported, at most 9 characters are read; with 12 reported, at most
    // 10. An earlier NUL ends the text sooner.
    const DWORD bound = std::min(capacity, returned);
    DWORD length = 0;
    while (length < bound && text[length] != u'\0') {
        ++length;
    }
    return std::u16string(fromWCHAR(text), length);
}

} // namespace

// A null handle means not started. The slot's idle wait is the publisher's own poll time, so a
// poll without a source is paced by the same constant.
KOVMSCSPlugin::KOVMSCSPlugin()
    : hCluster(nullptr), eventSource(std::chrono::milliseconds(KOVMSCSEventPublisher::POLL_MILLISECONDS))
{
    nativeLogger().entering(CLASS_NAME, "KOVMSCSPlugin");
    nativeLogger().exiting(CLASS_NAME, "KOVMSCSPlugin");
}

// Never runs: the one object lives until the process ends.
KOVMSCSPlugin::~KOVMSCSPlugin() = default;

// Never destroyed, so that nothing of it runs at process exit: on Windows
// that is DLL_PROCESS_DETACH, under the loader lock, after the other threads
// have gone, where closing the cluster or waking a waiting poll can hang.
// The process's end closes the cluster connection.
KOVMSCSPlugin* KOVMSCSPlugin::getMSCSPlugin()
{
    // The language runs this initializer once, even when several threads make the first call
    // together. Only a pointer is static, so no destructor is registered for the exit.
    static KOVMSCSPlugin* const plugin = new KOVMSCSPlugin;
    return plugin;
}

void KOVMSCSPlugin::initKOVMSCSPlugin(std::u16string clusterNameToOpen, UnicodeString domainNameGiven,
                                      UnicodeString serviceNameGiven)
{
    const char* const method = "initKOVMSCSPlugin";
    nativeLogger().entering(CLASS_NAME, method);
    // Only a start that ran to its end leaves a handle here; the failure paths below leave null,
    // so a failed start can be repeated.
    if (hCluster != nullptr) {
        KOVMSCSErrors::throwNativeFailure(CLASS_NAME, method, __FILE__, __LINE__, u"NULL != this->hCluster", 4020,
                                          u"KOVY0001E");
    }
    // This first connection serves only to ask for the cluster's name, since the given name may be
    // empty.
    hCluster = openCluster(clusterNameToOpen.empty() ? nullptr : toWCHAR(clusterNameToOpen.c_str()));
    try {
        wsMSCSClusterName = getMSCSClusterName(hCluster);
        // The name is kept in two forms: the wide one for cluster calls, the UnicodeString for the
        // domain name and the domain record.
        clusterName = convertOrThrow(
            [this] { return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(wsMSCSClusterName.c_str()); },
            method, 4020, u"KOVY0001E", u"Failed to convert this->wsMSCSClusterName.");
    } catch (...) {
        // Not started: a later start may try again.
        CloseCluster(hCluster);
        hCluster = nullptr;
        throw;
    }
    CloseCluster(hCluster);
    // Cleared before the reopening: if openCluster() throws, the member must not keep the closed
    // handle, which getHCluster() would hand out and which would make a later start be refused.
    hCluster = nullptr;
    hCluster = openCluster(toWCHAR(wsMSCSClusterName.c_str()));

    // An empty domain name, or one that begins with "?", gives way to the cluster's name: for a
    // cluster CL1, both "" and "?abc" yield "CL1", while "Dom" stays "Dom".
    domainName = domainNameGiven.isEmpty() || domainNameGiven.startsWith(u"?") ? clusterName : domainNameGiven;
    serviceName = std::move(serviceNameGiven);
    nativeLogger().exiting(CLASS_NAME, method);
}

HCLUSTER KOVMSCSPlugin::openCluster(LPCWSTR lpszClusterName)
{
    const char* const method = "openCluster";
    nativeLogger().entering(CLASS_NAME, method);
    const HCLUSTER opened = OpenCluster(lpszClusterName);
    if (opened != nullptr) {
        nativeLogger().fine(CLASS_NAME, method, "OpenCluster() succeeded.");
        nativeLogger().exiting(CLASS_NAME, method);
        return opened;
    }
    // Read before the conversions and trace calls below, as any system call they make could
    // overwrite the thread's last error.
    const DWORD code = GetLastError();
    UnicodeString nameText(u"NULL");
    // The name is converted only for the trace and the exception. Should that fail, the name is
    // left blank, so that the caller still learns of the failed OpenCluster() and not of a
    // conversion problem. A null name shows as "NULL".
    if (lpszClusterName != nullptr) {
        try {
            nameText = KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(fromWCHAR(lpszClusterName));
        } catch (const KOVNativeException&) {
            nameText.remove();
        }
    }
    const UnicodeString errorText = KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(code);
    nativeLogger().fine(CLASS_NAME, method, UnicodeString(u"OpenCluster() failed for cluster ") + nameText);
    nativeLogger().fine(CLASS_NAME, method, errorText);
    throw KOVMSCSException(CLASS_NAME, method, __FILE__, __LINE__, code,
                           UnicodeString(u"OpenCluster(") + nameText + u")", errorText, 4020,
                           KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, u"KOVZ0001E",
                           std::list<UnicodeString>{nameText, errorText});
}

std::u16string KOVMSCSPlugin::getMSCSClusterName(HCLUSTER hClusterToAsk)
{
    const char* const method = "getMSCSClusterName";
    nativeLogger().entering(CLASS_NAME, method);
    DWORD length = 0;
    // Called without a buffer, just to learn the name's length; ERROR_MORE_DATA is therefore no
    // failure here.
    DWORD result = GetClusterInformation(hClusterToAsk, nullptr, &length, nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
        failClusterCall(method, __LINE__, result, "GetClusterInformation", 4020);
    }
    const std::unique_ptr<WCHAR[]> name = allocateText(length, method, "new WCHAR[++cchClusterName]", 4020);
    // Kept apart because the next call overwrites `length` with the number of characters it
    // returned, and textOf() needs both figures.
    const DWORD capacity = length;
    result = GetClusterInformation(hClusterToAsk, name.get(), &length, nullptr);
    // The buffer is sized by now, so ERROR_MORE_DATA counts as a failure too, for instance when
    // the name grew between the two calls.
    if (result != ERROR_SUCCESS) {
        failClusterCall(method, __LINE__, result, "GetClusterInformation", 4020);
    }
    nativeLogger().exiting(CLASS_NAME, method);
    return textOf(name.get(), capacity, length);
}

HCLUSTER KOVMSCSPlugin::getHCluster() const
{
    // Cluster operations should fetch the handle through this check, so that a call before the
    // start ends in KOVY0008E and does not reach the cluster with a null handle.
    if (hCluster == nullptr) {
        nativeLogger().fine(CLASS_NAME, "getHCluster", "NULL == hCluster");
        KOVMSCSErrors::throwNativeFailure(CLASS_NAME, "getHCluster", __FILE__, __LINE__, u"NULL == hCluster", 4020,
                                          u"KOVY0008E");
    }
    return hCluster;
}

UnicodeString KOVMSCSPlugin::getDomainName() const { return domainName; }

UnicodeString KOVMSCSPlugin::getServiceName() const { return serviceName; }

std::u16string KOVMSCSPlugin::getMSCSClusterName() const { return wsMSCSClusterName; }

UnicodeString KOVMSCSPlugin::getMSCSQuorumResourceName() const
{
    const char* const method = "getMSCSQuorumResourceName";
    nativeLogger().entering(CLASS_NAME, method);
    const HCLUSTER cluster = getHCluster();
    // These small buffers serve only the size query. What lands in them is not used, even when it
    // fits; the second call reads both texts again.
    WCHAR firstName[32];
    WCHAR firstDevice[32];
    DWORD nameLength = 32;
    DWORD deviceLength = 32;
    DWORD maxLogSize = 0;
    DWORD result =
        GetClusterQuorumResource(cluster, firstName, &nameLength, firstDevice, &deviceLength, &maxLogSize);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
        failClusterCall(method, __LINE__, result, "GetClusterQuorumResource", 4012);
    }
    // Each length grows by one for the NUL, so a name of 40 characters gets room for 41. The
    // device text is not returned, but the call fills it along with the name and so needs room for
    // it.
    const std::unique_ptr<WCHAR[]> name = allocateText(nameLength, method, "new WCHAR[++cchResourceName]", 4012);
    const std::unique_ptr<WCHAR[]> device = allocateText(deviceLength, method, "new WCHAR[++cchDeviceName]", 4012);
    const DWORD capacity = nameLength;
    result = GetClusterQuorumResource(cluster, name.get(), &nameLength, device.get(), &deviceLength, &maxLogSize);
    if (result != ERROR_SUCCESS) {
        failClusterCall(method, __LINE__, result, "GetClusterQuorumResource", 4012);
    }
    const std::u16string quorumResourceName = textOf(name.get(), capacity, nameLength);
    // An empty name passes through as empty text; getMSCSQuorumResourceInformation() takes that to
    // mean that there is no quorum resource.
    const UnicodeString text = convertOrThrow(
        [&quorumResourceName] {
            return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(quorumResourceName.c_str());
        },
        method, 4012, u"KOVY0008E", u"Failed to convert quorumResourceName.");
    nativeLogger().exiting(CLASS_NAME, method);
    return text;
}

const UnicodeString KOVMSCSPlugin::getEventXML() const { return eventSource.getEventXML(); }

void KOVMSCSPlugin::initEventPublisher()
{
    nativeLogger().entering(CLASS_NAME, "initEventPublisher");
    // The publisher is made inside replace(), after the old one has retired; building it
    // beforehand would have two sources open at once. An exception from its constructor reaches
    // the caller once the old source is back in place.
    eventSource.replace([] { return std::make_shared<KOVMSCSEventPublisher>(); });
    nativeLogger().exiting(CLASS_NAME, "initEventPublisher");
}

void KOVMSCSPlugin::termEventPublisher()
{
    nativeLogger().entering(CLASS_NAME, "termEventPublisher");
    eventSource.clear();
    nativeLogger().exiting(CLASS_NAME, "termEventPublisher");
}

void initMSCSPlugin(const KOVPropertyList& properties)
{
    const char* const method = "initMSCSPlugin";
    nativeLogger().entering(CLASS_NAME, method);
    // Properties that are absent leave these texts empty, which selects the local cluster and, for
    // the domain, the cluster's own name.
    UnicodeString clusterName;
    std::u16string wideClusterName;
    UnicodeString domainName;
    UnicodeString serviceName;
    // Keys are compared exactly, including case, and other keys are ignored. If a key occurs
    // twice, the later value wins.
    for (const KOVProperty& property : properties) {
        const UnicodeString key = property.getName();
        if (key == u"mscs-cluster-name") {
            clusterName = property.getValue();
            // Converted here, so that a name that cannot be converted ends the start before the
            // cluster is opened.
            wideClusterName = convertOrThrow(
                [&clusterName] { return KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(clusterName); },
                method, 4020, u"KOVY0001E", UnicodeString(u"Failed to convert: ") + clusterName);
        } else if (key == u"plugin-domain-name") {
            domainName = property.getValue();
        } else if (key == u"service-name") {
            serviceName = property.getValue();
        }
    }
    nativeLogger().finest(CLASS_NAME, method, UnicodeString(u"mscs-cluster-name=") + clusterName);
    nativeLogger().finest(CLASS_NAME, method, UnicodeString(u"plugin-domain-name=") + domainName);
    nativeLogger().finest(CLASS_NAME, method, UnicodeString(u"service-name=") + serviceName);
    KOVMSCSPlugin::getMSCSPlugin()->initKOVMSCSPlugin(wideClusterName, domainName, serviceName);
    nativeLogger().exiting(CLASS_NAME, method);
}

// The list must not be null, as it is dereferenced at once. It is only read, and exceptions from
// the start pass on to the caller.
extern "C" void initPlugin(KOVPropertyList* properties) { initMSCSPlugin(*properties); }

// Creates the object if need be but does not start it: until initPlugin() has succeeded,
// operations that need the cluster handle throw.
extern "C" KOVNativePlugin* getPlugin() { return KOVMSCSPlugin::getMSCSPlugin(); }
