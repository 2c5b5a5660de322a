/*
 * Declares the C interface through which callers reach the cluster. A caller opens a cluster
 * handle, opens nodes, groups, resources, networks and interfaces from it by name, and then reads
 * states, walks enumerations or sends control codes whose buffers carry property lists.
 * Enumeration types and notification filters are bit masks, so several can be asked for in one
 * call, while states are plain numbers with a separate numbering for each kind of object. The
 * functions have C linkage, but the casts in the macros and the derived structures mean that only
 * C++ code can include the header.
 */
#ifndef KOV_PLATFORM_CLUSAPI_H
#define KOV_PLATFORM_CLUSAPI_H

// The failover cluster API as the system uses it: handle kinds, states,
// enumeration types, control codes, property list layout, version record,
// change notification classes and the functions of the cluster library.
#include "windef.h"

// C linkage exports each function under its plain name, which also means that two of them cannot
// share a name with different parameters.
#define CLUSAPI_API extern "C" KOV_STANDIN_EXPORT

// ---------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------
typedef struct _HCLUSTER* HCLUSTER;
// Each handle points to its own structure type, which is declared but not defined here. Callers
// can therefore only pass handles along, and the compiler rejects an HGROUP where an HNODE is
// expected.
typedef struct _HNODE* HNODE;
typedef struct _HRESOURCE* HRESOURCE;
typedef struct _HGROUP* HGROUP;
typedef struct _HNETWORK* HNETWORK;
typedef struct _HNETINTERFACE* HNETINTERFACE;
typedef struct _HCHANGE* HCHANGE;
typedef struct _HCLUSENUM* HCLUSENUM;
typedef struct _HGROUPENUM* HGROUPENUM;
typedef struct _HRESENUM* HRESENUM;
typedef struct _HNODEENUM* HNODEENUM;
typedef struct _HNETWORKENUM* HNETWORKENUM;

// ---------------------------------------------------------------------------
// Object states
// ---------------------------------------------------------------------------
typedef enum CLUSTER_NODE_STATE {
    // The state functions return the state itself rather than an error code, so -1 is the value
    // that stands for a failed query.
    ClusterNodeStateUnknown = -1,
    // Zero is a real state here, and it differs by kind: an untouched SimObject::state of 0 reads
    // as an up node or an online group, but as an inherited resource and an unavailable network or
    // interface.
    ClusterNodeUp = 0,
    ClusterNodeDown = 1,
    ClusterNodePaused = 2,
    ClusterNodeJoining = 3
} CLUSTER_NODE_STATE;

typedef enum CLUSTER_GROUP_STATE {
    ClusterGroupStateUnknown = -1,
    // Group and resource states must not be mixed: online is 0 for a group but 2 for a resource,
    // and failed is 2 for a group but 4 for a resource.
    ClusterGroupOnline = 0,
    ClusterGroupOffline = 1,
    ClusterGroupFailed = 2,
    // Some of the group's resources are online and others are not.
    ClusterGroupPartialOnline = 3,
    ClusterGroupPending = 4
} CLUSTER_GROUP_STATE;

typedef enum CLUSTER_RESOURCE_STATE {
    ClusterResourceStateUnknown = -1,
    ClusterResourceInherited = 0,
    ClusterResourceInitializing = 1,
    ClusterResourceOnline = 2,
    ClusterResourceOffline = 3,
    ClusterResourceFailed = 4,
    // The pending states share bit 128: 129 is 128 + 1 and 130 is 128 + 2, so a test of that bit
    // catches all three, while a comparison with this value alone misses the two directed ones.
    ClusterResourcePending = 128,
    ClusterResourceOnlinePending = 129,
    ClusterResourceOfflinePending = 130
} CLUSTER_RESOURCE_STATE;

typedef enum CLUSTER_NETWORK_STATE {
    ClusterNetworkStateUnknown = -1,
    ClusterNetworkUnavailable = 0,
    ClusterNetworkDown = 1,
    ClusterNetworkPartitioned = 2,
    // Up is 3 for networks and interfaces alike, but 1 and 2 mean different things for the two, so
    // their states still need separate handling.
    ClusterNetworkUp = 3
} CLUSTER_NETWORK_STATE;

typedef enum CLUSTER_NETINTERFACE_STATE {
    ClusterNetInterfaceStateUnknown = -1,
    ClusterNetInterfaceUnavailable = 0,
    ClusterNetInterfaceFailed = 1,
    ClusterNetInterfaceUnreachable = 2,
    ClusterNetInterfaceUp = 3
} CLUSTER_NETINTERFACE_STATE;

// Roles of a network (its common property "Role").
typedef enum CLUSTER_NETWORK_ROLE {
    ClusterNetworkRoleNone = 0,
    ClusterNetworkRoleInternalUse = 0x00000001,
    ClusterNetworkRoleClientAccess = 0x00000002,
    // The role is a pair of bits, 1 | 2 = 3. Code that asks whether clients may use a network has
    // to test the client bit, since comparing with 2 would miss this combined role.
    ClusterNetworkRoleInternalAndClient = 0x00000003
} CLUSTER_NETWORK_ROLE;

