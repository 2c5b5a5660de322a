#ifndef KOVNATIVEPLUGIN_H
#define KOVNATIVEPLUGIN_H

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"
#include "KOVDomain.h"
#include "KOVFilterCriteriaList.h"
#include "KOVNativeLogger.h"
#include "KOVRelationList.h"
#include "KOVRequestList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"

// The interface that every native plug-in library implements and the bridge
// drives. Plug-in libraries are built separately and rely on the order and
// the signatures of the virtual operations: never reorder or change them.
// The plug-in object belongs to its library; the bridge never deletes it.
class KOVBRIDGE_API KOVNativePlugin {
protected:
    KOVNativePlugin();
    // Declared first: the destructor holds the first slots of the virtual table.
    virtual ~KOVNativePlugin() = 0;

public:
    virtual const KOVDomain initDomain() const = 0;
    virtual void termDomain() const = 0;
    virtual const KOVDomain getDomain() const = 0;
    virtual const KOVDomain checkHealth() const = 0;
    virtual const KOVResourceList enumResByKey(const KOVResourceKeyList& keys) const = 0;
    virtual const KOVRelationList enumRelByFilter(const KOVFilterCriteriaList& filter) const = 0;
    virtual void executeRequest(const KOVRequestList& requests) const = 0;
    virtual const KOVResourceList enumerateGroupMembers(const KOVResourceKeyList& groups) const = 0;
    virtual const KOVResourceList enumResByFilter(const KOVFilterCriteriaList& filter) const = 0;
    virtual const icu::UnicodeString getEventXML() const = 0;
    virtual void initEventPublisher() = 0;
    virtual void termEventPublisher() = 0;
    virtual const KOVResourceList createResources(const KOVResourceList& resources) const = 0;
    // The document of every resource that enumResByFilter yields for an empty
    // filter; the argument is not read.
    virtual const icu::UnicodeString subscribeResource(const icu::UnicodeString& subscription) const;
    // The document of an empty resource key list; the argument is not read.
    virtual const icu::UnicodeString unSubscribeResource(const icu::UnicodeString& subscription) const;

    // Carries out one request from Java: the request type selects the
    // operation, the document its input; the result is the operation's
    // document, or "" for operations without a result. The second text is not
    // read. An unknown type is a KOVNativeException KOVY0006E (return code
    // 4012); failures of the operations pass through unchanged. Exported for
    // the benchmark that times it beside the JNI path.
    icu::UnicodeString invoke(const icu::UnicodeString& requestType,
                                              const icu::UnicodeString& unread,
                                              const icu::UnicodeString& document);

protected:
    KOVNativeLogger& logger;
};

#endif
