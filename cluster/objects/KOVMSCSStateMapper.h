#ifndef KOVMSCSSTATEMAPPER_H
#define KOVMSCSSTATEMAPPER_H

#include <array>
#include <cstdint>

#include <unicode/unistr.h>

#include "KOVClusterExport.h"

// Cluster states to the four automation states, by one fixed table per kind
// of cluster object. Groups and resources also give their persistent state
// (the "PersistentState" property), which decides the desired state.
class KOVCLUSTER_API KOVMSCSStateMapper {
public:
    // Kinds of cluster object.
    static constexpr int GROUP = 0;
    static constexpr int RESOURCE = 1;
    static constexpr int NODE = 2;
    static constexpr int NETWORK = 3;
    static constexpr int NET_INTERFACE = 4;

    KOVMSCSStateMapper() = delete;

    // mscsState is the number the cluster API returned for the object, -1
    // (as 0xFFFFFFFF) included; persistentState is 0 for kinds without one.
    static void getKOVStates(uint32_t persistentState, uint32_t mscsState, int kind, icu::UnicodeString& desired,
                             icu::UnicodeString& observed, icu::UnicodeString& operational,
                             icu::UnicodeString& compound);

protected:
    // Observed, operational and desired, in this order.
    static std::array<icu::UnicodeString, 3> getKOVObservedOperationalStates(uint32_t persistentState,
                                                                             uint32_t mscsState, int kind);
    static icu::UnicodeString getKOVDesiredState(uint32_t persistentState);
    static icu::UnicodeString getKOVCompoundState(const icu::UnicodeString& operational);
};

#endif
