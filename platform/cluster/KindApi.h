/*
 * Implements the shared API calls as templates over the object kind, with a traits type that
 * supplies the handle types and handle kinds. Each call builds an ApiCall, lets it check the
 * handle through enter, and returns at once with that status if the check fails; only then are the
 * cluster, object or record used. Opening stores a record in the handle registry, and enumerations
 * carry their entries in that record, so later reads need no second look at the cluster.
 */
#ifndef KINDAPI_H
#define KINDAPI_H

// The calls that every kind of cluster object answers the same way, written
// once: open, close, state, control, and the enumeration family.
#include "ApiCall.h"
#include "ControlDispatcher.h"
#include "EnumerationBuilder.h"
#include "ObjectKinds.h"
#include "OutputBuffer.h"
#include "PropertyListReader.h"
#include "Utf16Text.h"
#include "clusapi.h"

namespace clustersim {

// Left undefined on purpose for other kinds, so using the templates below with a kind that has no
// specialization does not compile.
template <ObjectKind Kind>
struct KindTraits;

template <>
struct KindTraits<ObjectKind::Cluster> {
    using Handle = HCLUSTER;
    using EnumHandle = HCLUSENUM;
    static constexpr HandleKind handle = HandleKind::Cluster;
    static constexpr HandleKind enumHandle = HandleKind::ClusterEnum;
};

template <>
struct KindTraits<ObjectKind::Group> {
    using Handle = HGROUP;
    using EnumHandle = HGROUPENUM;
    static constexpr HandleKind handle = HandleKind::Group;
    static constexpr HandleKind enumHandle = HandleKind::GroupEnum;
};

template <>
struct KindTraits<ObjectKind::Resource> {
    using Handle = HRESOURCE;
    using EnumHandle = HRESENUM;
    static constexpr HandleKind handle = HandleKind::Resource;
    static constexpr HandleKind enumHandle = HandleKind::ResourceEnum;
};

template <>
struct KindTraits<ObjectKind::Node> {
    using Handle = HNODE;
    using EnumHandle = HNODEENUM;
    static constexpr HandleKind handle = HandleKind::Node;
    static constexpr HandleKind enumHandle = HandleKind::NodeEnum;
};

template <>
struct KindTraits<ObjectKind::Network> {
    using Handle = HNETWORK;
    using EnumHandle = HNETWORKENUM;
    static constexpr HandleKind handle = HandleKind::Network;
    static constexpr HandleKind enumHandle = HandleKind::NetworkEnum;
};

// Has no enumeration handle, so EnumApi cannot be instantiated for this kind.
template <>
struct KindTraits<ObjectKind::NetInterface> {
    using Handle = HNETINTERFACE;
    static constexpr HandleKind handle = HandleKind::NetInterface;
};

template <ObjectKind Kind>
class ObjectApi {
    using Traits = KindTraits<Kind>;
    using Handle = typename Traits::Handle;

public:
    static Handle open(const char* function, HCLUSTER hCluster, LPCWSTR name) {
        ApiCall call(function);
        const DWORD status = call.enterOpen(hCluster, name);
        if (status != ERROR_SUCCESS) return failedHandle<Handle>(status);
        // The name is resolved once; the handle remembers the object's id, not its name or
        // address.
        const SimObject* object = call.cluster().find(Kind, Utf16Text::fromApi(name));
        if (object == nullptr) return failedHandle<Handle>(ObjectKinds::notFoundCode(Kind));
        return static_cast<Handle>(call.service().handles().open({Traits::handle, object->id, {}}));
    }

    // Closing works also when the object has gone.
    static BOOL close(const char* function, Handle handle) {
        ApiCall call(function);
        // False lets the call through although the object is gone; otherwise such a handle could
        // never be released.
        const DWORD status = call.enter(handle, Traits::handle, false);
        if (status != ERROR_SUCCESS) return failedBool(status);
        call.service().handles().close(handle, Traits::handle);
        if constexpr (Kind == ObjectKind::Cluster) {
            // The cluster itself may be gone as well, and then the close is reported with an empty
            // name. The handle serves only as a key for finding registrations, so it may be used
            // after it was closed above.
            const std::u16string name = call.hasCluster() ? call.cluster().name : std::u16string();
            call.service().notifications().sourceClosed(handle, name);
        }
        return TRUE;
    }

    // The stored state is cast to the state type that the caller names, since every kind has its
    // own enumeration for it.
    template <class State>
    static State state(const char* function, Handle handle) {
        ApiCall call(function);
        const DWORD status = call.enter(handle, Traits::handle);
        if (status != ERROR_SUCCESS) return failedState<State>(status);
        return static_cast<State>(call.object()->state);
    }

