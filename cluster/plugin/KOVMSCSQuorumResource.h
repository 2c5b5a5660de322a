#ifndef KOVMSCSQUORUMRESOURCE_H
#define KOVMSCSQUORUMRESOURCE_H

#include <unicode/unistr.h>

#include "KOVClusterExport.h"

// The cluster's quorum resource as the domain record reports it: its name,
// the node that owns it and whether it is online. The domain's state and
// location follow it.
class KOVCLUSTER_API KOVMSCSQuorumResource {
public:
    KOVMSCSQuorumResource() = default;
    KOVMSCSQuorumResource(const KOVMSCSQuorumResource& other) = default;
    KOVMSCSQuorumResource& operator=(const KOVMSCSQuorumResource& other);
    ~KOVMSCSQuorumResource() = default;

    icu::UnicodeString getResourceName() const;
    void setResourceName(const icu::UnicodeString& resourceName);
    icu::UnicodeString getNodeName() const;
    void setNodeName(const icu::UnicodeString& nodeName);
    // "Online" or "Offline"; "Unknown" before it is known.
    icu::UnicodeString getState() const;
    void setState(const icu::UnicodeString& state);

    icu::UnicodeString toString() const;

private:
    icu::UnicodeString resourceName;
    icu::UnicodeString nodeName;
    icu::UnicodeString state;
};

#endif
