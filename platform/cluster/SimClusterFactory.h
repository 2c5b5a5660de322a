#ifndef SIMCLUSTERFACTORY_H
#define SIMCLUSTERFACTORY_H

#include <memory>
#include <string>

#include "ClusterDescription.h"
#include "SimCluster.h"

namespace clustersim {

// Builds the in-memory cluster from a description, or refuses it whole with
// a DescriptionError that names the first fault: an empty or duplicate name,
// a reference to an object that does not exist, a dependency across groups
// or in a cycle, a state its kind does not have.
class SimClusterFactory {
public:
    // Ids are taken from the counter, so objects of different builds never
    // share an id.
    explicit SimClusterFactory(ObjectId& nextId);

    std::unique_ptr<SimCluster> build(const ClusterDescription& description);

    static SimProperty convertProperty(const PropertyDescription& property, const std::string& path);

private:
    template <class T, class Description>
    T& addObject(SimObjectList<T>& list, const Description& description, const std::string& path, const char* kind);
    void setVersion();
    void addResourceTypes();
    void addNodes();
    void addNetworks();
    void addNetInterfaces();
    void addGroups();
    void addResources();
    void addDependencies();
    void checkNoCycle(const SimResource& start, const std::string& path) const;
    void setQuorum();
    void addProperties();
    template <class T, class Description, class Standard>
    void addKindProperties(const SimObjectList<T>& list, const std::vector<Description>& described,
                           const char* listName, Standard standard) const;
    static void fillProperties(PropertyTable& table, const std::vector<SimProperty>& standard,
                               const ObjectDescription& description, const std::string& path);
    static void fillList(PropertyTable& table, bool privateList, const std::vector<PropertyDescription>& described,
                         const std::string& path);

    ObjectId& nextId_;
    const ClusterDescription* description_ = nullptr;
    std::unique_ptr<SimCluster> cluster_;
};

}  // namespace clustersim

#endif
