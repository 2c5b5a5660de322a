// The domain record of the cluster and the quorum resource it follows.
#include <list>
#include <string>

#include "KOVCalendar.h"
#include "KOVCapabilityXMLHandler.h"
#include "KOVMSCS.h"
#include "KOVMSCSCluster.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSErrors.h"
#include "KOVMSCSException.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSResource.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVNativeMessages.h"
#include "KOVPolicyInfo.h"
#include "KOVResourceClassFilterCapability.h"
#include "KOVStateConstants.h"
#include "KOVSuspendResourceCapability.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"
#include "windows.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSPluginN";

KOVNativeLogger& nativeLogger() { return KOVNativeLogger::getNativeLogger(); }

// A failed cluster call of the domain record: traced, then raised as KOVZ0003E.
// `function` names the call in the trace, `failedFunction` in the exception.
[[noreturn]] void failClusterCall(const char* methodName, int lineNumber, DWORD code, const char* function,
                                  const UnicodeString& failedFunction)
{
    const UnicodeString errorText = KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(code);
    nativeLogger().fine(CLASS_NAME, methodName, std::string(function) + "() failed.");
    nativeLogger().fine(CLASS_NAME, methodName, errorText);
    // The failed call can carry its argument, as in "OpenClusterResource(Q)", whereas the trace
    // names just the function. The message itself takes a single parameter, the system's error
    // text.
    throw KOVMSCSException(CLASS_NAME, methodName, __FILE__, lineNumber, code, failedFunction, errorText, 4012,
                           KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, u"KOVZ0003E",
                           std::list<UnicodeString>{errorText});
}

// Runs a text conversion of the domain record; a failure gets KOVY0008E,
// is traced with the step's own text and thrown on with its own type.
template <class Convert>
auto convertOrThrow(Convert convert, const char* methodName, const UnicodeString& failureTrace)
{
    try {
        return convert();
    } catch (KOVNativeException& e) {
        KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
        nativeLogger().fine(CLASS_NAME, methodName, failureTrace);
        nativeLogger().exception(CLASS_NAME, methodName, e);
        throw;
    }
}

// A text of the version record, never read beyond its array, whatever the cluster wrote.
template <std::size_t Units>
UnicodeString textOf(const WCHAR (&units)[Units])
{
    // Taking the array by reference keeps its size in the type; a plain pointer would lose the
    // bound. An array filled to its last unit without a NUL yields a length of exactly `Units`.
    std::size_t length = 0;
    while (length < Units && units[length] != u'\0') {
        ++length;
    }
    // The copy supplies the closing NUL that a completely filled array lacks and that the
    // conversion from c_str() relies on.
    const std::u16string text(fromWCHAR(units), length);
    return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(text.c_str());
}

// Decimal digits belong to ICU's invariant characters, so US_INV converts them without depending
// on the default code page; -1 means that the text ends at its NUL.
UnicodeString numberText(unsigned number) { return UnicodeString(std::to_string(number).c_str(), -1, US_INV); }

// "Version 5.2 (Build 3790 / Service Pack 2)"; without a service pack the build closes it.
UnicodeString automationVersion(const CLUSTERVERSIONINFO& version, const UnicodeString& servicePack)
{
    // The chain has to begin with a UnicodeString, because two plain literals cannot be joined
    // with +. The bracket opened here is closed in the return statement, after the optional
    // service pack.
    UnicodeString text = UnicodeString(u"Version ") + numberText(version.MajorVersion) + u"." +
                         numberText(version.MinorVersion) + u" (Build " + numberText(version.BuildNumber);
    if (!servicePack.isEmpty()) {
        text += UnicodeString(u" / ") + servicePack;
    }
    return text + u")";
}

// The cluster's common properties, then its private ones, in one map's order.
void addClusterProperties(HCLUSTER hCluster, KOVPropertyList& properties)
{
    KOVMSCSPropertyMap map;
    KOVMSCS<KOVMSCSCluster>::getMSCSCommonProperties(hCluster, map);
    KOVMSCS<KOVMSCSCluster>::getMSCSPrivateProperties(hCluster, map);
    KOVMSCS<KOVMSCSCluster>::toKOVPropertyList(map, properties);
}

