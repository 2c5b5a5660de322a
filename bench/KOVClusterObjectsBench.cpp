// Selecting and publishing cluster resources through the wrappers on a
// simulated cluster of 10 nodes, one group per ten resources and 1,000 or
// 10,000 resources, by filter and by key. Besides the time, each benchmark
// reports the cluster API calls per selected resource: the cost must grow
// with the number of objects and no faster. The offline check of a resource
// walks the dependency hulls of the quorum and of the adapter's service
// resource; with the quorum on a ladder of shared dependencies its calls
// and its time must grow with the ladder's size and no faster, also when the
// ladder's last rung leads back to its first (a loop that a cluster refuses
// but that its state may show mid-change).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ClusterSimulation.h"
#include "KOVFilterCriteriaList.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSResource.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"

using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using icu::UnicodeString;

namespace {

// Resource n has type TYPES[n % 5], in the cluster and in the keys alike, so a change of length
// must reach both places.
const char* const TYPES[] = {"Physical Disk", "IP Address", "Network Name", "Generic Service", "File Share"};
const int RESOURCES_PER_GROUP = 10;

// The width is an argument and pads with zeros: R, 7 and 5 give R00007. It is a minimum, so a
// longer number keeps its digits.
std::string numbered(const char* prefix, int number, int width)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s%0*d", prefix, width, number);
    return text;
}

// Groups go to the nodes in turn and resources fill the groups in order: resource 1234 is R01234
// in G0123 on N04, a File Share. The size must be a multiple of ten, since a remainder would name
// a group that was not added.
ClusterDescription benchCluster(int resources)
{
    ClusterDescription cluster;
    cluster.name = "BENCH";
    for (const char* type : TYPES) {
        cluster.addResourceType(type);
    }
    for (int node = 1; node <= 10; ++node) {
        cluster.addNode(numbered("N", node, 2));
    }
    for (int group = 0; group < resources / RESOURCES_PER_GROUP; ++group) {
        cluster.addGroup(numbered("G", group, 4), numbered("N", group % 10 + 1, 2));
    }
    for (int resource = 0; resource < resources; ++resource) {
        cluster.addResource(numbered("R", resource, 5), numbered("G", resource / RESOURCES_PER_GROUP, 4),
                            TYPES[resource % 5]);
    }
    return cluster;
}

// The cluster that the name stands for, installed once for all benchmarks
// that use it, then changed by `change` when one is given.
void useCluster(const std::string& name, const std::function<ClusterDescription()>& build,
                const std::function<bool()>& change = {})
{
    static std::string installed;
    if (installed == name) {
        return;
    }
    if (ClusterSimulation::installDescription(build()) != "" || (change && !change())) {
        std::abort();
    }
    if (installed.empty()) {
        KOVPropertyList properties;
        properties.add(KOVProperty(u"plugin-domain-name", u"BenchDomain"));
        properties.add(KOVProperty(u"service-name", u"BenchService"));
        initMSCSPlugin(properties);
    }
    installed = name;
}

void useCluster(int resources)
{
    useCluster("resources-" + std::to_string(resources), [=] { return benchCluster(resources); });
}

// Two nodes; in group GQ the quorum Q depends on both resources of the
// ladder's first rung and each resource of a rung on both of the next
// rung's; in group GS the adapter's service S depends on its disk SD, and
// O is a resource of its own.
ClusterDescription ladderCluster(int ladderResources)
{
    ClusterDescription cluster;
    cluster.name = "LADDER";
    for (const char* type : {"Physical Disk", "Local Quorum", "Generic Service"}) {
        cluster.addResourceType(type);
    }
    cluster.addNode("N1");
    cluster.addNode("N2");
    cluster.addGroup("GQ", "N1");
    std::vector<std::string> nextRung;
    for (int rung = ladderResources / 2; rung >= 1; --rung) {
        std::vector<std::string> names;
        for (const char* side : {"a", "b"}) {
            names.push_back(numbered("L", rung, 2) + side);
            cluster.addResource(names.back(), "GQ", "Physical Disk").dependsOn = nextRung;
        }
        nextRung = names;
    }
    cluster.addResource("Q", "GQ", "Local Quorum").dependsOn = nextRung;
    cluster.quorum.resource = "Q";
    cluster.addGroup("GS", "N2");
    cluster.addResource("SD", "GS", "Physical Disk");
    clustersim::ResourceDescription& service = cluster.addResource("S", "GS", "Generic Service");
    service.dependsOn = {"SD"};
    service.privateProperties.push_back(clustersim::PropertyDescription::sz("ServiceName", "BenchService"));
    cluster.addResource("O", "GS", "Physical Disk");
    return cluster;
}

KOVFilterCriteriaList filterOf(const char16_t* name, const char16_t* value)
{
    KOVFilterCriteriaList filter;
    // Without a name the filter stays empty and the value is not read, as BM_ResourcesByFilter_All
    // needs.
    if (name != nullptr) {
        filter.add(KOVFilterCriteria(name, u"=", {value}));
    }
    return filter;
}

