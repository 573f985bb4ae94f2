/*
 * Starts a small printing tool through the shell under several spellings of its path and compares
 * the printed line with the expected full path, then checks the path the library reports for the
 * test program itself. Resolved brings paths into link-free form so both sides of a comparison are
 * spelled alike.
 */
#include "sharedobject.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const std::string kToolDir = PRINT_TOOL_PATH_DIR;
const std::string kToolName = "print_tool_path";

std::string RunShell(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    // Drops a single trailing newline, so a printed line compares equal to a bare path.
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

std::string Resolved(const std::string& path)
{
    std::array<char, PATH_MAX> buffer{};
    // realpath fails for a path that does not exist; the text then comes back unchanged.
    return realpath(path.c_str(), buffer.data()) != nullptr ? std::string(buffer.data()) : path;
}

TEST(ToolPathTest, FullPathHowEverTheToolWasStarted)
{
    const std::string resolvedTool = Resolved(kToolDir + "/" + kToolName);
    struct Case
    {
        const char* name;
        std::string command;
        std::string expected;
    };
    for (const Case& c : {
             // Absolute starts expect the folder as spelled, with "/./" folded to "/"; relative
             // and PATH starts expect the link-resolved path.
             Case{"absolute", "'" + kToolDir + "/" + kToolName + "'", kToolDir + "/" + kToolName},
             Case{"with /./", "'" + kToolDir + "/./" + kToolName + "'", kToolDir + "/" + kToolName},
             Case{"relative", "cd '" + kToolDir + "' && ./" + kToolName, resolvedTool},
             Case{"through PATH", "cd / && PATH='" + kToolDir + "' " + kToolName, resolvedTool},
         })
    {
        EXPECT_EQ(RunShell(c.command), c.expected) << c.name;
    }
}

TEST(ToolPathTest, TestProgramFindsItself)
{
    const std::string path = Orvane::GetDyLibFullPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(Resolved(path), Resolved("/proc/self/exe"));
}
}
