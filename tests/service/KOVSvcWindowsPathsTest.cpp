// The Windows definition of the host's paths, built here on its own.
#include <gtest/gtest.h>

#include <string>

#include "KOVSvcPaths.h"

namespace {

TEST(WindowsJvmLibraryPathTest, LiesInTheRuntimesClassicFolderBelowTheHome) {
    struct Case {
        std::string home;
        std::string library;
    };
    const Case cases[] = {
        {"C:/java", "C:/java/bin/classic\\jvm.dll"},
        {"C:\\Program Files\\Java\\jre", "C:\\Program Files\\Java\\jre/bin/classic\\jvm.dll"},
        {"", "/bin/classic\\jvm.dll"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jvmLibraryPath(c.home), c.library) << "home " << c.home;
    }
}

}  // namespace
