#ifndef KOVMSCSBASE_H
#define KOVMSCSBASE_H

#include "KOVClusterExport.h"
#include "KOVFilterCriteriaList.h"
#include "KOVRelationList.h"
#include "KOVResourceList.h"

// Root of every cluster object wrapper and every relationship between two of
// them, so that mixed collections of them live in one owning list and turn
// into model resources and relations with one call each.
class KOVCLUSTER_API KOVMSCSBase {
public:
    KOVMSCSBase() = default;
    KOVMSCSBase(const KOVMSCSBase&) {}
    KOVMSCSBase& operator=(const KOVMSCSBase&) { return *this; }
    virtual ~KOVMSCSBase() = default;

    // A heap copy that the caller owns.
    virtual KOVMSCSBase* clone() const = 0;
    // Appends the model resources this object stands for that pass the
    // filter; returns how many it appended.
    virtual int toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter) = 0;
    // Appends the model relations of this object that pass the filter.
    virtual int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) = 0;
};

#endif
