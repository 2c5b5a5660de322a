#ifndef KOVMSCSBASELIST_H
#define KOVMSCSBASELIST_H

#include <cstddef>
#include <list>

#include "KOVClusterExport.h"
#include "KOVMSCSBase.h"

// An owning list of wrappers and relationships: every member is a clone made
// for the list, and the list deletes it. A copy of the list holds clones of
// the source's members.
class KOVCLUSTER_API KOVMSCSBaseList {
public:
    typedef std::list<KOVMSCSBase*>::const_iterator const_iterator;

    KOVMSCSBaseList();
    KOVMSCSBaseList(const KOVMSCSBaseList& other);
    KOVMSCSBaseList& operator=(const KOVMSCSBaseList& other);
    virtual ~KOVMSCSBaseList() = 0;

    // Appends a clone of the object; the object stays the caller's.
    void add(const KOVMSCSBase& object);
    void clear();

    const_iterator begin() const { return members.begin(); }
    const_iterator end() const { return members.end(); }
    std::size_t size() const { return members.size(); }

protected:
    std::list<KOVMSCSBase*> members;

private:
    void addAll(const KOVMSCSBaseList& other);
    void deleteMembers();
};

#endif