// ---------------------------------------------------------------------------
// Enumeration types
// ---------------------------------------------------------------------------
typedef enum CLUSTER_ENUM {
    // Each value is one bit, to be combined in the dwType of ClusterOpenEnum. The other object
    // kinds have their own enumeration bits: 1 means nodes here, contained resources for a group
    // and dependencies for a resource.
    CLUSTER_ENUM_NODE = 0x00000001,
    CLUSTER_ENUM_RESTYPE = 0x00000002,
    CLUSTER_ENUM_RESOURCE = 0x00000004,
    CLUSTER_ENUM_GROUP = 0x00000008,
    CLUSTER_ENUM_NETWORK = 0x00000010,
    CLUSTER_ENUM_NETINTERFACE = 0x00000020,
    // This bit lies outside CLUSTER_ENUM_ALL, which is the sum of the six bits above, 0x3F. A
    // caller who wants it has to ask for it explicitly.
    CLUSTER_ENUM_INTERNAL_NETWORK = 0x80000000,
    CLUSTER_ENUM_ALL = 0x0000003F
} CLUSTER_ENUM;

typedef enum CLUSTER_GROUP_ENUM {
    CLUSTER_GROUP_ENUM_CONTAINS = 0x00000001,
    // These are the group's preferred owners, not the nodes it could run on at the moment.
    CLUSTER_GROUP_ENUM_NODES = 0x00000002,
    CLUSTER_GROUP_ENUM_ALL = 0x00000003
} CLUSTER_GROUP_ENUM;

typedef enum CLUSTER_RESOURCE_ENUM {
    // The two directions of one dependency: if A depends on B, DEPENDS on A lists B, and PROVIDES
    // on B lists A.
    CLUSTER_RESOURCE_ENUM_DEPENDS = 0x00000001,
    CLUSTER_RESOURCE_ENUM_PROVIDES = 0x00000002,
    // These are the resource's possible owners, the list that AddClusterResourceNode and
    // RemoveClusterResourceNode change.
    CLUSTER_RESOURCE_ENUM_NODES = 0x00000004,
    CLUSTER_RESOURCE_ENUM_ALL = 0x00000007
} CLUSTER_RESOURCE_ENUM;

typedef enum CLUSTER_NODE_ENUM {
    CLUSTER_NODE_ENUM_NETINTERFACES = 0x00000001,
    // Equal to the single bit above because there is only one type; a new type would have to be
    // added to this mask too.
    CLUSTER_NODE_ENUM_ALL = 0x00000001
} CLUSTER_NODE_ENUM;

typedef enum CLUSTER_NETWORK_ENUM {
    CLUSTER_NETWORK_ENUM_NETINTERFACES = 0x00000001,
    CLUSTER_NETWORK_ENUM_ALL = 0x00000001
} CLUSTER_NETWORK_ENUM;

// ---------------------------------------------------------------------------
// Change notifications
// ---------------------------------------------------------------------------
typedef enum CLUSTER_CHANGE {
    // Nodes, resources, groups, networks and interfaces each take four bits in the same order:
    // state, deleted, added, property. A node bit shifted left by 8 is thus the matching resource
    // bit: 0x4 becomes 0x400, an added resource.
    CLUSTER_CHANGE_NODE_STATE = 0x00000001,
    CLUSTER_CHANGE_NODE_DELETED = 0x00000002,
    CLUSTER_CHANGE_NODE_ADDED = 0x00000004,
    CLUSTER_CHANGE_NODE_PROPERTY = 0x00000008,
    CLUSTER_CHANGE_REGISTRY_NAME = 0x00000010,
    CLUSTER_CHANGE_REGISTRY_ATTRIBUTES = 0x00000020,
    CLUSTER_CHANGE_REGISTRY_VALUE = 0x00000040,
    CLUSTER_CHANGE_REGISTRY_SUBTREE = 0x00000080,
    CLUSTER_CHANGE_RESOURCE_STATE = 0x00000100,
    CLUSTER_CHANGE_RESOURCE_DELETED = 0x00000200,
    CLUSTER_CHANGE_RESOURCE_ADDED = 0x00000400,
    CLUSTER_CHANGE_RESOURCE_PROPERTY = 0x00000800,
    CLUSTER_CHANGE_GROUP_STATE = 0x00001000,
    CLUSTER_CHANGE_GROUP_DELETED = 0x00002000,
    CLUSTER_CHANGE_GROUP_ADDED = 0x00004000,
    CLUSTER_CHANGE_GROUP_PROPERTY = 0x00008000,
    // Resource types have no state bit, so their bits start with deleted and the shift that works
    // for the other kinds does not apply to them.
    CLUSTER_CHANGE_RESOURCE_TYPE_DELETED = 0x00010000,
    CLUSTER_CHANGE_RESOURCE_TYPE_ADDED = 0x00020000,
    CLUSTER_CHANGE_RESOURCE_TYPE_PROPERTY = 0x00040000,
    CLUSTER_CHANGE_CLUSTER_RECONNECT = 0x00080000,
    CLUSTER_CHANGE_NETWORK_STATE = 0x00100000,
    CLUSTER_CHANGE_NETWORK_DELETED = 0x00200000,
    CLUSTER_CHANGE_NETWORK_ADDED = 0x00400000,
    CLUSTER_CHANGE_NETWORK_PROPERTY = 0x00800000,
    CLUSTER_CHANGE_NETINTERFACE_STATE = 0x01000000,
    CLUSTER_CHANGE_NETINTERFACE_DELETED = 0x02000000,
    CLUSTER_CHANGE_NETINTERFACE_ADDED = 0x04000000,
    CLUSTER_CHANGE_NETINTERFACE_PROPERTY = 0x08000000,
    CLUSTER_CHANGE_QUORUM_STATE = 0x10000000,
    CLUSTER_CHANGE_CLUSTER_STATE = 0x20000000,
    CLUSTER_CHANGE_CLUSTER_PROPERTY = 0x40000000,
    // The top bit is in use, so a filter belongs in a DWORD; in a signed 32-bit variable it would
    // turn negative.
    CLUSTER_CHANGE_HANDLE_CLOSE = 0x80000000,
    CLUSTER_CHANGE_ALL = 0xFFFFFFFF
} CLUSTER_CHANGE;