// The resource classes that each kind serves, kind by kind.
std::list<UnicodeString> supportedResourceClasses()
{
    std::list<UnicodeString> classes;
    KOVMSCSGroup::enumSupportedResourceClasses(classes);
    KOVMSCSNetInterface::enumSupportedResourceClasses(classes);
    KOVMSCSNetwork::enumSupportedResourceClasses(classes);
    KOVMSCSNode::enumSupportedResourceClasses(classes);
    KOVMSCSResource::enumSupportedResourceClasses(classes);
    return classes;
}

// The capability document, quoted as the domain record carries it.
UnicodeString capabilityXML()
{
    // The handler is given only the addresses of `suspend` and `filter`, so both have to stay
    // alive until toXML() has run.
    const KOVSuspendResourceCapability suspend(u"no", std::list<UnicodeString>());
    const KOVResourceClassFilterCapability filter(supportedResourceClasses(), true);
    KOVCapabilityXMLHandler handler;
    handler.setSuspendResourceCapability(&suspend);
    handler.setResourceCapabilityFilter(&filter);
    handler.setSupportsRequests(false);
    return UnicodeString(u"'") + handler.toXML() + u"'";
}

// The record afresh, traced under the operation that asked for it.
KOVDomain tracedDomain(const KOVMSCSPlugin& plugin, const char* method)
{
    nativeLogger().entering(CLASS_NAME, method);
    KOVDomain domain = plugin.obtainKOVDomain();
    nativeLogger().exiting(CLASS_NAME, method);
    return domain;
}

} // namespace

// Describes the quorum resource by name, owning node and state, from which obtainKOVDomain() takes
// the domain's location and state. A failed cluster call throws, so the caller gets no half-filled
// description.
KOVMSCSQuorumResource KOVMSCSPlugin::getMSCSQuorumResourceInformation() const
{
    const char* const method = "getMSCSQuorumResourceInformation";
    logger.entering(CLASS_NAME, method);
    KOVMSCSQuorumResource quorum;
    // Only a starting value: both paths that return replace it with online or offline.
    quorum.setState(KOVStateConstants::DOMAIN_STATE_UNKNOWN);
    const UnicodeString name = getMSCSQuorumResourceName();
    quorum.setResourceName(name);
    if (name.isEmpty()) {
        logger.fine(CLASS_NAME, method, "No quorum resource defined.");
        // A cluster without a quorum resource counts as online, since there is no resource whose
        // state could say otherwise. The node name is left unset on this path.
        quorum.setState(KOVStateConstants::DOMAIN_STATE_ONLINE);
        logger.exiting(CLASS_NAME, method);
        return quorum;
    }
    const std::u16string wideName = convertOrThrow(
        [&name] { return KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(name); }, method,
        UnicodeString(u"Failed to convert: ") + name);
    // Closed however the reads below end.
    const KOVMSCSScopedHandle<HRESOURCE> resource(OpenClusterResource(getHCluster(), toWCHAR(wideName.c_str())),
                                                  CloseClusterResource);
    if (resource.get() == nullptr) {
        failClusterCall(method, __LINE__, GetLastError(), "OpenClusterResource",
                        UnicodeString(u"OpenClusterResource(") + name + u")");
    }
    quorum.setNodeName(KOVMSCS<KOVMSCSResource>::getOwningNodeName(resource.get()));
    // Online is the one state that counts as such: a resource that has failed, or is still pending
    // on its way up, is reported as offline.
    const bool online = KOVMSCS<KOVMSCSResource>::getState(resource.get()) == ClusterResourceOnline;
    quorum.setState(online ? KOVStateConstants::DOMAIN_STATE_ONLINE : KOVStateConstants::DOMAIN_STATE_OFFLINE);
    logger.exiting(CLASS_NAME, method);
    return quorum;
}

