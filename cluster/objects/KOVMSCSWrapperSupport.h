#ifndef KOVMSCSWRAPPERSUPPORT_H
#define KOVMSCSWRAPPERSUPPORT_H

#include <initializer_list>
#include <list>
#include <new>
#include <string>

#include <unicode/unistr.h>

#include "KOVMSCS.h"
#include "KOVMSCSBase.h"
#include "KOVMSCSCluster.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSErrors.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSPropertyMap.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVRequest.h"
#include "KOVResource.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "KOVWCHAR.h"
#include "cluster_enum_iterator.h"

// What the object wrappers do in the same way: converting names for the
// cluster API, cloning, closing cached handles, walking the cluster's
// objects, selecting by key, and the pieces of publishing a resource.
// Internal to the library.
class KOVMSCSFilter;

class KOVMSCSWrapperSupport {
public:
    // The four automation states of one published resource.
    struct States {
        icu::UnicodeString desired;
        icu::UnicodeString observed;
        icu::UnicodeString operational;
        icu::UnicodeString compound;
    };

    KOVMSCSWrapperSupport() = delete;

    // The name as the cluster API takes it. A failed conversion gets the
    // message KOVY0008E, is traced with the name and thrown on.
    static std::u16string toClusterName(const char* className, const char* method, const icu::UnicodeString& name);

    static States mapStates(uint32_t persistentState, uint32_t mscsState, int kind);

    // Takes "Description" out of the map; empty when it is not there.
    static icu::UnicodeString takeDescription(KOVMSCSPropertyMap& map);

    // The "PersistentState" of a group or resource; KOVY0008E with the
    // missing text when the map has none.
    static uint32_t persistentStateOf(const KOVMSCSPropertyMap& map, const char* className, const char* fileName,
                                      const char* method, const char* missingText);

    // The resource with the key's fields and the mapped states; the desired
    // states are the mapped one, as for groups and move-group resources.
    static KOVResource newResource(const KOVResourceKey& key, const States& states);

    static int appendIfMatches(KOVResourceList& resources, const KOVResource& resource,
                               const KOVFilterCriteriaList& filter);
    // The same for a resource the caller no longer needs: it is moved in.
    static int appendIfMatches(KOVResourceList& resources, KOVResource&& resource,
                               const KOVFilterCriteriaList& filter);

    // "KOVY0011E" for a key that no wrapper of the kind serves, "KOVZ0010E"
    // for any other request: networks and interfaces refuse every request.
    [[noreturn]] static void refuseRequest(const char* className, const char* fileName, bool eligibleKey,
                                           const KOVRequest& request);

    // A heap copy; KOVY0010E when there is no memory for it.
    template <class Wrapper>
    static KOVMSCSBase* cloneOf(const Wrapper& object, const char* className, const char* fileName,
                                const char* allocationTrace)
    {
        Wrapper* const copy = new (std::nothrow) Wrapper(object);
        if (copy == nullptr) {
            reportNoMemoryForClone(className, fileName, allocationTrace, sizeof(Wrapper));
        }
        return copy;
    }

    // The copy, traced as the object's "clone".
    template <class Wrapper>
    static KOVMSCSBase* tracedCloneOf(const Wrapper& object, const char* className, const char* fileName,
                                      const char* allocationTrace)
    {
        return traced(className, "clone", [&] { return cloneOf(object, className, fileName, allocationTrace); });
    }

    // Never throws: a destructor's close that fails is traced and dropped.
    template <class Kind, class Handle>
    static void closeQuietly(Handle& handle, const char* className, const char* method) noexcept
    {
        if (handle == nullptr) {
            return;
        }
        try {
            KOVMSCS<Kind>::close(handle);
        } catch (const KOVNativeException& e) {
            traceFailedClose(className, method, e);
        } catch (...) {
        }
        handle = nullptr;
    }

    // How a walk over the cluster treats an object deleted between being
    // named and being read: its exception passes on, or it is left out.
    enum class OnVanished { propagate, skip };

    // How the cluster enumerates one kind of object, and the names under
    // which that kind's enumerations trace.
    struct Enumeration {
        DWORD type;
        const char* className;
        const char* matchingMethod;
        const char* allMethod;
        OnVanished onVanished;
    };

    // Runs the step between the method's entering and exiting traces; a step
    // that throws leaves without the exiting trace.
    template <class Step>
    static auto traced(const char* className, const char* method, Step step) -> decltype(step())
    {
        KOVNativeLogger::getNativeLogger().entering(className, method);
        auto result = step();
        KOVNativeLogger::getNativeLogger().exiting(className, method);
        return result;
    }

    // The frame of a filter enumeration: a non-empty filter that cannot
    // select the kind gives 0 at once, with only the entry traced.
    template <class Walk>
    static int enumerateIfEligible(const KOVFilterCriteriaList& filter,
                                   bool (*isEligibleForFilter)(const KOVFilterCriteriaList&), const char* className,
                                   const char* method, Walk walk)
    {
        KOVNativeLogger::getNativeLogger().entering(className, method);
        if (!filter.empty() && !isEligibleForFilter(filter)) {
            return 0;
        }
        const int count = walk();
        KOVNativeLogger::getNativeLogger().exiting(className, method);
        return count;
    }

