/*
 * Checks that CReplacementFile swaps in a new file as a whole or leaves the old one alone. The
 * order of use is the same throughout: Create makes a temporary file, the test writes to
 * TemporaryPath, and Commit puts it in place of the target; going out of scope without a
 * successful Commit removes it. The tests work on real files in a scratch folder and compare
 * contents, permissions, links and the names left in the folder. Create and Commit return a
 * std::error_code, which tests as false on success.
 */
#include "ReplacementFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::RecoLib::CReplacementFile;

// A missing file gives an empty string, just like an empty one.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A set, because a directory is listed in no fixed order.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once. It belongs to
// the whole process: a file made by another thread in between would get the wrong permissions.
// With a mask of 022 the result is 0666 & ~022 = 0644.
fs::perms NewFilePermissions()
{
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
}

class ReplacementFileTest : public ::testing::Test
{
protected:
    // Must stay above mFolder, which refers to the path inside it: members are initialised in the
    // order of declaration.
    CScratchFolder mScratch{"replacement"};
    const fs::path& mFolder = mScratch.Path();
};

TEST_F(ReplacementFileTest, UncommittedFileLeavesTheTargetAsItWas)
{
    const fs::path target = mFolder / "sample.wav";
    WriteBytes(target, "earlier sample");
    {
        CReplacementFile replacement(target);
        ASSERT_FALSE(replacement.Create());
        EXPECT_EQ(replacement.TemporaryPath().parent_path(), mFolder);
        WriteBytes(replacement.TemporaryPath(), "half a sam");
        // The earlier sample and the temporary file beside it.
        EXPECT_EQ(Names(mFolder).size(), 2u);
    }
    EXPECT_EQ(ReadBytes(target), "earlier sample");
    EXPECT_EQ(Names(mFolder), std::set<std::string>{"sample.wav"});
}

TEST_F(ReplacementFileTest, CommitReplacesTheFileTheLinksLeadTo)
{
    struct Case
    {
        const char* name;
        bool earlierFile;
        // Links from the target, each naming the next; the last names the file.
        std::vector<std::string> links;
    };
    const std::vector<Case> cases = {
        {"new file", false, {}},
        {"earlier file", true, {}},
        {"link into another folder", true, {"../real/sample.wav"}},
        {"chain of links, relative and absolute", true, {"hop.wav", "ABSOLUTE"}},
        {"link to a missing file", false, {"../real/sample.wav"}},
    };
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so permissions
    // that were not carried over show up.
    const fs::perms earlierPermissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(mFolder / "out");
        fs::remove_all(mFolder / "real");
        fs::create_directories(mFolder / "out");
        fs::create_directories(mFolder / "real");
        const fs::path target = mFolder / "out" / "sample.wav";
        // Moves along the chain as the links are made and ends at the path of the real file. For
        // the chain of two, out/sample.wav leads to out/hop.wav, and that to real/sample.wav.
        fs::path file = target;
        for (const std::string& link : c.links)
        {
            const fs::path to = link == "ABSOLUTE" ? mFolder / "real" / "sample.wav" : fs::path(link);
            fs::create_symlink(to, file);
            // A relative link counts from the folder that holds it, not from the working
            // directory.
            file = to.is_absolute() ? to : file.parent_path() / to;
        }
        if (c.earlierFile)
        {
            // Longer than the new content, so that writing over the old file without shortening it
            // would be noticed.
            WriteBytes(file, std::string(4096, 'e'));
            fs::permissions(file, earlierPermissions);
        }

        CReplacementFile replacement(target);
        ASSERT_FALSE(replacement.Create());
        // Beside the file itself: a rename never crosses file systems.
        EXPECT_EQ(fs::canonical(replacement.TemporaryPath().parent_path()), fs::canonical(file.parent_path()));
        WriteBytes(replacement.TemporaryPath(), "new sample");
        // A copy taken before Commit, so the check below does not depend on what TemporaryPath
        // returns afterwards.
        const fs::path temporary = replacement.TemporaryPath();
        ASSERT_FALSE(replacement.Commit());

        EXPECT_EQ(ReadBytes(file), "new sample");
        EXPECT_EQ(fs::status(file).permissions(), c.earlierFile ? earlierPermissions : NewFilePermissions());
        EXPECT_FALSE(fs::exists(temporary));
        // Follows the links once more: each must still be a link with its old target, since a
        // rename onto the target itself would have replaced the first one.
        fs::path walk = target;
        for (const std::string& link : c.links)
        {
            ASSERT_TRUE(fs::is_symlink(walk));
            const fs::path to = fs::read_symlink(walk);
            EXPECT_EQ(to, link == "ABSOLUTE" ? mFolder / "real" / "sample.wav" : fs::path(link));
            walk = to.is_absolute() ? to : walk.parent_path() / to;
        }
    }
}

TEST_F(ReplacementFileTest, TargetsThatCannotBeReplaced)
{
    WriteBytes(mFolder / "plain", "a file where a folder should be");
    fs::create_symlink("loop-b", mFolder / "loop-a");
    fs::create_symlink("loop-a", mFolder / "loop-b");
    fs::create_directories(mFolder / "folder" / "inside");
    // A rename needs write permission only on the folder and would replace this file without
    // complaint, so the refusal has to come from a check in Create.
    WriteBytes(mFolder / "read-only.wav", "kept");
    fs::permissions(mFolder / "read-only.wav", fs::perms::owner_read);
    struct Case
    {
        const char* name;
        fs::path target;
        std::errc create; // what Create gives; a zero value: Create succeeds
        std::errc commit;
    };
    const std::vector<Case> cases = {
        {"parent is a file", mFolder / "plain" / "x.wav", std::errc::not_a_directory, {}},
        {"links in a loop", mFolder / "loop-a", std::errc::too_many_symbolic_link_levels, {}},
        {"target is a folder", mFolder / "folder", {}, std::errc::is_a_directory},
        {"read-only earlier file", mFolder / "read-only.wav", std::errc::permission_denied, {}},
    };
    // Taken before the first case; together with the check at the end it shows that no failed
    // attempt leaves a temporary file behind.
    const std::set<std::string> before = Names(mFolder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Whoever may write anything may write this file too.
        if (c.create == std::errc::permission_denied && geteuid() == 0)
            continue;
        CReplacementFile replacement(c.target);
        const std::error_code created = replacement.Create();
        if (c.create != std::errc{})
        {
            EXPECT_EQ(created, std::make_error_code(c.create)) << created.message();
            EXPECT_TRUE(replacement.TemporaryPath().empty());
            // Without a temporary file there is nothing to commit.
            continue;
        }
        ASSERT_FALSE(created) << created.message();
        // Here Create works, because the folder around the target can be written to; a file cannot
        // be renamed over a folder, so the error comes only now.
        EXPECT_EQ(replacement.Commit(), std::make_error_code(c.commit));
    }
    EXPECT_EQ(Names(mFolder), before);
    EXPECT_EQ(Names(mFolder / "folder"), std::set<std::string>{"inside"});
    EXPECT_EQ(ReadBytes(mFolder / "read-only.wav"), "kept");
}
}
