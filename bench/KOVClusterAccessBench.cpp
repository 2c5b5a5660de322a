// Reading every resource of a cluster through the access layer, against the
// cluster API stand-in, as the plug-in reads a resource to publish it: open,
// state, owner node and group, common and private properties, dependencies,
// dependents and possible owners, close. What one resource costs should not
// grow with the cluster: 10,000 resources should cost about ten times 1,000.
//
// Counters: `resources` per CPU second, and `calls_per_object`, the cluster
// API calls made for one resource (from the stand-in's call log), which must
// stay the same whatever the cluster's size.
#include <cstddef>
#include <list>
#include <string>

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include "ClusterSimulation.h"
#include "KOVMSCS.h"
#include "KOVMSCSPropertyMap.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSResourceTraits.h"
#include "clusapi.h"

using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using clustersim::PropertyDescription;

namespace {

typedef KOVMSCS<KOVMSCSResource> Resources;

constexpr int RESOURCES_PER_GROUP = 10;

// Two nodes; groups of ten resources, each resource after the first of its
// group depending on the one before it, each with a private property.
ClusterDescription clusterOf(int resources)
{
    ClusterDescription description;
    description.name = "BENCH";
    description.addResourceType("Generic Service");
    description.addNode("NODE1");
    description.addNode("NODE2");
    for (int i = 0; i < resources; ++i) {
        const std::string group = "Group " + std::to_string(i / RESOURCES_PER_GROUP);
        if (i % RESOURCES_PER_GROUP == 0) {
            description.addGroup(group, "NODE1");
        }
        auto& resource = description.addResource("Resource " + std::to_string(i), group, "Generic Service");
        if (i % RESOURCES_PER_GROUP != 0) {
            resource.dependsOn.push_back("Resource " + std::to_string(i - 1));
        }
        resource.privateProperties.push_back(PropertyDescription::sz("ServiceName", "Service" + std::to_string(i)));
    }
    return description;
}

// Everything the plug-in reads of one resource; returns a figure that depends
// on all of it, so that nothing is optimised away.
std::size_t readResource(HCLUSTER cluster, const icu::UnicodeString& name)
{
    const std::u16string wideName(reinterpret_cast<const char16_t*>(name.getBuffer()),
                                  static_cast<std::size_t>(name.length()));
    const HRESOURCE resource = Resources::open(cluster, wideName.c_str());
    std::size_t figure = static_cast<std::size_t>(Resources::getState(resource));
    figure += static_cast<std::size_t>(Resources::getOwningNodeName(resource).length());
    figure += static_cast<std::size_t>(Resources::getOwningGroupName(resource).length());
    KOVMSCSPropertyMap properties;
    Resources::getMSCSCommonProperties(resource, properties);
    Resources::getMSCSPrivateProperties(resource, properties);
    figure += properties.size();
    for (DWORD type : {CLUSTER_RESOURCE_ENUM_DEPENDS, CLUSTER_RESOURCE_ENUM_PROVIDES, CLUSTER_RESOURCE_ENUM_NODES}) {
        figure += Resources::getMSCSClusterEnumList(resource, type).size();
    }
    Resources::close(resource);
    return figure;
}

void BM_ReadEveryResource(benchmark::State& state)
{
    const int resources = static_cast<int>(state.range(0));
    if (!ClusterSimulation::installDescription(clusterOf(resources)).empty()) {
        state.SkipWithError("the cluster description was refused");
        return;
    }
    const HCLUSTER cluster = OpenCluster(nullptr);
    const std::list<icu::UnicodeString> names =
        KOVMSCS<KOVMSCSCluster>::getMSCSClusterEnumList(cluster, CLUSTER_ENUM_RESOURCE);
    for (auto _ : state) {
        std::size_t figure = 0;
        for (const icu::UnicodeString& name : names) {
            figure += readResource(cluster, name);
        }
        benchmark::DoNotOptimize(figure);
    }
    state.SetItemsProcessed(state.iterations() * resources);

    // Counted outside the timing, one resource at a time, so that the call
    // log's limit never cuts the count short.
    std::size_t calls = 0;
    for (const icu::UnicodeString& name : names) {
        ClusterSimulation::clearCallLog();
        readResource(cluster, name);
        calls += ClusterSimulation::callLog().size();
    }
    state.counters["calls_per_object"] = static_cast<double>(calls) / resources;
    CloseCluster(cluster);
}

BENCHMARK(BM_ReadEveryResource)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
