#include "SimClusterService.h"

#include <iostream>

#include "ClusterChanges.h"
#include "DescriptionLoader.h"
#include "DescriptionLocator.h"
#include "SimClusterFactory.h"

namespace clustersim {
namespace {

std::string faultText(const std::string& source, const std::string& fault) {
    return "cluster description \"" + source + "\": " + fault;
}

}  // namespace

// Never destroyed: the cluster outlives the process's static objects, so
// that their destructors (a plug-in closing its cluster handle at exit) still
// find it.
SimClusterService& SimClusterService::instance() {
    static SimClusterService* const service = new SimClusterService;
    return *service;
}

std::unique_lock<std::mutex> SimClusterService::lock() { return std::unique_lock<std::mutex>(mutex_); }

SimCluster* SimClusterService::cluster() {
    if (!loadAttempted_) loadFile(DescriptionLocator::defaultPath());
    return cluster_.get();
}

std::string SimClusterService::install(const ClusterDescription& description, const std::string& source) {
    return load(source, [&]() -> const ClusterDescription& { return description; });
}

std::string SimClusterService::installText(const std::string& json, const std::string& source) {
    return load(source, [&] { return DescriptionLoader::fromJson(json); });
}

std::string SimClusterService::loadFile(const std::string& path) {
    const std::string message =
        load(path, [&] { return DescriptionLoader::fromJson(DescriptionLoader::readFile(path)); });
    if (!message.empty()) std::cerr << "winclusapi: " << message << std::endl;
    return message;
}

template <class Describe>
std::string SimClusterService::load(const std::string& source, Describe describe) {
    loadAttempted_ = true;
    try {
        cluster_ = SimClusterFactory(lastObjectId_).build(describe());
    } catch (const std::exception& e) {
        // Whatever the fault, the old cluster is gone and none takes its place.
        cluster_.reset();
        loadError_ = faultText(source, e.what());
        return loadError_;
    }
    loadError_.clear();
    ClusterChanges(*cluster_, notifications_, lastObjectId_).notifyReconnect();
    return std::string();
}

}  // namespace clustersim
