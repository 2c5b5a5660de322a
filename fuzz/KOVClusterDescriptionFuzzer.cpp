// libFuzzer target of the cluster description loader: any text must either
// be refused with its fault named (and then no cluster answers), or load a
// cluster that answers every enumeration, open, state and control through
// the cluster API consistently: known codes only, the buffer protocol kept
// (a size query reports the length, a buffer of that length gets it with its
// NUL), well-formed property lists, and no handle left open.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClusterSimulation.h"
#include "clusapi.h"
#include "windows.h"

using clustersim::ClusterSimulation;

namespace {

// Ends the process through abort, so libFuzzer keeps the current input as a crash. Unlike assert,
// it still checks when NDEBUG is defined. The text goes to stderr first, to tell one broken rule
// from another.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "cluster description: %s\n", what);
        std::abort();
    }
}

// A name written by the buffer protocol: a size query answers 234 and the
// length; a buffer one longer gets the name and its NUL.
template <class Write>
std::u16string readText(Write write)
{
    // The query passes no buffer and a length of 0, and even an empty text has to answer
    // ERROR_MORE_DATA to it.
    DWORD length = 0;
    const DWORD query = write(nullptr, &length);
    require(query == ERROR_MORE_DATA, "a size query did not answer ERROR_MORE_DATA");
    // Filled with 0xFFFF rather than zeroes, so that a NUL the callee forgot to write is noticed
    // below. For a name of 3 units the buffer has 4, the call is told 4, and it must set the
    // length back to 3 and put the NUL at index 3.
    std::vector<WCHAR> buffer(length + 1, u'\xFFFF');
    DWORD capacity = length + 1;
    require(write(buffer.data(), &capacity) == ERROR_SUCCESS, "a buffer of the reported size was refused");
    require(capacity == length && buffer[length] == u'\0', "a text without its NUL or of another length");
    return std::u16string(buffer.data(), length);
}

// A property list: its count, then entries that stay inside it, each
// property a name, values and an end mark; the list ends in an end mark.
void checkPropertyList(const std::vector<uint8_t>& list)
{
    // Even a list without properties holds its count, so an empty answer fails here. The
    // whole-word size also keeps every later read of a syntax word inside the list.
    require(list.size() >= sizeof(DWORD) && list.size() % sizeof(DWORD) == 0, "a list not made of words");
    // Copied out with memcpy because the bytes are no DWORD objects and may not be read through a
    // DWORD pointer.
    auto word = [&](std::size_t offset) {
        DWORD value = 0;
        std::memcpy(&value, list.data() + offset, sizeof(value));
        return value;
    };
    DWORD names = 0;
    std::size_t position = sizeof(DWORD);
    // Starting as an end mark lets a list of nothing but a zero count pass: the loop does not run
    // and both closing checks hold.
    DWORD last = CLUSPROP_SYNTAX_ENDMARK;
    while (position < list.size()) {
        last = word(position);
        // An end mark is a single word with no length after it, so it must be stepped over before
        // the next word is taken for a length.
        if (last == CLUSPROP_SYNTAX_ENDMARK) {
            position += sizeof(DWORD);
            continue;
        }
        require(position + 2 * sizeof(DWORD) <= list.size(), "an entry without its length");
        const DWORD length = word(position + sizeof(DWORD));
        // Has to come before the step below: a length reaching past the end would otherwise move
        // the position out of the list.
        require(position + 2 * sizeof(DWORD) + length <= list.size(), "an entry running past the list");
        names += last == CLUSPROP_SYNTAX_NAME ? 1 : 0;
        // The length leaves out the padding, so it is rounded up to whole words: 6 bytes of data
        // move the position by 8 + 8 = 16. Position and list size are both multiples of 4, so the
        // padding fits whenever the data does.
        position += 2 * sizeof(DWORD) + ALIGN_CLUSPROP(length);
    }
    require(position == list.size() && last == CLUSPROP_SYNTAX_ENDMARK, "a list not closed by an end mark");
    require(word(0) == names, "a count that is not the number of names");
}

