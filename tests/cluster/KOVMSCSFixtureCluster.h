#ifndef KOVMSCSFIXTURECLUSTER_H
#define KOVMSCSFIXTURECLUSTER_H

// The small cluster that the wrapper tests read, and a fixture that starts
// the plug-in on it once per process and ends every test with no handle
// open but the plug-in's own cluster handle.
//
//   nodes     N1, N2
//   network   Net1, with the interfaces "N1 - Net1" and "N2 - Net1"
//   group G0  (owner N1, preferred N1 N2): quorum Q -> disk D
//   group G1  (owner N1, preferred N1):   service S ("Generic Service",
//             private "ServiceName") -> I -> J
//   group G2  (owner N2, no preferred):   diamond A -> B, C; B, C -> D2
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClusterSimulation.h"
#include "KOVMSCSTestSupport.h"
#include "KOVFilterCriteriaList.h"
#include "KOVMSCSPlugin.h"
#include "KOVProperty.h"
#include "KOVPropertyList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"

namespace kovtest {

const char* const FIXTURE_DOMAIN = "FixtureDomain";
// A program of its own builds the fixture for a plug-in without a service name.
#ifndef KOV_FIXTURE_SERVICE_NAME
#define KOV_FIXTURE_SERVICE_NAME "KOVService"
#endif
const char* const FIXTURE_SERVICE = KOV_FIXTURE_SERVICE_NAME;
// The "ServiceName" of the service resource S.
const char* const SERVICE_OF_S = "KOVService";

inline clustersim::ClusterDescription fixtureCluster()
{
    using clustersim::PropertyDescription;
    clustersim::ClusterDescription cluster;
    cluster.name = "FIXTURE";
    for (const char* type : {"Physical Disk", "Local Quorum", "Generic Service", "IP Address", "Network Name"}) {
        cluster.addResourceType(type);
    }
    cluster.addNode("N1");
    cluster.addNode("N2");
    cluster.addNetwork("Net1");
    cluster.addNetInterface("N1 - Net1", "N1", "Net1");
    cluster.addNetInterface("N2 - Net1", "N2", "Net1");

    cluster.addGroup("G0", "N1").preferredOwners = {"N1", "N2"};
    cluster.addResource("D", "G0", "Physical Disk");
    cluster.addResource("Q", "G0", "Local Quorum").dependsOn = {"D"};
    cluster.quorum.resource = "Q";

    cluster.addGroup("G1", "N1").preferredOwners = {"N1"};
    cluster.addResource("J", "G1", "Network Name");
    cluster.addResource("I", "G1", "IP Address").dependsOn = {"J"};
    clustersim::ResourceDescription& service = cluster.addResource("S", "G1", "Generic Service");
    service.dependsOn = {"I"};
    service.privateProperties.push_back(PropertyDescription::sz("ServiceName", SERVICE_OF_S));

    cluster.addGroup("G2", "N2");
    cluster.addResource("D2", "G2", "Physical Disk");
    cluster.addResource("B", "G2", "Physical Disk").dependsOn = {"D2"};
    cluster.addResource("C", "G2", "Physical Disk").dependsOn = {"D2"};
    cluster.addResource("A", "G2", "Generic Service").dependsOn = {"B", "C"};
    return cluster;
}

inline icu::UnicodeString fixtureDomain() { return icu::UnicodeString(FIXTURE_DOMAIN, -1, US_INV); }

inline KOVFilterCriteria criterion(const icu::UnicodeString& name, std::list<icu::UnicodeString> values = {})
{
    return KOVFilterCriteria(name, u"=", values);
}

inline KOVFilterCriteriaList criteria(std::initializer_list<KOVFilterCriteria> list)
{
    KOVFilterCriteriaList result;
    for (const KOVFilterCriteria& c : list) {
        result.add(c);
    }
    return result;
}

// A key of the plug-in's domain.
inline KOVResourceKey fixtureKey(const icu::UnicodeString& node, const icu::UnicodeString& name,
                                 const icu::UnicodeString& resourceClass)
{
    return KOVResourceKey(fixtureDomain(), node, name, resourceClass);
}

inline KOVResourceKeyList keys(std::initializer_list<KOVResourceKey> list)
{
    KOVResourceKeyList result;
    for (const KOVResourceKey& key : list) {
        result.add(key);
    }
    return result;
}

// Each resource as "name@node/class", in list order.
inline std::vector<std::string> published(const KOVResourceList& resources)
{
    std::vector<std::string> result;
    for (const KOVResource& resource : resources) {
        std::string text;
        (resource.getResourceName() + u"@" + resource.getNodeName() + u"/" + resource.getResourceClass())
            .toUTF8String(text);
        result.push_back(text);
    }
    return result;
}

// Every enumeration the cluster API can open, of the cluster or an object.
inline std::size_t enumerationsOpened()
{
    std::size_t count = 0;
    for (const char* function : {"ClusterOpenEnum", "ClusterGroupOpenEnum", "ClusterResourceOpenEnum",
                                 "ClusterNodeOpenEnum", "ClusterNetworkOpenEnum"}) {
        count += clustersim::ClusterSimulation::callCount(function);
    }
    return count;
}

// On another fixture base, such as the one of tests that call into a JVM.
template <class Base>
class ClusterWrapperTestOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        install(fixtureCluster());
        startPluginOnce();
        clustersim::ClusterSimulation::clearCallLog();
    }

    void TearDown() override
    {
        clustersim::ClusterSimulation::clearFaults();
        EXPECT_EQ(clustersim::ClusterSimulation::openHandleCount(), 1u) << "handles left open besides the plug-in's";
        EXPECT_EQ(clustersim::ClusterSimulation::openHandleCount(clustersim::HandleKind::Cluster), 1u);
        EXPECT_EQ(clustersim::ClusterSimulation::closedHandleUseCount(), 0u) << "a call through a closed handle";
        Base::TearDown();
    }

    // Replaces the cluster; the plug-in's handle stays valid.
    static void install(const clustersim::ClusterDescription& description)
    {
        ASSERT_EQ(clustersim::ClusterSimulation::installDescription(description), "");
    }

private:
    static void startPluginOnce()
    {
        static bool started = false;
        if (started) {
            return;
        }
        KOVPropertyList properties;
        properties.add(KOVProperty(u"mscs-cluster-name", u""));
        properties.add(KOVProperty(u"plugin-domain-name", icu::UnicodeString(FIXTURE_DOMAIN, -1, US_INV)));
        properties.add(KOVProperty(u"service-name", icu::UnicodeString(FIXTURE_SERVICE, -1, US_INV)));
        initMSCSPlugin(properties);
        started = true;
    }
};

using ClusterWrapperTest = ClusterWrapperTestOn<::testing::Test>;

}  // namespace kovtest

#endif
