// Selecting and publishing cluster resources through the wrappers on a
// simulated cluster of 10 nodes, one group per ten resources and 1,000 or
// 10,000 resources, by filter and by key. Besides the time, each benchmark
// reports the cluster API calls per selected resource: the cost must grow
// with the number of objects and no faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

// The cluster of that size, installed once for all benchmarks of the size.
void useCluster(int resources)
{
    static int installed = 0;
    // The benchmark library may call a function several times while it settles the iteration
    // count, and those calls share one cluster. A change of size replaces it: 1,000, 10,000, 1,000
    // installs three times.
    if (installed == resources) {
        return;
    }
    if (ClusterSimulation::installDescription(benchCluster(resources)) != "") {
        std::abort();
    }
    // Zero means that no cluster was installed before, so the plug-in is initialised once, after
    // the first installation, and not again for later sizes.
    if (installed == 0) {
        KOVPropertyList properties;
        properties.add(KOVProperty(u"plugin-domain-name", u"BenchDomain"));
        initMSCSPlugin(properties);
    }
    installed = resources;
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

}  // namespace

// The argument arrives as state.range(0), the number of resources.
BENCHMARK(BM_ResourcesByFilter_All)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByFilter_OneClass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByFilter_NamePattern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourcesByKey_All)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
