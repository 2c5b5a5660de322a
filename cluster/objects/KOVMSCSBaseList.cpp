/*
 * Keeps a list of heap clones and deletes them when the list is cleared, assigned to or destroyed.
 * Copying and assigning go through addAll, which clones member by member with add, and every
 * removal goes through deleteMembers. The public methods trace their entry and, unless an
 * exception leaves them, their exit.
 */
#include "KOVMSCSBaseList.h"

#include "KOVNativeLogger.h"

namespace {

const char* const CLASS_NAME = "KOVMSCSBaseListN";

KOVNativeLogger& logger() { return KOVNativeLogger::getNativeLogger(); }

} // namespace

KOVMSCSBaseList::KOVMSCSBaseList()
{
    logger().entering(CLASS_NAME, "KOVMSCSBaseList");
    logger().exiting(CLASS_NAME, "KOVMSCSBaseList");
}

KOVMSCSBaseList::KOVMSCSBaseList(const KOVMSCSBaseList& other)
{
    logger().entering(CLASS_NAME, "KOVMSCSBaseList");
    try {
        addAll(other);
    } catch (...) {
        // The destructor does not run for a list that was never made.
        deleteMembers();
        throw;
    }
    logger().exiting(CLASS_NAME, "KOVMSCSBaseList");
}

KOVMSCSBaseList& KOVMSCSBaseList::operator=(const KOVMSCSBaseList& other)
{
    logger().entering(CLASS_NAME, "operator=");
    // Without this test a self-assignment would delete the very members it is about to clone.
    if (this != &other) {
        clear();
        addAll(other);
    }
    logger().exiting(CLASS_NAME, "operator=");
    return *this;
}

// Pure virtual in the class, yet it needs this body, because the destructor of every derived list
// calls it.
KOVMSCSBaseList::~KOVMSCSBaseList()
{
    logger().entering(CLASS_NAME, "~KOVMSCSBaseList");
    deleteMembers();
    logger().exiting(CLASS_NAME, "~KOVMSCSBaseList");
}

void KOVMSCSBaseList::add(const KOVMSCSBase& object)
{
    logger().entering(CLASS_NAME, "add");
    KOVMSCSBase* const copy = object.clone();
    try {
        members.push_back(copy);
    } catch (...) {
        // Until push_back succeeds no list owns the clone, so it has to be deleted here.
        delete copy;
        throw;
    }
    logger().exiting(CLASS_NAME, "add");
}

void KOVMSCSBaseList::clear()
{
    logger().entering(CLASS_NAME, "clear");
    deleteMembers();
    logger().exiting(CLASS_NAME, "clear");
}

void KOVMSCSBaseList::addAll(const KOVMSCSBaseList& other)
{
    for (const KOVMSCSBase* member : other.members) {
        // Null members are left out, so a copy can be shorter than its source.
        if (member != nullptr) {
            add(*member);
        }
    }
}

void KOVMSCSBaseList::deleteMembers()
{
    for (KOVMSCSBase* member : members) {
        delete member;
    }
    // Drops the pointers just deleted, so a later clear or the destructor does not delete them
    // again.
    members.clear();
}
