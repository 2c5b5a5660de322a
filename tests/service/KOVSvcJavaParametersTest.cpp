#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KOVSvcJavaParameters.h"
#include "KOVSvcProperties.h"
#include "TemporaryStateFolder.h"

using ::testing::ElementsAre;

namespace {

class JavaParametersTest : public ::testing::Test {
protected:
    // Writes the content to a file, builds the options from it and returns their texts in order.
    std::vector<std::string> optionsFor(const std::string& content) {
        const std::string path = folder.sandbox() + "/service.properties";
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the properties are read.
        std::ofstream(path) << content;
        KOVSvcProperties properties(path);
        KOVSvcJavaParameters parameters;
        EXPECT_TRUE(parameters.buildServiceParams(&properties));
        const JavaVMInitArgs arguments = parameters.getJavaVMInitArgs();
        EXPECT_EQ(arguments.version, JNI_VERSION_1_4);
        // With JNI_FALSE the virtual machine refuses to start on an option it does not know,
        // instead of skipping it.
        EXPECT_EQ(arguments.ignoreUnrecognized, JNI_FALSE);
        std::vector<std::string> options;
        for (jint i = 0; i < arguments.nOptions; ++i) {
            // Copied into a string, because the options array belongs to the parameters object,
            // which ends with this function.
            options.emplace_back(arguments.options[i].optionString);
            EXPECT_EQ(arguments.options[i].extraInfo, nullptr);
        }
        return options;
    }

    kovtest::TemporaryStateFolder folder;
};

TEST_F(JavaParametersTest, BuildsTheEightOptionsFromTheProperties) {
    const std::string root = folder.sandbox() + "/root";
    std::filesystem::create_directories(root + "/lib");
    std::filesystem::create_directories(root + "/msg");
    // b.jar is created before a.jar, yet a.jar is expected first, so the class path is sorted by
    // name. notes.txt must not appear in it.
    for (const char* jar : {"/lib/b.jar", "/lib/a.jar", "/msg/m.jar", "/lib/notes.txt"}) {
        std::ofstream(root + jar) << "x";
    }
    const std::vector<std::string> options = optionsFor(
        "kov-install-root=" + root +
        "\nkov-cfg-root=/cfg\nservice-jaas-properties=jaas.cfg\nservice-pelkit-properties=pelkit.cfg\n"
        "service-kov-properties=kov.cfg\nservice-ssl-properties=ssl.cfg\n");
    // Each folder comes before its own jars, lib before msg. The file kov.cfg is passed under two
    // names, and the other files are likewise prefixed with the configuration root, except
    // pelkit.cfg, whose folder and name are separate options.
    EXPECT_THAT(options, ElementsAre("-Djava.class.path=" + root + "/lib:" + root + "/lib/a.jar:" + root +
                                         "/lib/b.jar:" + root + "/msg:" + root + "/msg/m.jar",
                                     "-Djava.security.auth.login.config=/cfg/jaas.cfg",
                                     "-Djava.library.path=" + root + "/lib", "-Dpelkit.propertyFileDir=/cfg",
                                     "-Dpelkit.propertyFileName=pelkit.cfg",
                                     "-Dcom.norvak.kov.adapter.configFile=/cfg/kov.cfg", "-DKOVDMNPROPERTIES=/cfg/kov.cfg",
                                     "-Dcom.norvak.kov.adapter.configSSL=/cfg/ssl.cfg"));
}

TEST_F(JavaParametersTest, FindsArchivesWhateverTheCaseOfTheirSuffix) {
    const std::string lib = folder.sandbox() + "/root/lib";
    std::filesystem::create_directories(lib);
    for (const char* file : {"/a.jar", "/B.JAR", "/c.Jar", "/d.jarx", "/e.JAR.txt"}) {
        std::ofstream(lib + file) << "x";
    }
    const std::vector<std::string> options = optionsFor("kov-install-root=" + folder.sandbox() + "/root\n");
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options[0], "-Djava.class.path=" + lib + ":" + lib + "/B.JAR:" + lib + "/a.jar:" + lib + "/c.Jar:" +
                              folder.sandbox() + "/root/msg");
}

TEST_F(JavaParametersTest, PutsTheApplicationServersRuntimeFirstAndKeepsEmptyParts) {
    const std::vector<std::string> options = optionsFor("apx-home=/apx\nkov-install-root=/r\n");
    ASSERT_EQ(options.size(), 8u);
    // The two runtime folders come before the service's own. Here /r/lib and /r/msg add no jars
    // but are still listed as folders.
    EXPECT_EQ(options[0], "-Djava.class.path=/apx/java/jre/lib:/apx/java/jre/lib/ext:/r/lib:/r/msg");
    // An empty root and an empty file name leave just the slash between them. The option is kept,
    // so the list still has eight entries and the positions do not shift.
    EXPECT_EQ(options[1], "-Djava.security.auth.login.config=/");
    EXPECT_EQ(options[3], "-Dpelkit.propertyFileDir=");
}

TEST(JavaParametersGrowthTest, KeepsEveryOptionWhenTheArrayGrows) {
    KOVSvcJavaParameters parameters;
    // Null properties are refused and add nothing: the first addParameter below still returns 1.
    EXPECT_FALSE(parameters.buildServiceParams(nullptr));
    int hook = 0;
    for (int i = 1; i <= 11; ++i) {
        // The return value is the number of options so far. Only the eleventh carries extra data,
        // which shows that the pointer is stored along with its text.
        EXPECT_EQ(parameters.addParameter("-Dn=" + std::to_string(i), i == 11 ? &hook : nullptr), i);
    }
    const JavaVMInitArgs arguments = parameters.getJavaVMInitArgs();
    ASSERT_EQ(arguments.nOptions, 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(std::string(arguments.options[i].optionString), "-Dn=" + std::to_string(i + 1));
    }
    EXPECT_EQ(arguments.options[10].extraInfo, &hook);
}

}  // namespace
