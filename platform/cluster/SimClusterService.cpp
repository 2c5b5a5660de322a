#include "SimClusterService.h"

#include <iostream>

#include "ClusterChanges.h"
#include "DescriptionError.h"
#include "DescriptionLoader.h"
#include "DescriptionLocator.h"
#include "SimClusterFactory.h"

namespace clustersim {
namespace {

std::string faultText(const std::string& source, const std::string& fault) {
    return "cluster description \"" + source + "\": " + fault;
}

}  // namespace

SimClusterService& SimClusterService::instance() {
    static SimClusterService service;
    return service;
}

std::unique_lock<std::mutex> SimClusterService::lock() { return std::unique_lock<std::mutex>(mutex_); }

SimCluster* SimClusterService::cluster() {
    if (!loadAttempted_) loadFile(DescriptionLocator::defaultPath());
    return cluster_.get();
}

std::string SimClusterService::install(const ClusterDescription& description, const std::string& source) {
    loadAttempted_ = true;
    try {
        cluster_ = SimClusterFactory(lastObjectId_).build(description);
    } catch (const DescriptionError& e) {
        return failLoad(ERROR_INVALID_DATA, faultText(source, e.what()));
    }
    loadError_.clear();
    loadErrorCode_ = ERROR_SUCCESS;
    ClusterChanges(*cluster_, notifications_, lastObjectId_).notifyReconnect();
    return std::string();
}

std::string SimClusterService::installText(const std::string& json, const std::string& source) {
    loadAttempted_ = true;
    try {
        return install(DescriptionLoader::fromJson(json), source);
    } catch (const DescriptionError& e) {
        return failLoad(ERROR_INVALID_DATA, faultText(source, e.what()));
    }
}

std::string SimClusterService::loadFile(const std::string& path) {
    loadAttempted_ = true;
    std::string text;
    try {
        text = DescriptionLoader::readFile(path);
    } catch (const DescriptionError& e) {
        const std::string message = failLoad(ERROR_FILE_NOT_FOUND, faultText(path, e.what()));
        std::cerr << "winclusapi: " << message << std::endl;
        return message;
    }
    const std::string message = installText(text, path);
    if (!message.empty()) std::cerr << "winclusapi: " << message << std::endl;
    return message;
}

std::string SimClusterService::failLoad(DWORD code, const std::string& message) {
    cluster_.reset();
    loadError_ = message;
    loadErrorCode_ = code;
    return message;
}

}  // namespace clustersim
