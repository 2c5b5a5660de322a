/*
 * Turns a list of relationships into relations by asking each member in turn. The base list does
 * the storing and copying, and the special members here just trace their calls.
 */
#include "KOVMSCSRelationshipList.h"

#include "KOVNativeLogger.h"

namespace {

const char* const CLASS_NAME = "KOVMSCSRelationshipListN";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSRelationshipList::KOVMSCSRelationshipList()
{
    logger().entering(CLASS_NAME, "KOVMSCSRelationshipList");
    logger().exiting(CLASS_NAME, "KOVMSCSRelationshipList");
}

KOVMSCSRelationshipList::KOVMSCSRelationshipList(const KOVMSCSRelationshipList& other) : KOVMSCSBaseList(other)
{
    logger().entering(CLASS_NAME, "KOVMSCSRelationshipList");
    logger().exiting(CLASS_NAME, "KOVMSCSRelationshipList");
}

KOVMSCSRelationshipList& KOVMSCSRelationshipList::operator=(const KOVMSCSRelationshipList& other)
{
    logger().entering(CLASS_NAME, "operator=");
    KOVMSCSBaseList::operator=(other);
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSRelationshipList::~KOVMSCSRelationshipList()
{
    logger().entering(CLASS_NAME, "~KOVMSCSRelationshipList");
    logger().exiting(CLASS_NAME, "~KOVMSCSRelationshipList");
}

int KOVMSCSRelationshipList::toKOVRelationList(KOVRelationList& relations, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVRelationList");
    int count = 0;
    // Each member tests its relation against the same filter, so the count covers the relations
    // added and not the list's length: three members with one rejected give 2. If a member throws,
    // the loop ends there and relations added earlier stay in the caller's list.
    for (KOVMSCSBase* member : members) {
        count += member->toKOVRelationList(relations, filter);
    }
    logger().exiting(CLASS_NAME, "toKOVRelationList");
    return count;
}
