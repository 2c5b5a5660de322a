#ifndef KOVMSCSOBJECTLIST_H
#define KOVMSCSOBJECTLIST_H

#include "KOVClusterExport.h"
#include "KOVFilterCriteriaList.h"
#include "KOVMSCSBaseList.h"
#include "KOVResourceList.h"

// The owning list of object wrappers that the plug-in's operations fill by
// key or by filter and then turn into model resources.
class KOVCLUSTER_API KOVMSCSObjectList : public KOVMSCSBaseList {
public:
    KOVMSCSObjectList();
    KOVMSCSObjectList(const KOVMSCSObjectList& other);
    KOVMSCSObjectList& operator=(const KOVMSCSObjectList& other);
    ~KOVMSCSObjectList() override;

    // Every member's resources in list order; returns their number. A member
    // that throws leaves the resources of the members before it in the list.
    int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter);
};

#endif
