#include "KOVSvcJavaParameters.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "KOVSvcLogger.h"
#include "KOVSvcPaths.h"
#include "KOVSvcProperties.h"
#include "KOVSvcText.h"

namespace {

// The eight service options leave two free slots, so the eleventh option is the first to make the
// array grow.
const jint INITIAL_CAPACITY = 10;

// The extra byte takes the terminating zero that the virtual machine needs. The destructor
// releases the copy with delete[].
char* copyOf(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// With ignoreUnrecognized false, one option unknown to the runtime makes the creation of the
// virtual machine fail.
KOVSvcJavaParameters::KOVSvcJavaParameters()
    : version(JNI_VERSION_1_4),
      nOptions(0),
      options(new JavaVMOption[INITIAL_CAPACITY]),
      ignoreUnrecognized(JNI_FALSE),
      capacity(INITIAL_CAPACITY) {}

KOVSvcJavaParameters::~KOVSvcJavaParameters() {
    // Slots from nOptions on were never set, so their pointers must not be deleted. extraInfo
    // stays the caller's.
    for (jint i = 0; i < nOptions; ++i) {
        delete[] options[i].optionString;
    }
    delete[] options;
}

bool KOVSvcJavaParameters::buildServiceParams(const KOVSvcProperties* properties) {
    if (properties == nullptr) {
        logError(__FILE__, "KOVSvcJavaParameters::buildServiceParams", "Service Properties are empty");
        return false;
    }
    const std::string apx = properties->getProperty("apx-home");
    const std::string root = properties->getProperty("kov-install-root");
    const std::string cfg = properties->getProperty("kov-cfg-root");
    const std::string kovProperties = cfg + "/" + properties->getProperty("service-kov-properties");

    // The Java runtimes this service runs on refuse java.ext.dirs; the same
    // folders and their archives go on the class path instead.
    std::vector<std::string> folders;
    // An empty apx-home would otherwise yield "/java/jre/lib", a folder at the file system's root.
    if (!apx.empty()) {
        folders.push_back(apx + "/java/jre/lib");
        folders.push_back(apx + "/java/jre/lib/ext");
    }
    folders.push_back(root + "/lib");
    folders.push_back(root + "/msg");

    addParameter("-Djava.class.path=" + classPath(folders), nullptr);
    addParameter("-Djava.security.auth.login.config=" + cfg + "/" + properties->getProperty("service-jaas-properties"),
                 nullptr);
    addParameter("-Djava.library.path=" + root + "/lib", nullptr);
    addParameter("-Dpelkit.propertyFileDir=" + cfg, nullptr);
    addParameter("-Dpelkit.propertyFileName=" + properties->getProperty("service-pelkit-properties"), nullptr);
    addParameter("-Dcom.norvak.kov.adapter.configFile=" + kovProperties, nullptr);
    addParameter("-DKOVDMNPROPERTIES=" + kovProperties, nullptr);
    addParameter("-Dcom.norvak.kov.adapter.configSSL=" + cfg + "/" + properties->getProperty("service-ssl-properties"),
                 nullptr);
    return true;
}

int KOVSvcJavaParameters::addParameter(const std::string& optionText, void* extraInfo) {
    logInfo(__FILE__, "KOVSvcJavaParameters::addParameter", "Parameter is: " + optionText);
    if (extraInfo != nullptr) {
        logInfo(__FILE__, "KOVSvcJavaParameters::addParameter", "Extra Info was provided.");
    }
    if (nOptions == capacity) {
        // Only the pointers move to the new array, so the texts stay valid and are still freed
        // once.
        auto* grown = new JavaVMOption[static_cast<std::size_t>(capacity) * 2];
        std::copy(options, options + nOptions, grown);
        delete[] options;
        options = grown;
        capacity *= 2;
    }
    options[nOptions].optionString = copyOf(optionText);
    options[nOptions].extraInfo = extraInfo;
    return ++nOptions;
}

JavaVMInitArgs KOVSvcJavaParameters::getJavaVMInitArgs() const {
    for (jint i = 0; i < nOptions; ++i) {
        logInfo(__FILE__, "KOVSvcJavaParameters::getJavaVMInitArgs", options[i].optionString);
    }
    JavaVMInitArgs arguments;
    arguments.version = version;
    arguments.nOptions = nOptions;
    arguments.options = options;
    arguments.ignoreUnrecognized = ignoreUnrecognized;
    return arguments;
}

std::string KOVSvcJavaParameters::classPath(const std::vector<std::string>& folders) {
    std::string path;
    for (const std::string& folder : folders) {
        std::vector<std::string> entries{folder};
        // A folder on the class path supplies loose classes and resources but not the archives in
        // it, so each archive needs an entry of its own.
        for (std::string& jar : jarsIn(folder)) {
            entries.push_back(std::move(jar));
        }
        for (const std::string& entry : entries) {
            // Writing the separator before each later entry leaves none at the end, where Java
            // would read an empty entry as the current directory.
            if (!path.empty()) {
                path += PATH_LIST_SEPARATOR;
            }
            path += entry;
        }
    }
    return path;
}

// A folder that does not exist or cannot be read holds no archive. The
// folder walk names files as the file system does; an archive whose name the
// ANSI code page cannot hold could not be named to the virtual machine.
std::vector<std::string> KOVSvcJavaParameters::jarsIn(const std::string& folder) {
    std::vector<std::string> jars;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(pathOfAnsi(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name;
        const bool named = ansiOfPath(entry->path().filename(), name);
        if (!isJar(name) || !entry->is_regular_file(error)) {
            continue;
        }
        if (!named) {
            logError(__FILE__, "KOVSvcJavaParameters::buildServiceParams",
                     "Left out of the class path, as its name cannot be given in the ANSI code page: " + folder + "/" +
                         name);
            continue;
        }
        jars.push_back(folder + "/" + name);
    }
    std::sort(jars.begin(), jars.end());
    return jars;
}

// Windows file names ignore case: M.JAR is an archive as much as m.jar.
bool KOVSvcJavaParameters::isJar(const std::string& name) {
    const std::string suffix = ".jar";
    return name.size() > suffix.size() && equalsIgnoreCase(name.substr(name.size() - suffix.size()).c_str(), suffix.c_str());
}
