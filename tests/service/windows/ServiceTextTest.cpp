// The service's narrow texts in the ANSI code page of a Windows set to 1252
// or 932: what a properties file holds reaches the file system, the trace
// and the Java class path as the A functions would decode it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KOVSvcJavaParameters.h"
#include "KOVSvcProperties.h"
#include "KOVSvcText.h"
#include "KOVSvcTraceFile.h"

using ::testing::HasSubstr;

namespace {

// What one code page holds and lacks, in UTF-8 and in its own bytes.
struct CodePage {
    UINT id;
    // A non-ASCII folder name that the code page holds.
    std::wstring folder;
    std::string folderAnsi;
    // The Java home C:\kovsvc\jävä: held by 1252, not by 932.
    bool holdsJavaHome;
    std::string javaHomeAnsi;
    // A value the code page cannot hold, in UTF-8, and the code page's form
    // of it: the default character where no character fits, never one that
    // only looks alike.
    std::string unheldUtf8;
    std::string unheldAnsi;
    // An archive whose name the code page holds, and one whose name it lacks.
    std::wstring heldJar;
    std::string heldJarAnsi;
    std::wstring lostJar;
};

const CodePage codePages[] = {
    {1252, L"kov \u20AC folder", "kov \x80 folder", true, "C:\\kovsvc\\j\xE4v\xE4",
     "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87" "1!", "Za?\xF3??1!", L"\u20AC.jar", "\x80.jar", L"\u03A9.jar"},
    {932, L"kov \u65E5\u672C", "kov \x93\xFA\x96\x7B", false, "C:\\kovsvc\\j?v?",
     "C:\\kovsvc\\j\xC3\xA4v\xC3\xA4", "C:\\kovsvc\\j?v?", L"\u65E5.jar", "\x93\xFA.jar", L"\u00E4.jar"},
};

const char* const JAVA_HOME_UTF8 = "C:\\kovsvc\\j\xC3\xA4v\xC3\xA4";
const char* const BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string utf8Of(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], size, nullptr, nullptr);
    return utf8;
}

// This library's create_directory fails under Wine; the wide function does not.
void makeFolder(const std::filesystem::path& path) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << GetLastError() << " " << utf8Of(path.wstring());
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

class ServiceTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* wanted = std::getenv("KOV_TEST_CODE_PAGE");
        ASSERT_NE(wanted, nullptr) << "KOV_TEST_CODE_PAGE names the code page the test runs in";
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(wanted))) << "Wine's ANSI code page comes from LANG";
        for (const CodePage& page : codePages) {
            if (page.id == GetACP()) {
                codePage = &page;
            }
        }
        ASSERT_NE(codePage, nullptr);
        base = std::filesystem::current_path() /
               (L"kov text " + std::to_wstring(GetCurrentProcessId()) + L" " + std::to_wstring(GetACP()));
        std::filesystem::remove_all(base);
        makeFolder(base);
        makeFolder(base / codePage->folder);
        ASSERT_TRUE(ansiOfPath(base, baseAnsi)) << "the test's own folder has an ASCII name";
        folderAnsi = baseAnsi + "\\" + codePage->folderAnsi;
    }

    void TearDown() override {
        KOVSvcTraceFile::instance().close();
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    std::filesystem::path folder() const { return base / codePage->folder; }

    KOVSvcProperties load(const std::string& content) {
        const std::filesystem::path path = folder() / L"kov service.properties";
        std::ofstream(path, std::ios::binary) << content;
        return KOVSvcProperties(folderAnsi + "\\kov service.properties");
    }

    const CodePage* codePage = nullptr;
    std::filesystem::path base;
    std::string baseAnsi;
    std::string folderAnsi;
};

TEST_F(ServiceTextTest, APathDecodesAsTheAnsiFunctionsDecodeIt) {
    EXPECT_EQ(pathOfAnsi(folderAnsi), folder());
    std::string back;
    EXPECT_TRUE(ansiOfPath(folder(), back));
    EXPECT_EQ(back, folderAnsi);
    EXPECT_FALSE(ansiOfPath(folder() / codePage->lostJar, back));
    EXPECT_EQ(GetFileAttributesA(folderAnsi.c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY))
        << "the A functions find the folder under the same name";
}

