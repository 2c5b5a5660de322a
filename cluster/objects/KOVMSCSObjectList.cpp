/*
 * Turns a mixed list of cluster objects into resources by asking each member in turn. Storage and
 * copying are left to the base list; the constructors, destructor and assignment here only add
 * tracing around it.
 */
#include "KOVMSCSObjectList.h"

#include "KOVNativeLogger.h"

namespace {

const char* const CLASS_NAME = "KOVMSCSObjectListN";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSObjectList::KOVMSCSObjectList()
{
    logger().entering(CLASS_NAME, "KOVMSCSObjectList");
    logger().exiting(CLASS_NAME, "KOVMSCSObjectList");
}

KOVMSCSObjectList::KOVMSCSObjectList(const KOVMSCSObjectList& other) : KOVMSCSBaseList(other)
{
    logger().entering(CLASS_NAME, "KOVMSCSObjectList");
    logger().exiting(CLASS_NAME, "KOVMSCSObjectList");
}

KOVMSCSObjectList& KOVMSCSObjectList::operator=(const KOVMSCSObjectList& other)
{
    logger().entering(CLASS_NAME, "operator=");
    KOVMSCSBaseList::operator=(other);
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

KOVMSCSObjectList::~KOVMSCSObjectList()
{
    logger().entering(CLASS_NAME, "~KOVMSCSObjectList");
    logger().exiting(CLASS_NAME, "~KOVMSCSObjectList");
}

int KOVMSCSObjectList::toKOVResourceList(KOVResourceList& resources, const KOVFilterCriteriaList& filter)
{
    logger().entering(CLASS_NAME, "toKOVResourceList");
    int count = 0;
    // The filter goes unchanged to each member, which decides for itself what to append. Members
    // that return 0, such as a vanished node, do not stop the loop: results of 1, 0 and 1 give 2.
    for (KOVMSCSBase* member : members) {
        count += member->toKOVResourceList(resources, filter);
    }
    logger().exiting(CLASS_NAME, "toKOVResourceList");
    return count;
}