// ---------------------------------------------------------------------------
// Version record of GetClusterInformation
// ---------------------------------------------------------------------------
#define CLUSTER_VERSION_FLAG_MIXED_MODE 0x00000001
// The major version goes into the high word and the build into the low word: major 10 and build
// 17763 give 0x000A4563. The build is not masked, so a value above 65535 would spill into the
// major version.
#define CLUSTER_MAKE_VERSION(major, build) ((static_cast<DWORD>(major) << 16) | static_cast<DWORD>(build))
// Undoes the packing for the high word: 0x000A4563 >> 16 = 10. The operand has to be unsigned, or
// a set top bit could be carried down by the shift.
#define CLUSTER_GET_MAJOR_VERSION(version) ((version) >> 16)

typedef struct _CLUSTERVERSIONINFO {
    // The caller fills this in with the size of the record before calling GetClusterInformation,
    // which lets the callee see which layout it was given.
    DWORD dwVersionInfoSize;
    WORD MajorVersion;
    WORD MinorVersion;
    WORD BuildNumber;
    // Room for 63 characters and the terminating null.
    WCHAR szVendorId[64];
    WCHAR szCSDVersion[64];
    // Both bounds are packed as CLUSTER_MAKE_VERSION packs them, not as major and minor version.
    DWORD dwClusterHighestVersion;
    DWORD dwClusterLowestVersion;
    DWORD dwFlags;
    DWORD dwReserved;
} CLUSTERVERSIONINFO, *LPCLUSTERVERSIONINFO, *PCLUSTERVERSIONINFO;

// The sum is 4 bytes of size, 6 of version words and 2 * 128 of text, which makes 266, then 2
// bytes of padding to reach 268 and 4 * 4 more for the last DWORDs: 284. It holds only with a
// 4-byte DWORD and a 2-byte WCHAR, so a change to either basic type stops the build here.
static_assert(sizeof(CLUSTERVERSIONINFO) == 284, "the version record has the published size");

// ---------------------------------------------------------------------------
// Control codes
// ---------------------------------------------------------------------------
// A control code: object kind in the top byte, a modify flag, the function
// number shifted by 2 and the access in the low two bits.
#define CLUSCTL_ACCESS_SHIFT 0
#define CLUSCTL_FUNCTION_SHIFT 2
#define CLCTL_MODIFY_SHIFT 22
#define CLUSCTL_OBJECT_SHIFT 24
// Together the two masks cover the whole code: the object kind above, everything that does not
// depend on the object below.
#define CLUSCTL_OBJECT_MASK 0xFF000000u
#define CLUSCTL_CONTROL_CODE_MASK 0x00FFFFFFu

#define CLUS_ACCESS_ANY 0
#define CLUS_ACCESS_READ 1
#define CLUS_ACCESS_WRITE 2
#define CLUS_NO_MODIFY 0
#define CLUS_MODIFY 1

#define CLUS_OBJECT_INVALID 0
#define CLUS_OBJECT_RESOURCE 1
#define CLUS_OBJECT_RESOURCE_TYPE 2
#define CLUS_OBJECT_GROUP 3
#define CLUS_OBJECT_NODE 4
#define CLUS_OBJECT_NETWORK 5
#define CLUS_OBJECT_NETINTERFACE 6
#define CLUS_OBJECT_CLUSTER 7

// Nothing is masked, so the arguments must fit their fields: access in 2 bits, the function number
// in the 20 bits below the modify flag. Function 23 with write access and the modify flag gives
// 0x5C | 0x2 | 0x400000 = 0x0040005E.
#define CLCTL_EXTERNAL_CODE(function, access, modify) \
    ((static_cast<DWORD>(access) << CLUSCTL_ACCESS_SHIFT) | \
     (static_cast<DWORD>(modify) << CLCTL_MODIFY_SHIFT) | \
     (static_cast<DWORD>(function) << CLUSCTL_FUNCTION_SHIFT))