CLUSTERVERSIONINFO KOVMSCSPlugin::getMSCSClusterVersionInfo() const
{
    const char* const method = "getMSCSClusterVersionInfo";
    logger.entering(CLASS_NAME, method);
    CLUSTERVERSIONINFO version{};
    // The cluster API reads this size to tell which layout the caller uses, so it has to be set
    // before the call. The other fields start at zero.
    version.dwVersionInfoSize = sizeof(CLUSTERVERSIONINFO);
    DWORD nameLength = 0;
    // No buffer is passed for the name, as only the version is wanted; ERROR_MORE_DATA could refer
    // only to that name and is let through.
    const DWORD result = GetClusterInformation(getHCluster(), nullptr, &nameLength, &version);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
        failClusterCall(method, __LINE__, result, "GetClusterInformation", u"GetClusterInformation()");
    }
    logger.exiting(CLASS_NAME, method);
    return version;
}

// Builds the record from fresh cluster reads and keeps nothing between calls. The plug-in must
// have been started, as the reads go through getHCluster(). If one of them fails, the exception
// leaves the method and no partial record is returned.
KOVDomain KOVMSCSPlugin::obtainKOVDomain() const
{
    const char* const method = "obtainKOVDomain";
    logger.entering(CLASS_NAME, method);
    const KOVMSCSQuorumResource quorum = getMSCSQuorumResourceInformation();
    const CLUSTERVERSIONINFO version = getMSCSClusterVersionInfo();
    const UnicodeString failure(u"Failed to convert clusterVersionInfo.");
    const UnicodeString vendor = convertOrThrow([&version] { return textOf(version.szVendorId); }, method, failure);
    UnicodeString servicePack;
    // An empty service pack skips the conversion and stays an empty text, at which
    // automationVersion() drops the " / " part: 5, 2 and 3790 then give "Version 5.2 (Build
    // 3790)".
    if (version.szCSDVersion[0] != u'\0') {
        servicePack = convertOrThrow([&version] { return textOf(version.szCSDVersion); }, method, failure);
    }

    KOVDomain domain;
    domain.setDomainName(domainName);
    // The domain's state is simply that of the quorum resource; nothing else read here influences
    // it. If that resource is offline, the domain is reported as offline.
    domain.setDomainState(quorum.getState());
    domain.setDomainType(KOVStateConstants::DOMAIN_TYPE_FLA);
    domain.setAutomationProductName(vendor);
    domain.setAutomationVersion(automationVersion(version, servicePack));
    // The location is the node that owns the quorum resource at this moment, so it can differ from
    // one call to the next after a failover.
    domain.setAutomationLocation(quorum.getNodeName());
    KOVPolicyInfo policy;
    policy.setAutomationDomainName(domainName);
    policy.setPolicyActivationTime(KOVCalendar());
    domain.setPolicyInfo(policy);
    domain.setLogAttentionRequired(false);
    KOVPropertyList properties;
    // These two entries come from the plug-in's own data and are added ahead of the properties
    // that the cluster reports.
    properties.add(KOVProperty(u"ClusterName", clusterName));
    properties.add(KOVProperty(u"QuorumResourceName", quorum.getResourceName()));
    addClusterProperties(getHCluster(), properties);
    domain.setProperties(properties);
    domain.setAdapterCapabilityXML(capabilityXML());
    logger.exiting(CLASS_NAME, method);
    return domain;
}

// Opens nothing, despite its name: the connection must already stand from initMSCSPlugin(). The
// result is the same fresh record that getDomain() gives, and only the trace tells the operations
// apart.
const KOVDomain KOVMSCSPlugin::initDomain() const { return tracedDomain(*this, "initDomain"); }

// Only traces. The cluster connection and the event source stay as they are; termEventPublisher()
// is what ends the latter.
void KOVMSCSPlugin::termDomain() const
{
    logger.entering(CLASS_NAME, "termDomain");
    logger.exiting(CLASS_NAME, "termDomain");
}

const KOVDomain KOVMSCSPlugin::getDomain() const { return tracedDomain(*this, "getDomain"); }

// The check lies in reading the record: a cluster that cannot be read shows up as an exception,
// while an offline quorum resource comes back as a normal record with the offline state.
const KOVDomain KOVMSCSPlugin::checkHealth() const { return tracedDomain(*this, "checkHealth"); }
