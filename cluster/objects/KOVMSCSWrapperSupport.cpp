/*
 * Holds the steps of the object wrappers that need no template. In publishing they form a chain:
 * persistentStateOf supplies a number for mapStates, the States go into newResource, and
 * appendIfMatches adds the result and returns 0 or 1 for the caller's count. Failures are traced
 * and thrown under the class and method names the caller passes in, except that traceFailedClose
 * lets nothing escape. No state is kept between calls; what changes is the caller's own map and
 * list.
 */
#include "KOVMSCSWrapperSupport.h"

#include <utility>

#include <unicode/uchar.h>

#include "KOVCommonConstants.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSRequestReport.h"
#include "KOVMSCSStateMapper.h"
#include "KOVStateConstants.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;

namespace {

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

// These keys are built during static initialization, so code that runs from another file's static
// initializers must not rely on them.
const UnicodeString DESCRIPTION(u"Description");
const UnicodeString PERSISTENT_STATE(u"PersistentState");

} // namespace

std::u16string KOVMSCSWrapperSupport::toClusterName(const char* className, const char* method,
                                                    const UnicodeString& name)
{
    try {
        return KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(name);
    } catch (KOVNativeException& e) {
        // The exception is caught by non-const reference so that the message can be added to it in
        // place. The plain throw below then passes on that same object, with its own type, after
        // it has been traced in its completed form.
        KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
        logger().fine(className, method, UnicodeString(u"Failed to convert: ") + name);
        logger().exception(className, method, e);
        throw;
    }
}

KOVMSCSWrapperSupport::States KOVMSCSWrapperSupport::mapStates(uint32_t persistentState, uint32_t mscsState,
                                                               int kind)
{
    States states;
    // All four outputs have the same type, so the compiler would not notice two of them exchanged;
    // their order is desired, observed, operational, compound.
    KOVMSCSStateMapper::getKOVStates(persistentState, mscsState, kind, states.desired, states.observed,
                                     states.operational, states.compound);
    return states;
}

UnicodeString KOVMSCSWrapperSupport::takeDescription(KOVMSCSPropertyMap& map)
{
    const auto entry = map.find(DESCRIPTION);
    if (entry == map.end()) {
        return UnicodeString();
    }
    // The text is copied first because erasing the entry ends the life of the string it holds. A
    // second call on the same map returns an empty text.
    const UnicodeString description = entry->second;
    map.erase(entry);
    return description;
}

uint32_t KOVMSCSWrapperSupport::persistentStateOf(const KOVMSCSPropertyMap& map, const char* className,
                                                  const char* fileName, const char* method, const char* missingText)
{
    const auto entry = map.find(PERSISTENT_STATE);
    if (entry == map.end()) {
        // The caller's exit is traced here because the throw skips the caller's own exiting trace.
        // The read after this block relies on the failure call not returning, as the iterator
        // would be the end of the map. US_INV limits the missing text to ICU's invariant
        // characters, and -1 means that it ends at its null.
        logger().fine(className, method, missingText);
        logger().exiting(className, method);
        KOVMSCSErrors::throwNativeFailure(className, method, fileName, __LINE__,
                                          UnicodeString(missingText, -1, US_INV), 4012, u"KOVY0008E");
    }
    // A negative number wraps in the cast: -1 becomes 4294967295, which the state mapper treats as
    // persistent with the desired state "NoChange".
    return static_cast<uint32_t>(KOVUnicodeStringUtils::createLongFromUnicodeString(entry->second));
}

KOVResource KOVMSCSWrapperSupport::newResource(const KOVResourceKey& key, const States& states)
{
    KOVResource resource(key.getDomainName(), key.getNodeName(), key.getResourceName(), key.getResourceClass());
    resource.setObservedState(states.observed);
    resource.setDesiredDefaultState(states.desired);
    // The default and the current desired state start out equal; a caller whose view needs another
    // value must set it afterwards.
    resource.setDesiredState(states.desired);
    resource.setOperationalState(std::list<UnicodeString>{states.operational});
    resource.setCompoundState(states.compound);
    resource.setIncludedForAutomation(true);
    resource.setRequests(KOVRequestList());
    return resource;
}