// The code must still have an empty top byte, so pass a CLCTL_ value and not a finished CLUSCTL_
// one. The kinds would be ORed together unnoticed: a node (4) over a resource code (1) yields 5, a
// network.
#define CLUSCTL_EXTERNAL_CODE(object, code) ((static_cast<DWORD>(object) << CLUSCTL_OBJECT_SHIFT) | (code))
// The cast to DWORD makes the shift unsigned, so the result is just the object byte: 0x0340005E
// gives 3, a group.
#define CLUSCTL_GET_CONTROL_OBJECT(code) (static_cast<DWORD>(code) >> CLUSCTL_OBJECT_SHIFT)
// For the read code 0x01000059 this is 0x59 >> 2 = 22. The modify flag lies inside the mask, so
// for a code that sets it the result also carries that flag, moved down to bit 20.
#define CLUSCTL_GET_CONTROL_FUNCTION(code) ((static_cast<DWORD>(code) & CLUSCTL_CONTROL_CODE_MASK) >> CLUSCTL_FUNCTION_SHIFT)

// Object-independent codes.
#define CLCTL_GET_RESOURCE_TYPE CLCTL_EXTERNAL_CODE(11, CLUS_ACCESS_READ, CLUS_NO_MODIFY)          // 0x0000002D
#define CLCTL_GET_NODE CLCTL_EXTERNAL_CODE(12, CLUS_ACCESS_READ, CLUS_NO_MODIFY)                   // 0x00000031
#define CLCTL_GET_NETWORK CLCTL_EXTERNAL_CODE(13, CLUS_ACCESS_READ, CLUS_NO_MODIFY)                // 0x00000035
// Read-only properties have a code of their own, so a full picture of an object takes two
// requests, this one and the next. The private codes follow the same pattern with function numbers
// ten higher: 21 and 22 become 31 and 32.
#define CLCTL_GET_RO_COMMON_PROPERTIES CLCTL_EXTERNAL_CODE(21, CLUS_ACCESS_READ, CLUS_NO_MODIFY)   // 0x00000055
#define CLCTL_GET_COMMON_PROPERTIES CLCTL_EXTERNAL_CODE(22, CLUS_ACCESS_READ, CLUS_NO_MODIFY)      // 0x00000059
#define CLCTL_SET_COMMON_PROPERTIES CLCTL_EXTERNAL_CODE(23, CLUS_ACCESS_WRITE, CLUS_MODIFY)        // 0x0040005E
#define CLCTL_GET_RO_PRIVATE_PROPERTIES CLCTL_EXTERNAL_CODE(31, CLUS_ACCESS_READ, CLUS_NO_MODIFY)  // 0x0000007D
#define CLCTL_GET_PRIVATE_PROPERTIES CLCTL_EXTERNAL_CODE(32, CLUS_ACCESS_READ, CLUS_NO_MODIFY)     // 0x00000081
#define CLCTL_SET_PRIVATE_PROPERTIES CLCTL_EXTERNAL_CODE(33, CLUS_ACCESS_WRITE, CLUS_MODIFY)       // 0x00400086

// The finished codes differ from the object-independent ones only in the top byte: reading a
// resource's common properties is 0x01000059, writing them 0x0140005E.
#define CLUSCTL_RESOURCE_GET_RESOURCE_TYPE CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_GET_RESOURCE_TYPE)
#define CLUSCTL_RESOURCE_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_GET_COMMON_PROPERTIES)
#define CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_SET_COMMON_PROPERTIES)
#define CLUSCTL_RESOURCE_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_GET_PRIVATE_PROPERTIES)
#define CLUSCTL_RESOURCE_SET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_RESOURCE, CLCTL_SET_PRIVATE_PROPERTIES)

#define CLUSCTL_GROUP_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_GROUP, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_GROUP_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_GROUP, CLCTL_GET_COMMON_PROPERTIES)
// For groups only the common properties have a write code here, 0x0340005E; resources have one for
// private properties as well.
#define CLUSCTL_GROUP_SET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_GROUP, CLCTL_SET_COMMON_PROPERTIES)
#define CLUSCTL_GROUP_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_GROUP, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_GROUP_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_GROUP, CLCTL_GET_PRIVATE_PROPERTIES)

#define CLUSCTL_NODE_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NODE, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_NODE_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NODE, CLCTL_GET_COMMON_PROPERTIES)
#define CLUSCTL_NODE_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NODE, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_NODE_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NODE, CLCTL_GET_PRIVATE_PROPERTIES)

#define CLUSCTL_NETWORK_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETWORK, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_NETWORK_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETWORK, CLCTL_GET_COMMON_PROPERTIES)
#define CLUSCTL_NETWORK_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETWORK, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_NETWORK_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETWORK, CLCTL_GET_PRIVATE_PROPERTIES)

// An interface belongs to one node and one network, and these two codes, 0x06000031 and
// 0x06000035, ask for them.
#define CLUSCTL_NETINTERFACE_GET_NODE CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_NODE)
#define CLUSCTL_NETINTERFACE_GET_NETWORK CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_NETWORK)
#define CLUSCTL_NETINTERFACE_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_NETINTERFACE_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_COMMON_PROPERTIES)
#define CLUSCTL_NETINTERFACE_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_NETINTERFACE_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_NETINTERFACE, CLCTL_GET_PRIVATE_PROPERTIES)

