#ifndef KOVMSCSNETWORK_H
#define KOVMSCSNETWORK_H

#include <list>
#include <string>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSObject.h"
#include "KOVMSCSObjectList.h"
#include "KOVRequest.h"
#include "KOVResourceKeyList.h"
#include "windows.h"
#include "clusapi.h"

// One cluster network, published as one collection resource of class
// "MSCS.Network" whose members are its interfaces. It keeps no handle: each
// operation that needs one opens the network and closes it again. A network
// accepts no request.
class KOVCLUSTER_API KOVMSCSNetwork : public KOVMSCSObject {
public:
    KOVMSCSNetwork();
    explicit KOVMSCSNetwork(const WCHAR* name);
    explicit KOVMSCSNetwork(const icu::UnicodeString& name);
    KOVMSCSNetwork(const KOVMSCSNetwork& other);
    KOVMSCSNetwork& operator=(const KOVMSCSNetwork& other);
    ~KOVMSCSNetwork() override;

    KOVMSCSBase* clone() const override;
    // A network that cannot be opened is still published, with state 0 and
    // no properties.
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) override;
    bool preMatchFilter(const KOVFilterCriteriaList& filter) const override;
    KOVResourceKey getRelationKey() const override;

    static bool isEligibleForKey(const KOVResourceKey& key);
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetworks(std::list<KOVMSCSNetwork>& networks, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetworks(KOVMSCSObjectList& objects, const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSNetworks(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys);
    static int enumAllMSCSNetworks(KOVMSCSObjectList& objects);
    static int enumSupportedResourceClasses(std::list<icu::UnicodeString>& classes);
    // Refuses every request: KOVY0011E for a key of no network, else KOVZ0010E.
    static void executeRequest(const KOVRequest& request);

    // The names of the network's interfaces, in the cluster's order. A
    // network that vanished raises KOVMSCSObjectNotFoundException; one that
    // cannot be opened otherwise fails with KOVY0008E.
    std::list<std::u16string> enumGroupMembers() const;

private:
    void initKOVMSCSNetwork();
};

#endif