    // The cluster's objects of the kind that may pass the filter, in the
    // cluster's order, as values without handles.
    template <class Wrapper>
    static int enumMatchingValues(const Enumeration& kind, std::list<Wrapper>& wrappers,
                                  const KOVFilterCriteriaList& filter)
    {
        return enumerateIfEligible(filter, &Wrapper::isEligibleForFilter, kind.className, kind.matchingMethod, [&] {
            return forEachClusterObject(
                kind.type, [&](const WCHAR* name) { return keepIfPreMatches(kind, wrappers, name, filter); });
        });
    }

    template <class Wrapper>
    static int enumMatchingObjects(const Enumeration& kind, KOVMSCSObjectList& objects,
                                   const KOVFilterCriteriaList& filter)
    {
        return traced(kind.className, kind.matchingMethod, [&] {
            std::list<Wrapper> wrappers;
            enumMatchingValues(kind, wrappers, filter);
            return addAll(objects, wrappers);
        });
    }

    template <class Wrapper>
    static int enumMatchingByKeys(const Enumeration& kind, KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
    {
        return traced(kind.className, kind.matchingMethod, [&] { return addByKeys<Wrapper>(objects, keys); });
    }

    template <class Wrapper>
    static int enumAll(const Enumeration& kind, KOVMSCSObjectList& objects)
    {
        return traced(kind.className, kind.allMethod,
                      [&] { return enumMatchingObjects<Wrapper>(kind, objects, KOVFilterCriteriaList()); });
    }

    // Walks the cluster's objects of one enumeration type in the cluster's
    // order; `visit` takes each name and returns whether it kept the object.
    template <class Visit>
    static int forEachClusterObject(DWORD type, Visit visit)
    {
        const HCLUSTER hCluster = KOVMSCSPlugin::getMSCSPlugin()->getHCluster();
        cluster_enum_iterator<KOVMSCSCluster> it = cluster_enum_iterator<KOVMSCSCluster>::begin(hCluster, type);
        const cluster_enum_iterator<KOVMSCSCluster> last = cluster_enum_iterator<KOVMSCSCluster>::end(hCluster, type);
        int count = 0;
        for (; it != last; ++it) {
            const std::u16string name = *it;
            if (it == last) {
                break;
            }
            if (visit(toWCHAR(name.c_str()))) {
                ++count;
            }
        }
        return count;
    }

    // Adds the wrappers of the kind to the list for each eligible key whose
    // object exists; a key naming no object is skipped.
    template <class Wrapper>
    static int addByKeys(KOVMSCSObjectList& objects, const KOVResourceKeyList& keys)
    {
        int count = 0;
        for (const KOVResourceKey& key : keys) {
            if (!Wrapper::isEligibleForKey(key)) {
                continue;
            }
            try {
                objects.add(KOVMSCS<Wrapper>::getMSCSObject(key.getResourceName()));
                ++count;
            } catch (const KOVMSCSObjectNotFoundException&) {
            }
        }
        return count;
    }

    template <class Wrapper>
    static int addAll(KOVMSCSObjectList& objects, const std::list<Wrapper>& wrappers)
    {
        for (const Wrapper& wrapper : wrappers) {
            objects.add(wrapper);
        }
        return static_cast<int>(wrappers.size());
    }

    static bool isPluginDomain(const KOVResourceKey& key);

    // Do two names denote the same cluster object? The cluster matches names
    // without regard to case.
    static bool sameName(const icu::UnicodeString& name, const icu::UnicodeString& other);

    // Can the filter select relations of one of these types? Only a filter
    // of relation criteria that the filter knows can.
    static bool relationFilterSelects(const KOVMSCSFilter& filter, std::initializer_list<icu::UnicodeString> types);
    // An absent relation type or direction criterion holds every value.
    static bool relationTypeHolds(const KOVMSCSFilter& filter, const icu::UnicodeString& type);
    static bool directionHolds(const KOVMSCSFilter& filter, const icu::UnicodeString& direction);

    // Runs the step on an object that may have vanished since it was named;
    // false, with nothing done, when it has.
    template <class Step>
    static bool ifStillThere(const char* className, const char* method, Step step)
    {
        try {
            step();
            return true;
        } catch (const KOVMSCSObjectNotFoundException& e) {
            KOVNativeLogger::getNativeLogger().exception(className, method, e);
            return false;
        }
    }

private:
    template <class Wrapper>
    static bool keepIfPreMatches(const Enumeration& kind, std::list<Wrapper>& wrappers, const WCHAR* name,
                                 const KOVFilterCriteriaList& filter)
    {
        if (kind.onVanished == OnVanished::propagate) {
            return keepIfPreMatches(wrappers, name, filter);
        }
        bool kept = false;
        ifStillThere(kind.className, kind.matchingMethod, [&] { kept = keepIfPreMatches(wrappers, name, filter); });
        return kept;
    }

    template <class Wrapper>
    static bool keepIfPreMatches(std::list<Wrapper>& wrappers, const WCHAR* name, const KOVFilterCriteriaList& filter)
    {
        Wrapper wrapper(name);
        if (!wrapper.preMatchFilter(filter)) {
            return false;
        }
        wrappers.push_back(wrapper);
        return true;
    }

    [[noreturn]] static void reportNoMemoryForClone(const char* className, const char* fileName,
                                                    const char* allocationTrace, std::size_t size);
    static void traceFailedClose(const char* className, const char* method, const KOVNativeException& e) noexcept;
};

#endif