#define CLUSCTL_CLUSTER_GET_RO_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_CLUSTER, CLCTL_GET_RO_COMMON_PROPERTIES)
#define CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_CLUSTER, CLCTL_GET_COMMON_PROPERTIES)
#define CLUSCTL_CLUSTER_GET_RO_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_CLUSTER, CLCTL_GET_RO_PRIVATE_PROPERTIES)
#define CLUSCTL_CLUSTER_GET_PRIVATE_PROPERTIES CLUSCTL_EXTERNAL_CODE(CLUS_OBJECT_CLUSTER, CLCTL_GET_PRIVATE_PROPERTIES)

// ---------------------------------------------------------------------------
// Property lists
// ---------------------------------------------------------------------------
// A property list: a DWORD count, then per property a name entry, one or more
// value entries and an end mark. Every entry is a syntax word, a length word
// (bytes of data) and the data padded to a multiple of 4 bytes; the end mark
// is the syntax word alone.
typedef enum CLUSTER_PROPERTY_TYPE {
    // Cast to DWORD and shifted by CLUSPROP_SYNTAX_VALUE, -1 becomes 0xFFFF0000, so an unknown
    // type still fills just the high word.
    CLUSPROP_TYPE_UNKNOWN = -1,
    CLUSPROP_TYPE_ENDMARK = 0,
    CLUSPROP_TYPE_LIST_VALUE = 1,
    CLUSPROP_TYPE_RESCLASS = 2,
    CLUSPROP_TYPE_RESERVED1 = 3,
    CLUSPROP_TYPE_NAME = 4
} CLUSTER_PROPERTY_TYPE;

typedef enum CLUSTER_PROPERTY_FORMAT {
    CLUSPROP_FORMAT_UNKNOWN = 0,
    CLUSPROP_FORMAT_BINARY = 1,
    CLUSPROP_FORMAT_DWORD = 2,
    CLUSPROP_FORMAT_SZ = 3,
    CLUSPROP_FORMAT_EXPAND_SZ = 4,
    CLUSPROP_FORMAT_MULTI_SZ = 5,
    CLUSPROP_FORMAT_ULARGE_INTEGER = 6,
    CLUSPROP_FORMAT_LONG = 7,
    CLUSPROP_FORMAT_EXPANDED_SZ = 8
} CLUSTER_PROPERTY_FORMAT;

// Type in the high word, format in the low word: a list value (1) holding a DWORD (2) is
// 0x00010002. The format is not masked, so it must fit in 16 bits.
#define CLUSPROP_SYNTAX_VALUE(type, format) ((static_cast<DWORD>(type) << 16) | static_cast<DWORD>(format))

typedef enum CLUSTER_PROPERTY_SYNTAX {
    CLUSPROP_SYNTAX_ENDMARK = 0,
    // A name is type 4 with the string format 3. Readers can tell it from a string value,
    // 0x00010003, only by the type word, so comparing formats alone is not enough.
    CLUSPROP_SYNTAX_NAME = 0x00040003,
    CLUSPROP_SYNTAX_RESCLASS = 0x00020002,
    CLUSPROP_SYNTAX_LIST_VALUE_SZ = 0x00010003,
    CLUSPROP_SYNTAX_LIST_VALUE_EXPAND_SZ = 0x00010004,
    CLUSPROP_SYNTAX_LIST_VALUE_DWORD = 0x00010002,
    CLUSPROP_SYNTAX_LIST_VALUE_BINARY = 0x00010001,
    CLUSPROP_SYNTAX_LIST_VALUE_MULTI_SZ = 0x00010005,
    CLUSPROP_SYNTAX_LIST_VALUE_LONG = 0x00010007,
    CLUSPROP_SYNTAX_LIST_VALUE_EXPANDED_SZ = 0x00010008,
    CLUSPROP_SYNTAX_LIST_VALUE_ULARGE_INTEGER = 0x00010006
} CLUSTER_PROPERTY_SYNTAX;

// The mask has the operand's own width, so a 64-bit count keeps its high bits.
#define ALIGN_CLUSPROP(count) (((count) + 3) & ~static_cast<decltype((count) + 3)>(3))

#ifndef ANYSIZE_ARRAY
// The trailing arrays are declared with one element, but the data runs on past it, as far as the
// entry's length says.
#define ANYSIZE_ARRAY 1
#endif

// Two views of the same four bytes. Format comes first because the low word is stored first on a
// little-endian machine: with dw = 0x00010003, wFormat reads 3 and wType reads 1.
typedef union CLUSPROP_SYNTAX {
    DWORD dw;
    // An unnamed structure is an extension in C++; the keyword keeps the compiler from warning
    // about it in pedantic mode.
    __extension__ struct {
        WORD wFormat;
        WORD wType;
    };
} CLUSPROP_SYNTAX, *PCLUSPROP_SYNTAX;