// Sends each code twice, first without an output buffer to learn the size, then with one of that
// size. It is a template because each kind of object has its own handle type and control function,
// all with the same parameter order. No host node and no input are passed, so only codes that read
// belong in the list.
template <class Control, class Handle>
void checkControls(Control control, Handle handle, std::initializer_list<DWORD> codes)
{
    for (DWORD code : codes) {
        DWORD needed = 0;
        const DWORD query = control(handle, nullptr, code, nullptr, 0, nullptr, 0, &needed);
        // Success without a buffer is accepted only when there is nothing to return. A property
        // list code still fails on that later, since checkPropertyList wants at least the count.
        require(query == ERROR_MORE_DATA || (query == ERROR_SUCCESS && needed == 0), "a size query went wrong");
        // Exactly the reported size, so that AddressSanitizer can see a write beyond it.
        std::vector<uint8_t> output(needed);
        DWORD returned = 0;
        require(control(handle, nullptr, code, nullptr, 0, output.data(), needed, &returned) == ERROR_SUCCESS,
                "a buffer of the reported size was refused");
        require(returned == needed, "a control answered another size than it reported");
        // The mask drops the object part of the code, leaving the operation to compare. These two
        // operations answer with a name, not a property list, so only their sizes are checked.
        if ((code & CLUSCTL_CONTROL_CODE_MASK) != CLCTL_GET_NODE &&
            (code & CLUSCTL_CONTROL_CODE_MASK) != CLCTL_GET_NETWORK) {
            checkPropertyList(output);
        }
    }
}

// Every entry of an open enumeration: as many as its count, each of its type,
// then ERROR_NO_MORE_ITEMS.
template <class Enum, class Count, class Close, class EnumHandle>
std::vector<std::u16string> walkEnum(Enum enumerate, Count count, Close close, EnumHandle handle, DWORD type)
{
    // Callers pass the result of the open call straight in, so a refused open is caught here,
    // before the handle is used.
    require(handle != nullptr, "an allowed enumeration was refused");
    std::vector<std::u16string> names;
    const DWORD entries = count(handle);
    for (DWORD i = 0; i < entries; ++i) {
        DWORD entryType = 0;
        // readText calls this twice for the same index, so asking for an entry must not move the
        // enumeration on. Both calls also write the entry's type, which is read only afterwards.
        names.push_back(readText([&](LPWSTR buffer, LPDWORD length) {
            return enumerate(handle, i, &entryType, buffer, length);
        }));
        // The type is a bit mask that may ask for several kinds at once, as CLUSTER_ENUM_ALL does,
        // so a shared bit is tested, not equality.
        require((entryType & type) != 0, "an entry of a type not asked for");
    }
    DWORD length = 0;
    // Indexes run from 0 to the count minus 1, so the count itself is the first one past the end.
    require(enumerate(handle, entries, nullptr, nullptr, &length) == ERROR_NO_MORE_ITEMS, "no end after the count");
    require(close(handle) == ERROR_SUCCESS, "an enumeration did not close");
    return names;
}

// The enumeration is closed again before this returns. Callers work on copied names and can open
// objects without holding it.
std::vector<std::u16string> clusterEnum(HCLUSTER cluster, DWORD type)
{
    return walkEnum(ClusterEnum, ClusterGetEnumCount, ClusterCloseEnum, ClusterOpenEnum(cluster, type), type);
}

