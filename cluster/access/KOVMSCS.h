#ifndef KOVMSCS_H
#define KOVMSCS_H

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>

#include <unicode/unistr.h>

#include "KOVMSCSBuffer.h"
#include "KOVMSCSErrors.h"
#include "KOVMSCSMoreDataGuard.h"
#include "KOVMSCSObjectTraits.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSPropertyListReader.h"
#include "KOVMSCSPropertyMap.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVProperty.h"
#include "KOVPropertyList.h"
#include "KOVUnicodeStringUtils.h"
#include "KOVWCHAR.h"
#include "cluster_enum_iterator.h"
#include "windows.h"

// What every kind of cluster object needs in the same way, on top of the
// kind's binding KOVMSCSObjectTraits<T>: open, close and state; a factory that
// makes a wrapper only for an object that exists; readers of one related
// name; the names of an enumeration; the common and private properties.
//
// Readers start with a small buffer and grow it to the size the cluster
// reports; every buffer is released before they return or throw. Failures of
// the binding reach the caller with their class unchanged, so a vanished
// object stays a KOVMSCSObjectNotFoundException.
template <class T>
class KOVMSCS {
    typedef KOVMSCSObjectTraits<T> Traits;

public:
    typedef typename Traits::ObjectHandle ObjectHandle;

    static ObjectHandle open(HCLUSTER hCluster, LPCWSTR lpszName) { return Traits::open(hCluster, lpszName); }

    static void close(ObjectHandle hObject) { Traits::close(hObject); }

    static auto getState(ObjectHandle hObject) { return Traits::getState(hObject); }

    // Proves that the object exists (one open and close on the plug-in's
    // cluster handle) before it makes the wrapper from the name. The wrapper
    // is the kind itself; a caller may name another type made from a name.
    template <class Wrapper = T>
    static Wrapper getMSCSObject(const icu::UnicodeString& name)
    {
        const HCLUSTER hCluster = KOVMSCSPlugin::getMSCSPlugin()->getHCluster();
        std::u16string wideName;
        try {
            wideName = KOVUnicodeStringUtils::createWCHARStringFromUnicodeString(name);
        } catch (KOVNativeException& e) {
            KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
            throw;
        }
        Traits::close(Traits::open(hCluster, toWCHAR(wideName.c_str())));
        return Wrapper(name);
    }

    // The owner node of a group or resource, the node of a network interface.
    static icu::UnicodeString getOwningNodeName(ObjectHandle hObject)
    {
        return readName(hObject, &Traits::getOwningNodeName, Traits::owningNodeNameFunction, "getOwningNodeName");
    }

    // The group that holds a resource.
    static icu::UnicodeString getOwningGroupName(ObjectHandle hObject)
    {
        return readName(hObject, &Traits::getOwningGroupName, Traits::owningGroupNameFunction,
                        "getOwningGroupName");
    }

    // The network of a network interface.
    static icu::UnicodeString getNetworkName(ObjectHandle hObject)
    {
        return readName(hObject, &Traits::getNetworkName, Traits::networkNameFunction, "getNetworkName");
    }

    // The names of the enumeration in the cluster's order. When the cluster
    // runs out of entries before the count it reported, the list ends there.
    static std::list<icu::UnicodeString> getMSCSClusterEnumList(ObjectHandle hObject, DWORD dwType)
    {
        std::list<icu::UnicodeString> names;
        cluster_enum_iterator<T> it = cluster_enum_iterator<T>::begin(hObject, dwType);
        const cluster_enum_iterator<T> last = cluster_enum_iterator<T>::end(hObject, dwType);
        while (it != last) {
            icu::UnicodeString name;
            try {
                const std::u16string wideName = *it;
                if (it == last) {
                    break;
                }
                name = KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(wideName.c_str());
            } catch (KOVNativeException& e) {
                KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
                KOVNativeLogger& logger = KOVNativeLogger::getNativeLogger();
                logger.fine(CLASS_NAME, "getMSCSClusterEnumList", "Failed to convert name.");
                logger.exception(CLASS_NAME, "getMSCSClusterEnumList", e);
                throw;
            }
            names.push_back(name);
            ++it;
        }
        return names;
    }

    static void getMSCSCommonProperties(ObjectHandle hObject, KOVMSCSPropertyMap& map)
    {
        getMSCSProperties(hObject, false, map);
    }

    static void getMSCSPrivateProperties(ObjectHandle hObject, KOVMSCSPropertyMap& map)
    {
        getMSCSProperties(hObject, true, map);
    }

    // Adds the values of the object's common or private property list to the map.
    static void getMSCSProperties(ObjectHandle hObject, bool privateProperties, KOVMSCSPropertyMap& map)
    {
        const DWORD code = privateProperties ? Traits::privatePropertiesCode : Traits::commonPropertiesCode;
        KOVMSCSBuffer<BYTE, 512> buffer;
        KOVMSCSMoreDataGuard guard;
        DWORD bytesReturned = 0;
        DWORD result = ERROR_MORE_DATA;
        while (result == ERROR_MORE_DATA) {
            result = Traits::clusterControl(hObject, code, nullptr, 0, buffer.data(), buffer.capacity(),
                                            &bytesReturned);
            if (result == ERROR_MORE_DATA) {
                guard.growBuffer(buffer, bytesReturned, bytesReturned, CLASS_NAME, "getMSCSProperties", __FILE__,
                                 __LINE__, Traits::controlFunction);
            }
        }
        parsePropertyList(buffer.data(), std::min(bytesReturned, buffer.capacity()), map);
    }

    static void parsePropertyList(const void* list, DWORD size, KOVMSCSPropertyMap& map)
    {
        KOVMSCSPropertyListReader::parse(list, size, map);
    }

    // One property per map entry, in the map's order, after those already in the list.
    static void toKOVPropertyList(const KOVMSCSPropertyMap& map, KOVPropertyList& list)
    {
        for (const auto& entry : map) {
            list.add(KOVProperty(entry.first, entry.second));
        }
    }

private:
    static constexpr const char* CLASS_NAME = "KOVMSCS<>";

    template <class Handle>
    static icu::UnicodeString readName(Handle hObject, DWORD (*binding)(Handle, LPWSTR, LPDWORD),
                                       const char* function, const char* method)
    {
        KOVMSCSBuffer<WCHAR, 16> buffer;
        KOVMSCSMoreDataGuard guard;
        DWORD result = ERROR_MORE_DATA;
        DWORD count = 0;
        while (result == ERROR_MORE_DATA) {
            count = buffer.capacity();
            result = binding(hObject, buffer.data(), &count);
            if (result == ERROR_MORE_DATA) {
                guard.growBuffer(buffer, count, static_cast<uint64_t>(count) + 1, CLASS_NAME, method, __FILE__,
                                 __LINE__, function);
            }
        }
        const std::u16string name = buffer.text(count);
        try {
            return KOVUnicodeStringUtils::createUnicodeStringFromWCHARString(name.c_str());
        } catch (KOVNativeException& e) {
            KOVMSCSErrors::completeConversionFailure(e, 4012, u"KOVY0008E");
            throw;
        }
    }
};

#endif
