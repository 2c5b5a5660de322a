/*
 * Holds the resource key under which a cluster object is published and tests it against filter
 * criteria. The default and both name constructors end in initKOVMSCSObject, which asks the
 * plug-in for the domain name, so the plug-in has to be available before a wrapper is made this
 * way; the copy constructor takes the key over as it is. A name that comes as WCHAR text passes
 * through convertedName first. The getters, the comparison and preMatchOwnKey read nothing but
 * this key, so derived classes steer them by what they set in it.
 */
#include "KOVMSCSObject.h"

#include "KOVMSCSErrors.h"
#include "KOVMSCSFilter.h"
#include "KOVMSCSPlugin.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;

namespace {

const char* const CLASS_NAME = "KOVMSCSObjectN";

UnicodeString convertedName(const WCHAR* name)
{
    try {
        return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(fromWCHAR(name));
    } catch (KOVNativeException& e) {
        // The exception is caught by non-const reference, so what is completed here travels on
        // with the plain rethrow below, which also keeps its type.
        KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
        KOVNativeLogger& logger = KOVNativeLogger::getNativeLogger();
        logger.fine(CLASS_NAME, "KOVMSCSObject", "Failed to convert resourceName.");
        logger.exception(CLASS_NAME, "KOVMSCSObject", e);
        throw;
    }
}

} // namespace

KOVMSCSObject::KOVMSCSObject() { initKOVMSCSObject(UnicodeString()); }

KOVMSCSObject::KOVMSCSObject(const WCHAR* name) { initKOVMSCSObject(convertedName(name)); }

KOVMSCSObject::KOVMSCSObject(const UnicodeString& name) { initKOVMSCSObject(name); }

KOVMSCSObject::KOVMSCSObject(const KOVMSCSObject& other) : KOVMSCSBase(other), resourceKey(other.resourceKey) {}

KOVMSCSObject& KOVMSCSObject::operator=(const KOVMSCSObject& other)
{
    if (this != &other) {
        resourceKey = other.resourceKey;
    }
    return *this;
}

// Declared pure in the header to keep the class abstract, yet every derived destructor calls it,
// so it needs this definition.
KOVMSCSObject::~KOVMSCSObject() = default;

void KOVMSCSObject::initKOVMSCSObject(const UnicodeString& name)
{
    resourceKey.setDomainName(KOVMSCSPlugin::getMSCSPlugin()->getDomainName());
    // An empty name leaves the key's resource name as the key's own constructor made it.
    if (!name.isEmpty()) {
        resourceKey.setResourceName(name);
    }
}

int KOVMSCSObject::toKOVRelationList(KOVRelationList&, const KOVFilterCriteriaList&) { return 0; }

// Compares keys alone: two wrappers of the same object are equal whatever handles or cached values
// they hold.
bool KOVMSCSObject::operator==(const KOVMSCSObject& other) const { return resourceKey == other.resourceKey; }

UnicodeString KOVMSCSObject::toUnicodeString() const { return resourceKey.toString(); }

KOVResourceKey KOVMSCSObject::getResourceKey() const { return resourceKey; }

UnicodeString KOVMSCSObject::getDomainName() const { return resourceKey.getDomainName(); }

UnicodeString KOVMSCSObject::getNodeName() const { return resourceKey.getNodeName(); }

UnicodeString KOVMSCSObject::getResourceName() const { return resourceKey.getResourceName(); }

UnicodeString KOVMSCSObject::getResourceClass() const { return resourceKey.getResourceClass(); }

bool KOVMSCSObject::preMatchOwnKey(const KOVMSCSFilter& filter, const UnicodeString& resourceType) const
{
    // A criterion that the filter does not specify passes. The resource type is not looked at for
    // a relationship filter.
    if (filter.relationshipFilterSpecified()) {
        return (!filter.fcResourceClassSpecified() ||
                filter.getFcResourceClass().matchMultipleValuesWithoutWildcard(getResourceClass())) &&
               (!filter.fcResourceNameSpecified() ||
                filter.getFcResourceName().matchMultipleValuesWithoutWildcard(getResourceName())) &&
               (!filter.fcResourceNodeSpecified() ||
                filter.getFcResourceNode().matchMultipleValuesWithoutWildcard(getNodeName()));
    }
    return (!filter.fcResourceClassSpecified() ||
            filter.getFcResourceClass().matchMultipleValuesWithWildcard(getResourceClass())) &&
           (!filter.fcResourceNameSpecified() ||
            filter.getFcResourceName().matchMultipleValuesWithWildcard(getResourceName())) &&
           (!filter.fcResourceNodeSpecified() ||
            filter.getFcResourceNode().matchMultipleValuesWithWildcard(getNodeName())) &&
           (!filter.fcResourceTypeSpecified() ||
            filter.getFcResourceType().matchMultipleValuesWithSimpleWildcard(resourceType));
}