// Each listed name must open, and each handle is closed before the next group, or the handle count
// at the end of the run would not be zero.
void walkGroups(HCLUSTER cluster)
{
    for (const std::u16string& name : clusterEnum(cluster, CLUSTER_ENUM_GROUP)) {
        HGROUP group = OpenClusterGroup(cluster, name.c_str());
        require(group != nullptr, "a listed group cannot be opened");
        // The call returns a state, not an error code. The lambda turns an unknown state into
        // GetLastError, so that readText sees ERROR_MORE_DATA for the size query and success for
        // the full buffer. The text itself is not needed.
        readText([&](LPWSTR buffer, LPDWORD length) {
            const bool known = GetClusterGroupState(group, buffer, length) != ClusterGroupStateUnknown;
            return known ? ERROR_SUCCESS : GetLastError();
        });
        checkControls(ClusterGroupControl, group,
                      {CLUSCTL_GROUP_GET_COMMON_PROPERTIES, CLUSCTL_GROUP_GET_RO_COMMON_PROPERTIES,
                       CLUSCTL_GROUP_GET_PRIVATE_PROPERTIES, CLUSCTL_GROUP_GET_RO_PRIVATE_PROPERTIES});
        for (DWORD type : {CLUSTER_GROUP_ENUM_CONTAINS, CLUSTER_GROUP_ENUM_NODES}) {
            walkEnum(ClusterGroupEnum, ClusterGroupGetEnumCount, ClusterGroupCloseEnum,
                     ClusterGroupOpenEnum(group, type), type);
        }
        require(CloseClusterGroup(group), "a group did not close");
    }
}

// Follows the same pattern as walkGroups, with the state asked for both with and without a text.
void walkResources(HCLUSTER cluster)
{
    for (const std::u16string& name : clusterEnum(cluster, CLUSTER_ENUM_RESOURCE)) {
        HRESOURCE resource = OpenClusterResource(cluster, name.c_str());
        require(resource != nullptr, "a listed resource cannot be opened");
        // All text arguments are null here: asking for the state alone must work without any
        // buffer.
        require(GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr) != ClusterResourceStateUnknown,
                "a resource without a state");
        readText([&](LPWSTR buffer, LPDWORD length) {
            // Only the last buffer and length pair, the group name, goes through the buffer
            // protocol; the node name stays null.
            const bool known =
                GetClusterResourceState(resource, nullptr, nullptr, buffer, length) != ClusterResourceStateUnknown;
            return known ? ERROR_SUCCESS : GetLastError();
        });
        checkControls(ClusterResourceControl, resource,
                      {CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES, CLUSCTL_RESOURCE_GET_RO_COMMON_PROPERTIES,
                       CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES, CLUSCTL_RESOURCE_GET_RO_PRIVATE_PROPERTIES});
        for (DWORD type : {CLUSTER_RESOURCE_ENUM_DEPENDS, CLUSTER_RESOURCE_ENUM_PROVIDES, CLUSTER_RESOURCE_ENUM_NODES}) {
            walkEnum(ClusterResourceEnum, ClusterResourceGetEnumCount, ClusterResourceCloseEnum,
                     ClusterResourceOpenEnum(resource, type), type);
        }
        require(CloseClusterResource(resource), "a resource did not close");
    }
}

