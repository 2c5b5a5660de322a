#ifndef KOVMSCSNETINTERFACE_H
#define KOVMSCSNETINTERFACE_H

#include <list>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSObject.h"
#include "KOVMSCSObjectList.h"
#include "KOVRequest.h"
#include "KOVResourceKeyList.h"
#include "windows.h"
#include "clusapi.h"

// One network interface: the attachment of a node to a network, published
// as a fixed resource of class "MSCS.FixedResource.NetworkInterface" on its
// node. The node is read when the wrapper is made from a name. It keeps no
// handle and accepts no request.
class KOVCLUSTER_API KOVMSCSNetInterface : public KOVMSCSObject {
public:
    KOVMSCSNetInterface();
    // An interface that cannot be opened gets an empty node name.
    explicit KOVMSCSNetInterface(const WCHAR* name);
    explicit KOVMSCSNetInterface(const icu::UnicodeString& name);
    KOVMSCSNetInterface(const KOVMSCSNetInterface& other);
    KOVMSCSNetInterface& operator=(const KOVMSCSNetInterface& other);
    ~KOVMSCSNetInterface() override;

    KOVMSCSBase* clone() const override;
    // An interface that cannot be opened is still published, with state 0
    // and no properties.
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;
    // The one "HasMember" from the interface's network to the interface.
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;
    bool preMatchFilter(const KOVFilterCriteriaList& filter) const override;
    KOVResourceKey getRelationKey() const override;

    static bool isEligibleForKey(const KOVResourceKey& key);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetInterfaces(std::list<KOVMSCSNetInterface>& netInterfaces,
                                             const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetInterfaces(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetInterfaces(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys);
    static int enumAllMSCSNetInterfaces(KOVMSCSObjectList& objects);
    static int enumSupportedResourceClasses(std::list<icu::UnicodeString>& classes);
    // Refuses every request: KOVY0011E for a key of no interface, else KOVZ0010E.
    static void executeRequest(const KOVRequest& request);

private:
    void initKOVMSCSNetInterface();
};

#endif
