#ifndef KOV_SERVICE_HOST_KOVSVCJAVAPARAMETERS_H
#define KOV_SERVICE_HOST_KOVSVCJAVAPARAMETERS_H

#include <jni.h>

#include <string>
#include <vector>

class KOVSvcProperties;

// The start-up arguments of the Java virtual machine: the system properties
// that tell the Java adapter where its libraries, messages and configuration
// are, and the hooks that the launcher adds. Owns every option text.
class KOVSvcJavaParameters {
public:
    KOVSvcJavaParameters();
    ~KOVSvcJavaParameters();
    KOVSvcJavaParameters(const KOVSvcJavaParameters&) = delete;
    KOVSvcJavaParameters& operator=(const KOVSvcJavaParameters&) = delete;

    // Adds the eight system-property options; false for null properties.
    bool buildServiceParams(const KOVSvcProperties* properties);
    // Returns the new option count.
    int addParameter(const std::string& optionText, void* extraInfo);
    // Points at this object's options, so this object must outlive the call
    // that receives the arguments.
    JavaVMInitArgs getJavaVMInitArgs() const;

    // The folders, each followed by the Java archives in it in name order,
    // joined with the platform's path-list separator.
    static std::string classPath(const std::vector<std::string>& folders);

private:
    static std::vector<std::string> jarsIn(const std::string& folder);
    static bool isJar(const std::string& name);

    jint version;
    jint nOptions;
    JavaVMOption* options;
    jboolean ignoreUnrecognized;
    jint capacity;
};

#endif