void walkNodesAndNetworks(HCLUSTER cluster)
{
    for (const std::u16string& name : clusterEnum(cluster, CLUSTER_ENUM_NODE)) {
        HNODE node = OpenClusterNode(cluster, name.c_str());
        // The null test comes first, so the state is asked only of a handle that opened.
        require(node != nullptr && GetClusterNodeState(node) != ClusterNodeStateUnknown, "a listed node fails");
        checkControls(ClusterNodeControl, node,
                      {CLUSCTL_NODE_GET_COMMON_PROPERTIES, CLUSCTL_NODE_GET_RO_COMMON_PROPERTIES,
                       CLUSCTL_NODE_GET_PRIVATE_PROPERTIES, CLUSCTL_NODE_GET_RO_PRIVATE_PROPERTIES});
        walkEnum(ClusterNodeEnum, ClusterNodeGetEnumCount, ClusterNodeCloseEnum,
                 ClusterNodeOpenEnum(node, CLUSTER_NODE_ENUM_NETINTERFACES), CLUSTER_NODE_ENUM_NETINTERFACES);
        require(CloseClusterNode(node), "a node did not close");
    }
    for (const std::u16string& name : clusterEnum(cluster, CLUSTER_ENUM_NETWORK)) {
        HNETWORK network = OpenClusterNetwork(cluster, name.c_str());
        require(network != nullptr && GetClusterNetworkState(network) != ClusterNetworkStateUnknown,
                "a listed network fails");
        checkControls(ClusterNetworkControl, network,
                      {CLUSCTL_NETWORK_GET_COMMON_PROPERTIES, CLUSCTL_NETWORK_GET_RO_COMMON_PROPERTIES,
                       CLUSCTL_NETWORK_GET_PRIVATE_PROPERTIES, CLUSCTL_NETWORK_GET_RO_PRIVATE_PROPERTIES});
        walkEnum(ClusterNetworkEnum, ClusterNetworkGetEnumCount, ClusterNetworkCloseEnum,
                 ClusterNetworkOpenEnum(network, CLUSTER_NETWORK_ENUM_NETINTERFACES),
                 CLUSTER_NETWORK_ENUM_NETINTERFACES);
        require(CloseClusterNetwork(network), "a network did not close");
    }
    for (const std::u16string& name : clusterEnum(cluster, CLUSTER_ENUM_NETINTERFACE)) {
        HNETINTERFACE netInterface = OpenClusterNetInterface(cluster, name.c_str());
        require(netInterface != nullptr && GetClusterNetInterfaceState(netInterface) != ClusterNetInterfaceStateUnknown,
                "a listed network interface fails");
        // The last two codes ask for the interface's node and network and answer with names, the
        // case checkControls exempts from the property list check.
        checkControls(ClusterNetInterfaceControl, netInterface,
                      {CLUSCTL_NETINTERFACE_GET_COMMON_PROPERTIES, CLUSCTL_NETINTERFACE_GET_RO_COMMON_PROPERTIES,
                       CLUSCTL_NETINTERFACE_GET_PRIVATE_PROPERTIES, CLUSCTL_NETINTERFACE_GET_RO_PRIVATE_PROPERTIES,
                       CLUSCTL_NETINTERFACE_GET_NODE, CLUSCTL_NETINTERFACE_GET_NETWORK});
        require(CloseClusterNetInterface(netInterface), "a network interface did not close");
    }
}

// Runs only after a description was loaded. The cluster handle is opened first and closed last,
// because every walk opens its objects through it.
void walkCluster()
{
    HCLUSTER cluster = OpenCluster(nullptr);
    require(cluster != nullptr, "a loaded cluster cannot be opened");
    const std::u16string name = readText(
        [&](LPWSTR buffer, LPDWORD length) { return GetClusterInformation(cluster, buffer, length, nullptr); });
    // A second handle, closed while the first stays open; the walks below then show that the first
    // one still works.
    HCLUSTER byName = OpenCluster(name.c_str());
    require(byName != nullptr && CloseCluster(byName), "the cluster does not answer to its own name");
    checkControls(ClusterControl, cluster,
                  {CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, CLUSCTL_CLUSTER_GET_RO_COMMON_PROPERTIES,
                   CLUSCTL_CLUSTER_GET_PRIVATE_PROPERTIES, CLUSCTL_CLUSTER_GET_RO_PRIVATE_PROPERTIES});
    // The names from these three are dropped: what counts are the checks inside walkEnum. The last
    // asks for all types together.
    clusterEnum(cluster, CLUSTER_ENUM_RESTYPE);
    clusterEnum(cluster, CLUSTER_ENUM_INTERNAL_NETWORK);
    clusterEnum(cluster, CLUSTER_ENUM_ALL);
    walkGroups(cluster);
    walkResources(cluster);
    walkNodesAndNetworks(cluster);
    require(CloseCluster(cluster), "the cluster did not close");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with its size because the input has no terminator and may hold zero bytes, which stay
    // part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string fault = ClusterSimulation::installDescriptionText(text);
    if (fault.empty()) {
        walkCluster();
    } else {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        require(fault.rfind("cluster description \"<text>\": ", 0) == 0, "a fault that does not name its source");
        // The process runs many inputs, so this also catches a cluster left over from an earlier
        // one. GetLastError is read right after the failed open, before another call can change
        // it.
        require(OpenCluster(nullptr) == nullptr && GetLastError() == RPC_S_SERVER_UNAVAILABLE,
                "a refused description left a cluster that answers");
    }
    // Checked on both paths, since a refused text must not leave a handle either.
    require(ClusterSimulation::openHandleCount() == 0, "a handle was left open");
    ClusterSimulation::clearCallLog();
    return 0;
}
