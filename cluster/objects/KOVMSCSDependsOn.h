/*
 * Represents one dependency between two resources and offers static searches that fill a
 * relationship list with such pairs. The searches start from a given resource, in either
 * direction, or from filter criteria. They append to the caller's list and return a count.
 */
#ifndef KOVMSCSDEPENDSON_H
#define KOVMSCSDEPENDSON_H

#include "KOVClusterExport.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVMSCSRelationshipPair.h"
#include "KOVMSCSResource.h"

// A resource (first) that depends on another resource (second).
class KOVCLUSTER_API KOVMSCSDependsOn : public KOVMSCSRelationshipPair<KOVMSCSResource, KOVMSCSResource> {
public:
    KOVMSCSDependsOn();
    KOVMSCSDependsOn(const KOVMSCSResource& dependent, const KOVMSCSResource& antecedent);
    KOVMSCSDependsOn(const KOVMSCSDependsOn& other);
    KOVMSCSDependsOn& operator=(const KOVMSCSDependsOn& other);
    ~KOVMSCSDependsOn() override;

    // KOVMSCSBaseList::add stores what this returns, so it must copy the full derived type.
    KOVMSCSBase* clone() const override;
    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    // What the resource depends on. A resource that does not exist raises
    // KOVMSCSObjectNotFoundException.
    static int enumMSCSDependsOnFrom(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& dependent);
    // What depends on the resource.
    static int enumMSCSDependsOnTo(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& antecedent);
    // Static, so that its address can be passed along with the criteria as the test for a search.
    static bool isEligibleForFilter(const KOVFilterCriteriaList& filter);
    static int enumMatchingMSCSDependsOn(KOVMSCSRelationshipList& relationships, const KOVFilterCriteriaList& filter);

private:
    // enumType and givenIsDependent must describe the same direction. The method argument is the
    // public caller's name, used when reporting.
    static int addDependencies(KOVMSCSRelationshipList& relationships, const KOVMSCSResource& given,
                               DWORD enumType, bool givenIsDependent, const char* method);
};

#endif
