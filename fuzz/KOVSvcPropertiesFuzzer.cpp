// libFuzzer target of the service properties file, as an operator could
// write it, and of the Java virtual machine options built from what it
// holds: no crash or sanitizer report, and no value cut short in an option
// (at a NUL byte) unless the properties name the key that the service host
// refuses to start with.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "KOVSvcJavaParameters.h"
#include "KOVSvcProperties.h"

namespace {

void require(bool condition, const char* what, const std::string& option) {
    if (!condition) {
        std::fprintf(stderr, "properties file: %s: %s\n", what, option.c_str());
        std::abort();
    }
}

// The file the reader loads: a memory file of this process, so that no
// file is left behind however the process ends.
int propertiesFile() {
    static const int fd = memfd_create("kovsvc-properties", 0);
    return fd;
}

// Option texts as the virtual machine reads them: up to their first NUL.
std::string optionText(const JavaVMInitArgs& arguments, int index) {
    return arguments.nOptions > index ? std::string(arguments.options[index].optionString) : std::string();
}

void checkOptions(const KOVSvcProperties& properties, const JavaVMInitArgs& arguments) {
    const std::string apx = properties.getProperty("apx-home");
    const std::string root = properties.getProperty("kov-install-root");
    const std::string cfg = properties.getProperty("kov-cfg-root");
    const std::string kov = cfg + "/" + properties.getProperty("service-kov-properties");
    require(arguments.nOptions == 8, "not eight options", std::to_string(arguments.nOptions));
    const std::string classPath = optionText(arguments, 0);
    require(classPath.rfind("-Djava.class.path=", 0) == 0, "the class path option", classPath);
    require(classPath.find(root + "/msg") != std::string::npos, "the class path lost the install root", classPath);
    require(apx.empty() || classPath.find(apx + "/java/jre/lib/ext") != std::string::npos,
            "the class path lost the application server's runtime", classPath);
    const std::string expected[] = {
        "-Djava.security.auth.login.config=" + cfg + "/" + properties.getProperty("service-jaas-properties"),
        "-Djava.library.path=" + root + "/lib",
        "-Dpelkit.propertyFileDir=" + cfg,
        "-Dpelkit.propertyFileName=" + properties.getProperty("service-pelkit-properties"),
        "-Dcom.norvak.kov.adapter.configFile=" + kov,
        "-DKOVDMNPROPERTIES=" + kov,
        "-Dcom.norvak.kov.adapter.configSSL=" + cfg + "/" + properties.getProperty("service-ssl-properties"),
    };
    for (int i = 0; i < 7; ++i) {
        require(optionText(arguments, i + 1) == expected[i], "an option does not hold its values whole",
                optionText(arguments, i + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static_cast<void>(argc);
    static_cast<void>(argv);
    // The reader's error lines (a UTF-16 file) would flood the output;
    // sanitizer reports do not go through this stream.
    std::cerr.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = propertiesFile();
    require(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
            "the input could not be written", "");
    const KOVSvcProperties properties("/proc/self/fd/" + std::to_string(fd));
    char* listing = properties.toString();
    require(listing != nullptr, "no listing", "");
    delete[] listing;

    KOVSvcJavaParameters parameters;
    require(parameters.buildServiceParams(&properties), "the options were not built", "");
    const JavaVMInitArgs arguments = parameters.getJavaVMInitArgs();
    // A value that holds a NUL ends there in every C string made of it; the
    // service host refuses such a file before it builds any option.
    const std::string refusedKey = properties.keyHoldingNul();
    if (refusedKey.empty()) {
        checkOptions(properties, arguments);
    } else {
        require(std::memchr(data, 0, size) != nullptr, "a file without a NUL byte refused", refusedKey);
    }
    return 0;
}
