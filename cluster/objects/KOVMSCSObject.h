#ifndef KOVMSCSOBJECT_H
#define KOVMSCSOBJECT_H

#include <unicode/unistr.h>

#include "KOVClusterExport.h"
#include "KOVMSCSBase.h"
#include "KOVResourceKey.h"
#include "windows.h"

class KOVMSCSFilter;

// Common base of the five cluster object wrappers: the resource key under
// which the object is published. The domain name is always the plug-in's.
class KOVCLUSTER_API KOVMSCSObject : public KOVMSCSBase {
public:
    KOVMSCSObject();
    // A name as cluster enumerations deliver it.
    explicit KOVMSCSObject(const WCHAR* name);
    explicit KOVMSCSObject(const icu::UnicodeString& name);
    KOVMSCSObject(const KOVMSCSObject& other);
    KOVMSCSObject& operator=(const KOVMSCSObject& other);
    ~KOVMSCSObject() override = 0;

    int toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter) override;

    virtual bool operator==(const KOVMSCSObject& other) const;
    virtual icu::UnicodeString toUnicodeString() const;
    virtual KOVResourceKey getResourceKey() const;
    virtual icu::UnicodeString getDomainName() const;
    virtual icu::UnicodeString getNodeName() const;
    virtual icu::UnicodeString getResourceName() const;
    virtual icu::UnicodeString getResourceClass() const;
    // May this object produce a resource that the filter selects?
    virtual bool preMatchFilter(const KOVFilterCriteriaList& filter) const = 0;
    // The key under which the object is an end of a relation.
    virtual KOVResourceKey getRelationKey() const = 0;

protected:
    // The key's class, name and node against the filter's criteria: exactly
    // for a relationship filter, else with wildcards, with the resource type
    // the object publishes against the type criterion.
    bool preMatchOwnKey(const KOVMSCSFilter& filter, const icu::UnicodeString& resourceType) const;

    KOVResourceKey resourceKey;

private:
    void initKOVMSCSObject(const icu::UnicodeString& name);
};

#endif