    static DWORD control(const char* function, Handle handle, HNODE hostNode, DWORD code, LPVOID inBuffer, DWORD inSize,
                         LPVOID outBuffer, DWORD outSize, LPDWORD bytesReturned) {
        ApiCall call(function, CallStyle::WritesOutput);
        DWORD status = call.enter(handle, Traits::handle);
        if (status != ERROR_SUCCESS) return status;
        SimNode* host = nullptr;
        // Resolves the optional host node argument only to validate it; host is not used
        // afterwards.
        status = call.nodeArgument(hostNode, host);
        if (status != ERROR_SUCCESS) return status;
        const DWORD controlFunction = code & CLUSCTL_CONTROL_CODE_MASK;
        // The control code carries both an object part and a function part. A set function counts
        // as a property write only when the object part fits this handle's kind; any other code
        // goes to the dispatcher.
        const bool ownKind = CLUSCTL_GET_CONTROL_OBJECT(code) == ObjectKinds::controlObject(Kind);
        if (ownKind &&
            (controlFunction == CLCTL_SET_COMMON_PROPERTIES || controlFunction == CLCTL_SET_PRIVATE_PROPERTIES)) {
            return setProperties(call, controlFunction == CLCTL_SET_PRIVATE_PROPERTIES, inBuffer, inSize,
                                 bytesReturned);
        }
        ControlAnswer answer = ControlDispatcher::run(call.cluster(), Kind, call.object(), code);
        if (answer.status != ERROR_SUCCESS) return answer.status;
        // Replaced after the status check, so a test's output never hides a control that failed.
        // The size rules below then apply to the replaced bytes.
        if (const auto* replaced = call.service().faults().output(call.function(), call.objectName())) {
            answer.data = *replaced;
        }
        status = OutputBuffer::bytes(answer.data, outBuffer, outSize, bytesReturned, call.moreDataInjected());
        // Must follow the copy above: growing earlier would already be part of the size reported
        // to the caller.
        if (status == ERROR_MORE_DATA && answer.growableList) grow(call, answer.privateList);
        return status;
    }

private:
    static DWORD setProperties(ApiCall& call, bool privateList, LPVOID inBuffer, DWORD inSize, LPDWORD bytesReturned) {
        // Writing properties returns no data, so the size is zero on every path from here.
        if (bytesReturned != nullptr) *bytesReturned = 0;
        // Checked before the list is read, so that an injected failure leaves the properties
        // unchanged.
        if (call.moreDataInjected()) return ERROR_MORE_DATA;
        const auto properties = PropertyListReader::read(inBuffer, inSize);
        if (!properties) return ERROR_INVALID_DATA;
        return call.changes().setProperties(Kind, call.object(), privateList, *properties);
    }

    // A growth armed by a test lands right after a short answer, so that the
    // size just reported is too small for the reader's next call.
    static void grow(ApiCall& call, bool privateList) {
        SimObject* object = call.object();
        // The cluster has no object of its own, so a null object means the cluster's table and
        // name.
        PropertyTable& table = object != nullptr ? object->properties : call.cluster().properties;
        const std::u16string& name = object != nullptr ? object->name : call.cluster().name;
        const auto bytes = call.service().faults().takeGrowth(Kind, name, privateList);
        if (!bytes) return;
        SimProperty padding;
        // The number follows the length of the list, so repeated growths get different names: a
        // list of 4 properties gets SimulatedGrowth5, the next growth SimulatedGrowth6.
        padding.name = u"SimulatedGrowth" + Utf16Text::decimal(table.list(privateList).size() + 1);
        padding.format = PropertyFormat::Binary;
        padding.bytes.assign(*bytes, 0xA5);
        // Goes directly into the table and not through changes(), and it stays there after this
        // call.
        table.set(privateList, padding);
    }
};

template <ObjectKind Kind>
class EnumApi {
    using Traits = KindTraits<Kind>;
    using Handle = typename Traits::Handle;
    using EnumHandle = typename Traits::EnumHandle;

public:
    // Takes the snapshot while the call is active and moves it into the handle's record. An empty
    // list is a valid enumeration; only a refused type fails.
    static EnumHandle open(const char* function, Handle handle, DWORD type) {
        ApiCall call(function);
        const DWORD status = call.enter(handle, Traits::handle);
        if (status != ERROR_SUCCESS) return failedHandle<EnumHandle>(status);
        auto entries = EnumerationBuilder::build(call.cluster(), Kind, call.object(), type);
        if (!entries) return failedHandle<EnumHandle>(ERROR_INVALID_PARAMETER);
        const ObjectId id = call.object() != nullptr ? call.object()->id : noObject;
        return static_cast<EnumHandle>(call.service().handles().open({Traits::enumHandle, id, std::move(*entries)}));
    }

    static DWORD count(const char* function, EnumHandle handle) {
        ApiCall call(function);
        // The object need not exist any more, because the entries were copied at open.
        const DWORD status = call.enter(handle, Traits::enumHandle, false);
        if (status != ERROR_SUCCESS) {
            // The return value is a plain count and cannot carry an error, so the code goes to the
            // last error. A 0 alone may also mean an empty enumeration.
            SetLastError(status);
            return 0;
        }
        return static_cast<DWORD>(call.record().entries.size());
    }

    static DWORD enumerate(const char* function, EnumHandle handle, DWORD index, LPDWORD type, LPWSTR name,
                           LPDWORD count) {
        ApiCall call(function, CallStyle::WritesOutput);
        DWORD status = call.enter(handle, Traits::enumHandle, false);
        if (status != ERROR_SUCCESS) return status;
        const auto& entries = call.record().entries;
        // Callers can count up from 0 until this code ends their loop.
        if (index >= entries.size()) return ERROR_NO_MORE_ITEMS;
        status = OutputBuffer::text(entries[index].name, name, count, call.moreDataInjected());
        // The type is also written when the name did not fit, so a caller asking for the size
        // learns it too; only an invalid parameter leaves it untouched.
        if (type != nullptr && status != ERROR_INVALID_PARAMETER) *type = entries[index].type;
        return status;
    }

    static DWORD close(const char* function, EnumHandle handle) {
        ApiCall call(function);
        const DWORD status = call.enter(handle, Traits::enumHandle, false);
        if (status != ERROR_SUCCESS) return status;
        call.service().handles().close(handle, Traits::enumHandle);
        return ERROR_SUCCESS;
    }
};

}  // namespace clustersim

#endif