typedef struct CLUSPROP_VALUE {
    CLUSPROP_SYNTAX Syntax;
    // The length leaves out the padding, so a reader has to round it up before stepping on: 6
    // bytes of data occupy ALIGN_CLUSPROP(6) = (6 + 3) & ~3 = 8, and the next entry starts 8 + 8 =
    // 16 bytes after this one. A length of 8 stays 8.
    DWORD cbLength;
} CLUSPROP_VALUE, *PCLUSPROP_VALUE;

// The data follows the inherited 8-byte header, so an entry of this kind takes 12 bytes and needs
// no padding.
typedef struct CLUSPROP_DWORD : public CLUSPROP_VALUE {
    DWORD dw;
} CLUSPROP_DWORD, *PCLUSPROP_DWORD;

typedef struct CLUSPROP_LONG : public CLUSPROP_VALUE {
    LONG l;
} CLUSPROP_LONG, *PCLUSPROP_LONG;

// sizeof gives 12 whatever the text, since it counts one character and its padding. Use cbLength
// for the real size.
typedef struct CLUSPROP_SZ : public CLUSPROP_VALUE {
    WCHAR sz[ANYSIZE_ARRAY];
} CLUSPROP_SZ, *PCLUSPROP_SZ;

// A multi-string has the same layout as a single one, but its text is a run of null-terminated
// strings closed by one more null. As a mere alias it cannot be told apart by overloading; only
// the syntax word shows which it is.
typedef CLUSPROP_SZ CLUSPROP_MULTI_SZ, *PCLUSPROP_MULTI_SZ;
typedef CLUSPROP_SZ CLUSPROP_PROPERTY_NAME, *PCLUSPROP_PROPERTY_NAME;

typedef struct CLUSPROP_BINARY : public CLUSPROP_VALUE {
    BYTE rgb[ANYSIZE_ARRAY];
} CLUSPROP_BINARY, *PCLUSPROP_BINARY;

typedef struct CLUSPROP_LIST {
    // Counts properties, not entries or bytes. When it is 0 the list may end right here, and
    // PropertyName must not be read.
    DWORD nPropertyCount;
    // Only the first name has a fixed place; later ones are reached by walking the entries. One
    // DWORD property named "Id" takes 4 bytes of count, 8 + 8 for the name with its null and
    // padding, 8 + 4 for the value and 4 for the end mark, 36 in all.
    CLUSPROP_PROPERTY_NAME PropertyName;
} CLUSPROP_LIST, *PCLUSPROP_LIST;

// ---------------------------------------------------------------------------
// Cluster
// ---------------------------------------------------------------------------
CLUSAPI_API HCLUSTER WINAPI OpenCluster(LPCWSTR lpszClusterName);
// The close functions that return BOOL report success as nonzero, whereas the functions returning
// DWORD report it as 0, ERROR_SUCCESS. A check copied from one kind to the other is inverted.
CLUSAPI_API BOOL WINAPI CloseCluster(HCLUSTER hCluster);
// Name lengths are counted in characters, not bytes. By the convention of this API the caller
// passes the buffer's capacity including the null and gets back the length without it, so the
// variable has to be reset before each further call.
CLUSAPI_API DWORD WINAPI GetClusterInformation(HCLUSTER hCluster, LPWSTR lpszClusterName,
                                               LPDWORD lpcchClusterName, LPCLUSTERVERSIONINFO lpClusterInfo);
CLUSAPI_API DWORD WINAPI GetClusterQuorumResource(HCLUSTER hCluster, LPWSTR lpszResourceName,
                                                  LPDWORD lpcchResourceName, LPWSTR lpszDeviceName,
                                                  LPDWORD lpcchDeviceName, LPDWORD lpdwMaxQuorumLogSize);
// Unlike name lengths, the buffer sizes here are in bytes. When the output buffer is too small,
// the call returns ERROR_MORE_DATA and reports the size needed, so callers usually retry with a
// larger buffer.
CLUSAPI_API DWORD WINAPI ClusterControl(HCLUSTER hCluster, HNODE hHostNode, DWORD dwControlCode,
                                        LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                                        DWORD nOutBufferSize, LPDWORD lpBytesReturned);
CLUSAPI_API HCLUSENUM WINAPI ClusterOpenEnum(HCLUSTER hCluster, DWORD dwType);
CLUSAPI_API DWORD WINAPI ClusterGetEnumCount(HCLUSENUM hEnum);
// Callers count dwIndex up from 0 until ERROR_NO_MORE_ITEMS. lpdwType tells which of the requested
// types the item has, which matters when the enumeration was opened with several bits.
CLUSAPI_API DWORD WINAPI ClusterEnum(HCLUSENUM hEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName,
                                     LPDWORD lpcchName);
CLUSAPI_API DWORD WINAPI ClusterCloseEnum(HCLUSENUM hEnum);

// ---------------------------------------------------------------------------
// Change notification port
// ---------------------------------------------------------------------------
CLUSAPI_API HCHANGE WINAPI CreateClusterNotifyPort(HCHANGE hChange, HCLUSTER hCluster, DWORD dwFilter,
                                                   DWORD_PTR dwNotifyKey);
