// Where a plug-in library named by a path is loaded from: relative paths in
// the bridge's folder only, never above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "KOVPluginLibraryPath.h"
#include "../core/KOVTestCaseName.h"

namespace {

// It ends in a separator because the expected results are this text followed directly by the
// cleaned relative path: with plugins\kovcluster it gives C:\KOV\bin\plugins\kovcluster.
const std::u16string FOLDER = u"C:\\KOV\\bin\\";

struct PathCase : KOVTestCase {
    const char16_t* library;
    // No value means that the path is refused. Otherwise it is the exact text to load, so a name
    // that is not resolved against the folder must come back unchanged.
    std::optional<std::u16string> loaded;
};

class KOVPluginLibraryPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(KOVPluginLibraryPathTest, ResolvesInTheBridgesFolderOnly)
{
    EXPECT_EQ(KOVPluginLibraryPath::resolve(GetParam().library, FOLDER), GetParam().loaded);
}

// The depth below the folder must not drop under zero at any step, wherever the path ends. Thus
// .\a\..\plugins\kovcluster goes 0, 1, 0, 1 and is accepted, while plugins\..\..\bin\kovcluster
// goes 1, 0, -1 and is refused, although it would end in C:\KOV\bin again. A path that cancels
// itself out, such as plugins\.., names no library and is refused too.
INSTANTIATE_TEST_SUITE_P(
    Names, KOVPluginLibraryPathTest,
    ::testing::Values(PathCase{{"BareNameIsLeftToTheSystem"}, u"kovcluster", u"kovcluster"},
                      PathCase{{"RelativeFolder"}, u"plugins\\kovcluster", u"C:\\KOV\\bin\\plugins\\kovcluster"},
                      PathCase{{"ForwardSlashes"}, u"plugins/mscs/kovcluster", u"C:\\KOV\\bin\\plugins\\mscs\\kovcluster"},
                      PathCase{{"DotsThatStayInside"}, u".\\a\\..\\plugins\\kovcluster",
                               u"C:\\KOV\\bin\\plugins\\kovcluster"},
                      PathCase{{"ParentFolder"}, u"..\\kovcluster", std::nullopt},
                      PathCase{{"ParentAfterAFolder"}, u"plugins\\..\\..\\bin\\kovcluster", std::nullopt},
                      PathCase{{"NothingLeft"}, u"plugins\\..", std::nullopt},
                      PathCase{{"DriveAndPath"}, u"D:\\other\\kovcluster", u"D:\\other\\kovcluster"},
                      PathCase{{"Rooted"}, u"\\other\\kovcluster", u"\\other\\kovcluster"},
                      PathCase{{"Share"}, u"\\\\server\\share\\kovcluster", u"\\\\server\\share\\kovcluster"},
                      PathCase{{"LinuxAbsolute"}, u"/opt/kov/lib/kovcluster", u"/opt/kov/lib/kovcluster"}),
    KOVTestCaseName());

TEST(KOVPluginLibraryPath, WithoutTheBridgesFolderNoRelativePathIsLoaded)
{
    // With no folder to put in front, a relative path must not fall back to the current directory.
    // A bare name needs no folder and still passes.
    EXPECT_EQ(KOVPluginLibraryPath::resolve(u"plugins\\kovcluster", u""), std::nullopt);
    EXPECT_EQ(KOVPluginLibraryPath::resolve(u"kovcluster", u""), std::u16string(u"kovcluster"));
}

// The folder as the library was loaded from it (here through the run path
// "bin/../lib"), ending in its separator.
TEST(KOVPluginLibraryPath, TheBridgesFolderIsThatOfItsLibrary)
{
    const std::u16string folder = KOVPluginLibraryPath::bridgeFolder();
    // This has to stop the test, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'/');
    // The folder's text may hold a detour such as bin/../lib, so the two are compared as
    // directories on disk and not as strings. Each UTF-16 unit is cut to one char, which fits
    // ASCII paths only.
    EXPECT_TRUE(std::filesystem::equivalent(std::string(folder.begin(), folder.end()), KOV_TEST_BRIDGE_FOLDER));
}

} // namespace