// The Java home of a UTF-8 file reaches the service in the code page, or is
// named as a value the code page cannot hold; saved in the code page, the
// same file gives the same value.
TEST_F(ServiceTextTest, TheJavaHomeOfAUtf8FileIsInTheCodePage) {
    KOVSvcProperties utf8 = load(std::string(BYTE_ORDER_MARK) + "java-home=" + JAVA_HOME_UTF8 + "\r\n");
    EXPECT_EQ(utf8.getProperty("java-home"), codePage->javaHomeAnsi);
    EXPECT_EQ(utf8.keyNotInCodePage(), codePage->holdsJavaHome ? "" : "java-home");
    if (codePage->holdsJavaHome) {
        KOVSvcProperties ansi = load("java-home=" + codePage->javaHomeAnsi + "\r\n");
        EXPECT_EQ(ansi.getProperty("java-home"), codePage->javaHomeAnsi);
        EXPECT_EQ(ansi.keyNotInCodePage(), "");
    }
}

TEST_F(ServiceTextTest, AFolderOfTheCodePageReadsAlikeFromEitherForm) {
    const std::string utf8Folder = utf8Of(codePage->folder);
    KOVSvcProperties utf8 = load(std::string(BYTE_ORDER_MARK) + "kov-cfg-root=C:\\" + utf8Folder + "\r\n");
    KOVSvcProperties ansi = load("kov-cfg-root=C:\\" + codePage->folderAnsi + "\r\n");
    EXPECT_EQ(utf8.getProperty("kov-cfg-root"), "C:\\" + codePage->folderAnsi);
    EXPECT_EQ(ansi.getProperty("kov-cfg-root"), "C:\\" + codePage->folderAnsi);
    EXPECT_EQ(utf8.keyNotInCodePage(), "");
}

TEST_F(ServiceTextTest, AValueTheCodePageCannotHoldIsNamedNeverBestFit) {
    KOVSvcProperties properties =
        load(std::string(BYTE_ORDER_MARK) + "service-name=svc\r\nservice-description=" + codePage->unheldUtf8 + "\r\n");
    EXPECT_EQ(properties.keyNotInCodePage(), "service-description");
    EXPECT_EQ(properties.getProperty("service-description"), codePage->unheldAnsi);
    EXPECT_EQ(properties.getProperty("service-name"), "svc");
}

TEST_F(ServiceTextTest, TheTraceFileLandsInTheFolderTheFileNames) {
    KOVSvcTraceFile::instance().open(folderAnsi + "\\kov trace.log");
    KOVSvcTraceFile::instance().writeLine("first line " + codePage->folderAnsi);
    KOVSvcTraceFile::instance().close();
    EXPECT_EQ(contentOf(folder() / L"kov trace.log"), "first line " + codePage->folderAnsi + "\r\n");
}

TEST_F(ServiceTextTest, AnUnreadableFileIsNamedWithTheReason) {
    ::testing::internal::CaptureStderr();
    KOVSvcProperties properties(folderAnsi + "\\missing.properties");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("Unable to read the properties file " + folderAnsi + "\\missing.properties: "));
    EXPECT_EQ(properties.getProperty("service-name"), "");
}

// An install root in a UTF-8 file finds its archives under the folder, and an
// archive whose name the code page lacks is left out with an error line.
TEST_F(ServiceTextTest, TheClassPathListsTheArchivesOfAFolderOfTheCodePage) {
    makeFolder(folder() / L"lib");
    makeFolder(folder() / L"msg");
    for (const std::wstring& jar : {std::wstring(L"a.jar"), codePage->heldJar, codePage->lostJar}) {
        std::ofstream(folder() / L"lib" / jar) << "x";
    }
    KOVSvcProperties properties =
        load(std::string(BYTE_ORDER_MARK) + "kov-install-root=" + utf8Of(base.wstring() + L"\\" + codePage->folder) + "\r\n");
    ASSERT_EQ(properties.getProperty("kov-install-root"), folderAnsi);
    KOVSvcJavaParameters parameters;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(parameters.buildServiceParams(&properties));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const JavaVMInitArgs arguments = parameters.getJavaVMInitArgs();
    ASSERT_GE(arguments.nOptions, 3);
    const std::string lib = folderAnsi + "/lib";
    EXPECT_EQ(std::string(arguments.options[0].optionString), "-Djava.class.path=" + lib + ";" + lib + "/a.jar;" + lib +
                                                                   "/" + codePage->heldJarAnsi + ";" + folderAnsi +
                                                                   "/msg");
    EXPECT_EQ(std::string(arguments.options[2].optionString), "-Djava.library.path=" + lib);
    EXPECT_THAT(errors, HasSubstr("Left out of the class path, as its name cannot be given in the ANSI code page: " +
                                  lib + "/"));
}

}  // namespace