// Waits up to dwMilliseconds for a change and gives back the key that was registered with the
// matching filter. The key is as wide as a pointer, so it can carry the address of a caller's
// object.
CLUSAPI_API DWORD WINAPI GetClusterNotify(HCHANGE hChange, DWORD_PTR* lpdwNotifyKey, LPDWORD lpdwFilterType,
                                          LPWSTR lpszName, LPDWORD lpcchName, DWORD dwMilliseconds);
CLUSAPI_API BOOL WINAPI CloseClusterNotifyPort(HCHANGE hChange);

// ---------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------
CLUSAPI_API HGROUP WINAPI OpenClusterGroup(HCLUSTER hCluster, LPCWSTR lpszGroupName);
CLUSAPI_API BOOL WINAPI CloseClusterGroup(HGROUP hGroup);
// Besides the state it delivers the name of the node that owns the group. The state is the return
// value, so the reason for a failure has to come from GetLastError.
CLUSAPI_API CLUSTER_GROUP_STATE WINAPI GetClusterGroupState(HGROUP hGroup, LPWSTR lpszNodeName,
                                                            LPDWORD lpcchNodeName);
CLUSAPI_API DWORD WINAPI ClusterGroupControl(HGROUP hGroup, HNODE hHostNode, DWORD dwControlCode,
                                             LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                                             DWORD nOutBufferSize, LPDWORD lpBytesReturned);
CLUSAPI_API HGROUPENUM WINAPI ClusterGroupOpenEnum(HGROUP hGroup, DWORD dwType);
CLUSAPI_API DWORD WINAPI ClusterGroupGetEnumCount(HGROUPENUM hGroupEnum);
CLUSAPI_API DWORD WINAPI ClusterGroupEnum(HGROUPENUM hGroupEnum, DWORD dwIndex, LPDWORD lpdwType,
                                          LPWSTR lpszResourceName, LPDWORD lpcchName);
CLUSAPI_API DWORD WINAPI ClusterGroupCloseEnum(HGROUPENUM hGroupEnum);
CLUSAPI_API HGROUP WINAPI CreateClusterGroup(HCLUSTER hCluster, LPCWSTR lpszGroupName);
// Bringing a group online can outlast the call: ERROR_IO_PENDING means that the operation has
// started, not that it failed. The same holds for taking offline and moving.
CLUSAPI_API DWORD WINAPI OnlineClusterGroup(HGROUP hGroup, HNODE hDestinationNode);
CLUSAPI_API DWORD WINAPI OfflineClusterGroup(HGROUP hGroup);
CLUSAPI_API DWORD WINAPI MoveClusterGroup(HGROUP hGroup, HNODE hDestinationNode);
// Sets the whole list of preferred owners, most preferred first, so the order of the handles
// matters. The array parameter is only a pointer, and NodeCount alone gives its length.
CLUSAPI_API DWORD WINAPI SetClusterGroupNodeList(HGROUP hGroup, DWORD NodeCount, HNODE NodeList[]);

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------
CLUSAPI_API HRESOURCE WINAPI OpenClusterResource(HCLUSTER hCluster, LPCWSTR lpszResourceName);
CLUSAPI_API BOOL WINAPI CloseClusterResource(HRESOURCE hResource);
// Two names come back, the owning node and the group, each with its own length variable; sharing
// one variable would mix up the two sizes.
CLUSAPI_API CLUSTER_RESOURCE_STATE WINAPI GetClusterResourceState(HRESOURCE hResource, LPWSTR lpszNodeName,
                                                                  LPDWORD lpcchNodeName, LPWSTR lpszGroupName,
                                                                  LPDWORD lpcchGroupName);
CLUSAPI_API DWORD WINAPI ClusterResourceControl(HRESOURCE hResource, HNODE hHostNode, DWORD dwControlCode,
                                                LPVOID lpInBuffer, DWORD cbInBufferSize, LPVOID lpOutBuffer,
                                                DWORD cbOutBufferSize, LPDWORD lpcbBytesReturned);
CLUSAPI_API HRESENUM WINAPI ClusterResourceOpenEnum(HRESOURCE hResource, DWORD dwType);
CLUSAPI_API DWORD WINAPI ClusterResourceGetEnumCount(HRESENUM hResEnum);
CLUSAPI_API DWORD WINAPI ClusterResourceEnum(HRESENUM hResEnum, DWORD dwIndex, LPDWORD lpdwType,
                                             LPWSTR lpszName, LPDWORD lpcchName);
CLUSAPI_API DWORD WINAPI ClusterResourceCloseEnum(HRESENUM hResEnum);
// Flags of CreateClusterResource: which resource monitor runs the resource.
typedef enum CLUSTER_RESOURCE_CREATE_FLAGS {
    CLUSTER_RESOURCE_DEFAULT_MONITOR = 0,
    CLUSTER_RESOURCE_SEPARATE_MONITOR = 1,
    // The mask of all defined flags: dwFlags & ~1 is nonzero exactly when a caller sets an unknown
    // bit.
    CLUSTER_RESOURCE_VALID_FLAGS = CLUSTER_RESOURCE_SEPARATE_MONITOR
} CLUSTER_RESOURCE_CREATE_FLAGS;