KOVResourceKeyList moveGroupKeys(int resources)
{
    KOVResourceKeyList keys;
    for (int resource = 0; resource < resources; ++resource) {
        // Name width and type index repeat those of benchCluster, so key 3 is R00003 with class
        // MSCS.MoveGroup.Generic Service. The domain is the one useCluster gives the plug-in.
        keys.add(KOVResourceKey(u"BenchDomain", u"", UnicodeString::fromUTF8(numbered("R", resource, 5)),
                                UnicodeString(u"MSCS.MoveGroup.") + UnicodeString::fromUTF8(TYPES[resource % 5])));
    }
    return keys;
}

// The cluster keeps only its latest calls, so publishing is counted a slice
// of wrappers at a time.
struct Run {
    std::size_t selected = 0;
    std::size_t published = 0;
    std::size_t calls = 0;
};

template <class Select>
Run selectAndPublish(Select select, const KOVFilterCriteriaList& filter)
{
    Run run;
    ClusterSimulation::clearCallLog();
    KOVMSCSObjectList objects;
    select(objects);
    run.calls += ClusterSimulation::callLog().size();
    run.selected = objects.size();
    KOVResourceList resources;
    std::size_t inSlice = 0;
    // The calls of the selection are already counted, so the log is emptied before publishing
    // starts.
    ClusterSimulation::clearCallLog();
    for (KOVMSCSBase* member : objects) {
        member->toKOVResourceList(resources, filter);
        if (++inSlice == 1000) {
            run.calls += ClusterSimulation::callLog().size();
            ClusterSimulation::clearCallLog();
            inSlice = 0;
        }
    }
    // Cleared before the last count, so that calls made while clearing are included: 2,500
    // wrappers are counted after 1,000, after 2,000 and here.
    objects.clear();
    run.calls += ClusterSimulation::callLog().size();
    run.published = resources.size();
    return run;
}

template <class Select>
void measure(benchmark::State& state, Select select, const KOVFilterCriteriaList& filter)
{
    useCluster(static_cast<int>(state.range(0)));
    Run run;
    // Each iteration overwrites run, so the counters below describe the last iteration and not a
    // sum.
    for (auto _ : state) {
        run = selectAndPublish(select, filter);
        benchmark::DoNotOptimize(run.published);
    }
    state.counters["selected"] = static_cast<double>(run.selected);
    state.counters["published"] = static_cast<double>(run.published);
    state.counters["calls_per_selected"] = run.selected == 0 ? 0.0 : double(run.calls) / double(run.selected);
}

void byFilter(benchmark::State& state, const char16_t* name, const char16_t* value)
{
    const KOVFilterCriteriaList filter = filterOf(name, value);
    measure(
        state, [&](KOVMSCSObjectList& objects) { KOVMSCSResource::enumMatchingMSCSResources(objects, filter); },
        filter);
}

void BM_ResourcesByFilter_All(benchmark::State& state) { byFilter(state, nullptr, nullptr); }

void BM_ResourcesByFilter_OneClass(benchmark::State& state)
{
    // This is the type at index 3, which one resource in five has: 200 of 1,000.
    byFilter(state, u"filterResourceClass", u"MSCS.MoveGroup.Generic Service");
}

void BM_ResourcesByFilter_NamePattern(benchmark::State& state) { byFilter(state, u"filterResourceName", u"R*1"); }

void BM_ResourcesByKey_All(benchmark::State& state)
{
    // Built before the timed loop, so the measured time leaves out making the keys. The publishing
    // step gets an empty filter.
    const KOVResourceKeyList keys = moveGroupKeys(static_cast<int>(state.range(0)));
    measure(
        state, [&](KOVMSCSObjectList& objects) { KOVMSCSResource::enumMatchingMSCSResources(objects, keys); },
        KOVFilterCriteriaList());
}

// One offline check of O, which is protected by neither hull, on the
// ladder as described or with its loop.
void offlineCheck(benchmark::State& state, bool looped)
{
    const int ladderResources = static_cast<int>(state.range(0));
    const std::string name = (looped ? "looped-ladder-" : "ladder-") + std::to_string(ladderResources);
    // The last rung's first resource depends on the first rung's.
    const auto closeLoop = [=] {
        return ClusterSimulation::addDependencyUnchecked(numbered("L", ladderResources / 2, 2) + "a", "L01a");
    };
    useCluster(
        name, [=] { return ladderCluster(ladderResources); }, looped ? std::function<bool()>(closeLoop) : nullptr);
    KOVMSCSResource resource(UnicodeString(u"O"));
    std::size_t calls = 0;
    std::size_t enumerations = 0;
    for (auto _ : state) {
        ClusterSimulation::clearCallLog();
        benchmark::DoNotOptimize(resource.isEligibleForOffline());
        calls = ClusterSimulation::callLog().size();
        enumerations = ClusterSimulation::callCount("ClusterResourceOpenEnum");
    }
    state.counters["calls_per_check"] = static_cast<double>(calls);
    state.counters["dependency_reads"] = static_cast<double>(enumerations);
}

void BM_OfflineCheck_Ladder(benchmark::State& state) { offlineCheck(state, false); }

void BM_OfflineCheck_LoopedLadder(benchmark::State& state) { offlineCheck(state, true); }

}  // namespace

BENCHMARK(BM_ResourcesByFilter_All)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByFilter_OneClass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByFilter_NamePattern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByKey_All)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfflineCheck_Ladder)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Arg(44)->Arg(80)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_OfflineCheck_LoopedLadder)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Arg(44)->Arg(80)->Unit(
    benchmark::kMicrosecond);

BENCHMARK_MAIN();