int KOVMSCSWrapperSupport::appendIfMatches(KOVResourceList& resources, const KOVResource& resource,
                                           const KOVFilterCriteriaList& filter)
{
    if (!resource.matchFilter(filter)) {
        return 0;
    }
    resources.add(resource);
    return 1;
}

int KOVMSCSWrapperSupport::appendIfMatches(KOVResourceList& resources, KOVResource&& resource,
                                           const KOVFilterCriteriaList& filter)
{
    // The filter is tested before the move, so a resource that does not match is left intact.
    // After a match the caller must not rely on its contents.
    if (!resource.matchFilter(filter)) {
        return 0;
    }
    resources.push_back(std::move(resource));
    return 1;
}

void KOVMSCSWrapperSupport::refuseRequest(const char* className, const char* fileName, bool eligibleKey,
                                          const KOVRequest& request)
{
    const char* const method = "executeRequest";
    // The key is judged before the request name, so a request with a wrong key is reported for its
    // key even if its name is unsupported too.
    if (!eligibleKey) {
        KOVMSCSRequestReport(className, fileName, request).invalidKey(method);
    }
    logger().fine(className, method, UnicodeString(u"Request not supported: ") + request.getRequestName());
    logger().exiting(className, method);
    throw KOVNativeException(className, method, fileName, __LINE__, u"Unsupported request", 4012,
                             KOVMSCSErrors::MSCS_MESSAGE_PACKAGE, KOVMSCSErrors::MSCS_MESSAGE_CLASS, u"KOVZ0010E",
                             {request.getRequestName(), request.getUserID(), request.getComment()});
}

bool KOVMSCSWrapperSupport::isPluginDomain(const KOVResourceKey& key)
{
    // The comparison is exact, unlike sameName: a domain that differs only in case does not match.
    return key.getDomainName() == KOVMSCSPlugin::getMSCSPlugin()->getDomainName();
}

bool KOVMSCSWrapperSupport::sameName(const UnicodeString& name, const UnicodeString& other)
{
    // Default case folding does not depend on the locale: "Disk Q" equals "DISK q", but an
    // accented letter still differs from the plain one.
    return name.caseCompare(other, U_FOLD_CASE_DEFAULT) == 0;
}

bool KOVMSCSWrapperSupport::relationFilterSelects(const KOVMSCSFilter& filter,
                                                  std::initializer_list<UnicodeString> types)
{
    // Both checks come before the types because an absent type criterion holds for every type;
    // without them, a filter with no relation criteria would select relations. One matching type
    // is enough, and an empty list selects nothing. The direction is not tested here, so callers
    // have to ask directionHolds as well.
    if (filter.fcUnsupportedSpecified() || !filter.relationshipFilterSpecified()) {
        return false;
    }
    for (const UnicodeString& type : types) {
        if (relationTypeHolds(filter, type)) {
            return true;
        }
    }
    return false;
}

bool KOVMSCSWrapperSupport::relationTypeHolds(const KOVMSCSFilter& filter, const UnicodeString& type)
{
    return filter.getFcRelationType().matchMultipleValuesWithoutWildcard(type);
}

bool KOVMSCSWrapperSupport::directionHolds(const KOVMSCSFilter& filter, const UnicodeString& direction)
{
    return filter.getFcRelationDirection().matchMultipleValuesWithoutWildcard(direction);
}

void KOVMSCSWrapperSupport::reportNoMemoryForClone(const char* className, const char* fileName,
                                                   const char* allocationTrace, std::size_t size)
{
    // The size is that of the wrapper object itself, without memory its members hold elsewhere.
    // This function must end by throwing, since cloneOf would otherwise return its null pointer.
    logger().fine(className, "clone", allocationTrace);
    logger().fine(className, "clone", std::to_string(size));
    KOVMSCSErrors::throwOutOfMemory(className, "clone", fileName, __LINE__, size, 4012);
}

void KOVMSCSWrapperSupport::traceFailedClose(const char* className, const char* method,
                                             const KOVNativeException& e) noexcept
{
    // Tracing can itself throw, and an exception leaving a noexcept function ends the process, so
    // a failure to trace is dropped as well.
    try {
        logger().fine(className, method, "Failed to close the cluster handle.");
        logger().exception(className, method, e);
    } catch (...) {
    }
}
