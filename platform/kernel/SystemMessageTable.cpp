#include "SystemMessageTable.h"

#include <algorithm>
#include <iterator>

#include "lmerr.h"

namespace {

// One row of the table. It must stay a plain aggregate of constant values, because the rows are
// built with braces and read during compilation.
struct SystemMessage {
    // The search key. No two rows may share an id, and the rows are ordered by its numeric value,
    // not by the name of the constant.
    DWORD id;
    // Points to a string literal, so it stays valid for the whole run of the program and must not
    // be freed or written to.
    const WCHAR* text;
};

// Kept in ascending order of id for the binary search below.
constexpr SystemMessage messages[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command.\r\n"},
    {ERROR_INVALID_DATA, u"The data is invalid.\r\n"},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid.\r\n"},
    {ERROR_BAD_EXE_FORMAT, u"%1 is not a valid Win32 application.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {WAIT_TIMEOUT, u"The wait operation timed out.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"No more data is available.\r\n"},
    {ERROR_MR_MID_NOT_FOUND,
     u"The system cannot find message text for message number 0x%1 in the message file for %2.\r\n"},
    {ERROR_IO_PENDING, u"Overlapped I/O operation is in progress.\r\n"},
    {ERROR_NO_UNICODE_TRANSLATION,
     u"No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {ERROR_LOGON_FAILURE, u"The user name or password is incorrect.\r\n"},
    {ERROR_PASSWORD_EXPIRED, u"The password for this account has expired.\r\n"},
    {ERROR_ACCOUNT_DISABLED, u"This user can't sign in because this account is currently disabled.\r\n"},
    {ERROR_LOGON_TYPE_NOT_GRANTED,
     u"Logon failure: the user has not been granted the requested logon type at this computer.\r\n"},
    {RPC_S_SERVER_UNAVAILABLE, u"The RPC server is unavailable.\r\n"},
    {ERROR_ACCOUNT_EXPIRED, u"The user's account has expired.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, u"The specified resource language ID cannot be found in the image file.\r\n"},
    {ERROR_PASSWORD_MUST_CHANGE, u"The user's password must be changed before signing in.\r\n"},
    {ERROR_ACCOUNT_LOCKED_OUT, u"The referenced account is currently locked out and may not be logged on to.\r\n"},
    {NERR_BadUsername, u"The specified username is invalid.\r\n"},
    {ERROR_DEPENDENT_RESOURCE_EXISTS,
     u"The cluster resource cannot be moved to another group because other resources are dependent on it.\r\n"},
    {ERROR_DEPENDENCY_NOT_FOUND, u"The cluster resource dependency cannot be found.\r\n"},
    {ERROR_DEPENDENCY_ALREADY_EXISTS,
     u"The cluster resource cannot be made dependent on the specified resource because it is already "
     u"dependent.\r\n"},
    {ERROR_RESOURCE_NOT_ONLINE, u"The cluster resource is not online.\r\n"},
    {ERROR_HOST_NODE_NOT_AVAILABLE, u"A cluster node is not available for this operation.\r\n"},
    {ERROR_RESOURCE_NOT_AVAILABLE, u"The cluster resource is not available.\r\n"},
    {ERROR_RESOURCE_NOT_FOUND, u"The cluster resource could not be found.\r\n"},
    {ERROR_SHUTDOWN_CLUSTER, u"The cluster is being shut down.\r\n"},
    {ERROR_CANT_EVICT_ACTIVE_NODE,
     u"A cluster node cannot be evicted from the cluster unless the node is down or it is the last node.\r\n"},
    {ERROR_OBJECT_ALREADY_EXISTS, u"The object already exists.\r\n"},
    {ERROR_OBJECT_IN_LIST, u"The object is already in the list.\r\n"},
    {ERROR_GROUP_NOT_AVAILABLE, u"The cluster group is not available for any new requests.\r\n"},
    {ERROR_GROUP_NOT_FOUND, u"The cluster group could not be found.\r\n"},
    {ERROR_GROUP_NOT_ONLINE, u"The operation could not be completed because the cluster group is not online.\r\n"},
    {ERROR_HOST_NODE_NOT_RESOURCE_OWNER,
     u"The operation failed because either the specified cluster node is not the owner of the resource, or the "
     u"node is not a possible owner of the resource.\r\n"},
    {ERROR_HOST_NODE_NOT_GROUP_OWNER,
     u"The operation failed because either the specified cluster node is not the owner of the group, or the node "
     u"is not a possible owner of the group.\r\n"},
    {ERROR_RESMON_CREATE_FAILED, u"The cluster resource could not be created in the specified resource monitor.\r\n"},
    {ERROR_RESMON_ONLINE_FAILED, u"The cluster resource could not be brought online by the resource monitor.\r\n"},
    {ERROR_RESOURCE_ONLINE, u"The operation could not be completed because the cluster resource is online.\r\n"},
    {ERROR_QUORUM_RESOURCE,
     u"The cluster resource could not be deleted or brought offline because it is the quorum resource.\r\n"},
    {ERROR_NOT_QUORUM_CAPABLE,
     u"The cluster could not make the specified resource a quorum resource because it is not capable of being a "
     u"quorum resource.\r\n"},
    {ERROR_CLUSTER_SHUTTING_DOWN, u"The cluster software is shutting down.\r\n"},
    {ERROR_INVALID_STATE, u"The group or resource is not in the correct state to perform the requested operation.\r\n"},
    {ERROR_RESOURCE_PROPERTIES_STORED,
     u"The properties were stored but not all changes will take effect until the next time the resource is "
     u"brought online.\r\n"},
    {ERROR_NOT_QUORUM_CLASS,
     u"The cluster could not make the specified resource a quorum resource because it does not belong to a shared "
     u"storage class.\r\n"},
    {ERROR_CORE_RESOURCE, u"The cluster resource could not be deleted since it is a core resource.\r\n"},
    {ERROR_QUORUM_RESOURCE_ONLINE_FAILED, u"The quorum resource failed to come online.\r\n"},
    {ERROR_QUORUMLOG_OPEN_FAILED, u"The quorum log could not be created or mounted successfully.\r\n"},
    {ERROR_CLUSTERLOG_CORRUPT, u"The cluster log is corrupt.\r\n"},
    {ERROR_CLUSTERLOG_RECORD_EXCEEDS_MAXSIZE,
     u"The record could not be written to the cluster log since it exceeds the maximum size.\r\n"},
    {ERROR_CLUSTERLOG_EXCEEDS_MAXSIZE, u"The cluster log exceeds its maximum size.\r\n"},
    {ERROR_CLUSTERLOG_CHKPOINT_NOT_FOUND, u"No checkpoint record was found in the cluster log.\r\n"},
    {ERROR_CLUSTERLOG_NOT_ENOUGH_SPACE, u"The minimum required disk space needed for logging is not available.\r\n"},
    {ERROR_QUORUM_OWNER_ALIVE,
     u"The cluster node failed to take control of the quorum resource because the resource is owned by another "
     u"active node.\r\n"},
    {ERROR_NETWORK_NOT_AVAILABLE, u"A cluster network is not available for this operation.\r\n"},
    {ERROR_NODE_NOT_AVAILABLE, u"A cluster node is not available for this operation.\r\n"},
    {ERROR_ALL_NODES_NOT_AVAILABLE, u"All cluster nodes must be running to perform this operation.\r\n"},
    {ERROR_RESOURCE_FAILED, u"A cluster resource failed.\r\n"},
    {ERROR_CLUSTER_INVALID_NODE, u"The cluster node is not valid.\r\n"},
    {ERROR_CLUSTER_NODE_EXISTS, u"The cluster node already exists.\r\n"},
    {ERROR_CLUSTER_JOIN_IN_PROGRESS, u"A node is in the process of joining the cluster.\r\n"},
    {ERROR_CLUSTER_NODE_NOT_FOUND, u"The cluster node was not found.\r\n"},
    {ERROR_CLUSTER_LOCAL_NODE_NOT_FOUND, u"The cluster local node information was not found.\r\n"},
    {ERROR_CLUSTER_NETWORK_EXISTS, u"The cluster network already exists.\r\n"},
    {ERROR_CLUSTER_NETWORK_NOT_FOUND, u"The cluster network was not found.\r\n"},
    {ERROR_CLUSTER_NETINTERFACE_EXISTS, u"The cluster network interface already exists.\r\n"},
    {ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, u"The cluster network interface was not found.\r\n"},
    {ERROR_CLUSTER_NODE_DOWN, u"The cluster node is down.\r\n"},
    {ERROR_CLUSTER_NODE_NOT_PAUSED, u"The cluster node is not paused.\r\n"},
    {ERROR_CLUSTER_NODE_PAUSED, u"The cluster node is paused.\r\n"},
    {ERROR_NODE_CANT_HOST_RESOURCE, u"A cluster node is not available for this operation.\r\n"},
    {ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND, u"The specified resource type was not found.\r\n"},
};

// Compares each row with the one before it. Since every neighbouring pair must rise, the whole
// table rises. It is constexpr so that the assertion below can run it in the compiler; nothing
// calls it at run time.
constexpr bool inAscendingOrder() {
    // Starts at 1 because the row at i - 1 is read; the first row has no predecessor to compare
    // with.
    for (std::size_t i = 1; i < std::size(messages); ++i) {
        // Equal ids fail as well as falling ones. With a duplicate the search would reach only the
        // first of the two rows, and the text of the second could never be returned.
        if (messages[i - 1].id >= messages[i].id) {
            return false;
        }
    }
    // Reached only when no pair was out of order.
    return true;
}
// A new message has to be inserted at the place its number demands. For example, WAIT_TIMEOUT is
// 258 and therefore stands between ERROR_MORE_DATA, 234, and ERROR_NO_MORE_ITEMS, 259. A row in
// the wrong place stops the build here instead of making some lookups fail at run time.
static_assert(inAscendingOrder(), "the message table must be sorted by id");

}  // namespace

// Returns nullptr for an id without a row and sets no error itself, so the caller has to test the
// result and choose the code to report. Id 0 is an ordinary key with a text of its own,
// ERROR_SUCCESS, and does not mean that nothing was found.
const WCHAR* SystemMessageTable::find(DWORD messageId) {
    const auto* end = std::end(messages);
    // Finds the first row whose id is not less than messageId, which need not be an exact match.
    // The comparison takes a row on the left and a bare id on the right, so no dummy row has to be
    // built for the search.
    const auto* found = std::lower_bound(std::begin(messages), end, messageId,
                                         [](const SystemMessage& m, DWORD id) { return m.id < id; });
    // The end test must come first, since an id above the last row yields end, which must not be
    // dereferenced. The second test rejects a mere neighbour: for 3 the search stops at
    // ERROR_ACCESS_DENIED, which is 5, and the result is nullptr; for 5 it stops at the same row
    // and returns its text.
    return found != end && found->id == messageId ? found->text : nullptr;
}