// The type is given by name because resource types have no handle kind in this interface.
CLUSAPI_API HRESOURCE WINAPI CreateClusterResource(HGROUP hGroup, LPCWSTR lpszResourceName,
                                                   LPCWSTR lpszResourceType, DWORD dwFlags);
CLUSAPI_API DWORD WINAPI OnlineClusterResource(HRESOURCE hResource);
CLUSAPI_API DWORD WINAPI OfflineClusterResource(HRESOURCE hResource);
// Adds one possible owner at a time, whereas SetClusterGroupNodeList takes a whole list.
CLUSAPI_API DWORD WINAPI AddClusterResourceNode(HRESOURCE hResource, HNODE hNode);
CLUSAPI_API DWORD WINAPI RemoveClusterResourceNode(HRESOURCE hResource, HNODE hNode);
// The first resource becomes the dependent one and needs the second. Swapping the arguments still
// compiles, since both have the same handle type, but reverses the order in which the two come
// online.
CLUSAPI_API DWORD WINAPI AddClusterResourceDependency(HRESOURCE hResource, HRESOURCE hDependsOn);

// ---------------------------------------------------------------------------
// Nodes
// ---------------------------------------------------------------------------
CLUSAPI_API HNODE WINAPI OpenClusterNode(HCLUSTER hCluster, LPCWSTR lpszNodeName);
CLUSAPI_API BOOL WINAPI CloseClusterNode(HNODE hNode);
// No name is returned here, as a node has no owner; the state is the whole answer.
CLUSAPI_API CLUSTER_NODE_STATE WINAPI GetClusterNodeState(HNODE hNode);
// The first handle is the node asked about, the second the node that should carry out the request.
// Both are HNODE, so the compiler does not notice a swap.
CLUSAPI_API DWORD WINAPI ClusterNodeControl(HNODE hNode, HNODE hHostNode, DWORD dwControlCode,
                                            LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                                            DWORD nOutBufferSize, LPDWORD lpBytesReturned);
CLUSAPI_API HNODEENUM WINAPI ClusterNodeOpenEnum(HNODE hNode, DWORD dwType);
CLUSAPI_API DWORD WINAPI ClusterNodeGetEnumCount(HNODEENUM hNodeEnum);
CLUSAPI_API DWORD WINAPI ClusterNodeEnum(HNODEENUM hNodeEnum, DWORD dwIndex, LPDWORD lpdwType, LPWSTR lpszName,
                                         LPDWORD lpcchName);
CLUSAPI_API DWORD WINAPI ClusterNodeCloseEnum(HNODEENUM hNodeEnum);
CLUSAPI_API DWORD WINAPI PauseClusterNode(HNODE hNode);
CLUSAPI_API DWORD WINAPI ResumeClusterNode(HNODE hNode);

// ---------------------------------------------------------------------------
// Networks
// ---------------------------------------------------------------------------
CLUSAPI_API HNETWORK WINAPI OpenClusterNetwork(HCLUSTER hCluster, LPCWSTR lpszNetworkName);
CLUSAPI_API BOOL WINAPI CloseClusterNetwork(HNETWORK hNetwork);
CLUSAPI_API CLUSTER_NETWORK_STATE WINAPI GetClusterNetworkState(HNETWORK hNetwork);
CLUSAPI_API DWORD WINAPI ClusterNetworkControl(HNETWORK hNetwork, HNODE hHostNode, DWORD dwControlCode,
                                               LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                                               DWORD nOutBufferSize, LPDWORD lpBytesReturned);
// The items are the interfaces attached to this network. ClusterNodeOpenEnum gives the same kind
// of items from the node's side.
CLUSAPI_API HNETWORKENUM WINAPI ClusterNetworkOpenEnum(HNETWORK hNetwork, DWORD dwType);
CLUSAPI_API DWORD WINAPI ClusterNetworkGetEnumCount(HNETWORKENUM hNetworkEnum);
CLUSAPI_API DWORD WINAPI ClusterNetworkEnum(HNETWORKENUM hNetworkEnum, DWORD dwIndex, LPDWORD lpdwType,
                                            LPWSTR lpszName, LPDWORD lpcchName);
CLUSAPI_API DWORD WINAPI ClusterNetworkCloseEnum(HNETWORKENUM hNetworkEnum);

// ---------------------------------------------------------------------------
// Network interfaces
// ---------------------------------------------------------------------------
CLUSAPI_API HNETINTERFACE WINAPI OpenClusterNetInterface(HCLUSTER hCluster, LPCWSTR lpszInterfaceName);
CLUSAPI_API BOOL WINAPI CloseClusterNetInterface(HNETINTERFACE hNetInterface);
CLUSAPI_API CLUSTER_NETINTERFACE_STATE WINAPI GetClusterNetInterfaceState(HNETINTERFACE hNetInterface);
// The control code must carry the interface kind, 6, in its top byte, as the CLUSCTL_NETINTERFACE_
// codes do.
CLUSAPI_API DWORD WINAPI ClusterNetInterfaceControl(HNETINTERFACE hNetInterface, HNODE hHostNode,
                                                    DWORD dwControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                                                    LPVOID lpOutBuffer, DWORD nOutBufferSize,
                                                    LPDWORD lpBytesReturned);

#endif
