/*
 * Carries the quorum resource's name, owner node and state as plain texts that start empty and are
 * stored unchecked. The plug-in fills them one by one, and the domain record reads them back.
 */
#include "KOVMSCSQuorumResource.h"

using icu::UnicodeString;

KOVMSCSQuorumResource& KOVMSCSQuorumResource::operator=(const KOVMSCSQuorumResource& other)
{
    // Self-assignment is skipped. A new field must be added below by hand, whereas the defaulted
    // copy constructor picks it up itself.
    if (this != &other) {
        resourceName = other.resourceName;
        nodeName = other.nodeName;
        state = other.state;
    }
    return *this;
}

UnicodeString KOVMSCSQuorumResource::getResourceName() const { return resourceName; }

void KOVMSCSQuorumResource::setResourceName(const UnicodeString& name) { resourceName = name; }

UnicodeString KOVMSCSQuorumResource::getNodeName() const { return nodeName; }

void KOVMSCSQuorumResource::setNodeName(const UnicodeString& name) { nodeName = name; }

UnicodeString KOVMSCSQuorumResource::getState() const { return state; }

void KOVMSCSQuorumResource::setState(const UnicodeString& newState) { state = newState; }

UnicodeString KOVMSCSQuorumResource::toString() const
{
    return UnicodeString(u"resourceName=") + resourceName + u" / nodeName=" + nodeName + u" / state=" + state;
}
