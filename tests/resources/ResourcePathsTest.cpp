/*
 * Checks the path rules of Orvane::Resources as pure text functions: product name, search folder
 * list and component folder. The paths are made up and need not exist, since the functions work on
 * the strings they are given. Results are compared exactly, doubled slashes included, because the
 * list order and spelling are part of what is fixed here.
 */
#include "resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The name is the last path part without its last extension, so "tool.v2.exe" gives "tool.v2".
// "Tonebay 3" becomes "Tonebay 4", but just on an exact match after the extension is cut: "Tonebay
// 33" and "tonebay 3" stay as they are.
TEST(ResourcePathsTest, ProductName)
{
    struct Case
    {
        const char* toolPath;
        const char* expected;
    };
    for (const Case& c : {Case{"/Applications/X.app/Contents/MacOS/sampleGenerator", "sampleGenerator"},
                          Case{"/opt/Tonebay 3", "Tonebay 4"}, Case{"/opt/Tonebay 3.bin", "Tonebay 4"},
                          Case{"/opt/Tonebay 33", "Tonebay 33"}, Case{"/opt/tonebay 3", "tonebay 3"},
                          Case{"/opt/x/tool.v2.exe", "tool.v2"}})
    {
        EXPECT_EQ(Orvane::Resources::ProductNameOf(c.toolPath), c.expected) << c.toolPath;
    }
}

TEST(ResourcePathsTest, FolderListOfApplicationTool)
{
    const std::vector<std::string> expected = {
        "/Applications/X.app/Contents/MacOS/",
        "/Applications/X.app/Contents/MacOS/resources/",
        "/Applications/",
        "/Applications/resources/",
        "/Applications/X.app/Contents/Resources/",
        "/Applications/X.app/Contents/Resources/resources/",
        "/data/resources/",
        "",
        "/Applications/X.app/data/resources/",
        "/Library/Orvane/tool/",
        "/Library/Orvane/tool//resources/",
    };
    EXPECT_EQ(Orvane::Resources::FolderListOf("/Applications/X.app/Contents/MacOS/tool", "/Library", "tool"), expected);
}

TEST(ResourcePathsTest, FolderListWithoutTool)
{
    const std::vector<std::string> folders = Orvane::Resources::FolderListOf("", "/Library", "");
    // The list keeps its eleven entries with empty input too; the size is asserted first because
    // the indices below rely on it.
    ASSERT_EQ(folders.size(), 11u);
    EXPECT_EQ(folders[0], "/");
    // The empty product name leaves its two neighbouring slashes side by side.
    EXPECT_EQ(folders[9], "/Library/Orvane//");
    EXPECT_EQ(folders[10], "/Library/Orvane///resources/");
}

TEST(ResourcePathsTest, RenamedProductFolder)
{
    const std::string tool = "/Applications/Tonebay 3.app/Contents/MacOS/Tonebay 3";
    const std::vector<std::string> folders =
        Orvane::Resources::FolderListOf(tool, "/Library", Orvane::Resources::ProductNameOf(tool));
    ASSERT_EQ(folders.size(), 11u);
    EXPECT_EQ(folders[9], "/Library/Orvane/Tonebay 4/");
}

// A "data" folder in the path marks the cut, so "/opt/x/data/tool" gives "/opt/x". Without one,
// "/opt/x/bin/tool" loses its last three parts and gives "/opt". Paths too short for this give an
// empty string.
TEST(ResourcePathsTest, ComponentFolder)
{
    struct Case
    {
        const char* toolPath;
        const char* expected;
    };
    for (const Case& c : {Case{"/opt/x/data/tool", "/opt/x"}, Case{"/opt/x/bin/tool", "/opt"},
                          Case{"/Applications/X.app/Contents/MacOS/tool", ""}, Case{"/opt/data/tool", "/opt"},
                          Case{"/tool", ""}, Case{"", ""}})
    {
        EXPECT_EQ(Orvane::Resources::ComponentFolderOf(c.toolPath), c.expected) << c.toolPath;
    }
}
}
