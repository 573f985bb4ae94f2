/*
 * Tests how a new sample is made aside and renamed over its target, and which targets are left to
 * be written in place instead. A test makes a CReplacementFile for a path in a scratch folder,
 * lets Prepare() choose the way, writes through Descriptor() and, where the target is to change,
 * calls Commit(). Results are read back from the file system as bytes, modes, attributes and
 * folder listings, so a temporary file left behind shows up as an extra name. The signal test does
 * this in a forked child, whose end the parent then examines.
 */
#include "FileSystemFixtures.h"
#include "ReplacementFile.h"
#include "ScratchFolder.h"
#include "ToolProcess.h"
#include "process/WriteSignalGuard.h"

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::Platform::CWriteSignalGuard;
using Orvane::RecoLib::CReplacementFile;
using Orvane::RecoLib::EWriteWay;
using EKind = CReplacementFile::SCommitOutcome::EKind;
using FileSystemFixtures::AttributeOf;
using FileSystemFixtures::ChangeInodeFlags;
using FileSystemFixtures::ListeningSocket;
using FileSystemFixtures::Names;
using FileSystemFixtures::WriteBytes;
using ToolProcess::ReadBytes;

// A short write fails here as well as an error. ASSERT_EQ returns from this helper alone, so the
// calling test goes on to its own checks.
void WriteThrough(int descriptor, const std::string& bytes)
{
    ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Follows links, as stat does. The mask drops the file type and keeps the permission, setuid,
// setgid and sticky bits; if stat fails, the zeroed status gives 0.
mode_t ModeOf(const fs::path& path)
{
    struct stat status{};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class ReplacementFileTest : public ::testing::Test
{
protected:
    // Declared first because mFolder is bound to its path, and members are initialised in the
    // order of declaration.
    CScratchFolder mScratch{"replacement"};
    const fs::path& mFolder = mScratch.Path();
    CWriteSignalGuard mGuard;
};

// Until it is committed the new file has no name (where the file system has
// unnamed files, as the scratch folder's does), so nothing can be left of it.
TEST_F(ReplacementFileTest, UncommittedFileLeavesTheTargetAsItWas)
{
    const fs::path target = mFolder / "sample.wav";
    WriteBytes(target, "earlier sample");
    {
        // The inner block destroys the uncommitted replacement before the checks below it, so they
        // see what the destructor leaves.
        CReplacementFile replacement(target, mGuard);
        ASSERT_EQ(replacement.Prepare().way, EWriteWay::kReplace);
        WriteThrough(replacement.Descriptor(), "half a sam");
        EXPECT_EQ(Names(mFolder), std::set<std::string>{"sample.wav"});
    }
    EXPECT_EQ(ReadBytes(target), "earlier sample");
    EXPECT_EQ(Names(mFolder), std::set<std::string>{"sample.wav"});
}

// Where replacing keeps everything, the new file is made in the real target's
// folder with its access and attributes, and the rename leaves the links as
// they were.
TEST_F(ReplacementFileTest, CommitReplacesTheFileTheLinksLeadTo)
{
    struct Case
    {
        const char* name;
        bool earlierFile;
        // Links from the target, each naming the next; the last names the file.
        std::vector<std::string> links;
        // A user attribute the earlier file carries, as file managers write them.
        std::string comment;
    };
    // ABSOLUTE stands for real/sample.wav below the scratch folder, whose path is known only at
    // run time. In the last row out/sample.wav leads to out/hop.wav, and that by its absolute path
    // to real/sample.wav.
    const std::vector<Case> cases = {
        {"new file", false, {}, {}},
        {"earlier file", true, {}, {}},
        {"earlier file with a user attribute", true, {}, "tagged by a file manager"},
        {"link into another folder", true, {"../real/sample.wav"}, {}},
        {"chain of links, relative and absolute", true, {"hop.wav", "ABSOLUTE"}, {}},
    };
    const mode_t earlierMode = 0640;
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both folders start empty for each row: create_symlink fails on a name that an earlier
        // row left.
        fs::remove_all(mFolder / "out");
        fs::remove_all(mFolder / "real");
        fs::create_directories(mFolder / "out");
        fs::create_directories(mFolder / "real");
        const fs::path target = mFolder / "out" / "sample.wav";
        fs::path file = target;
        // Makes each link and moves on to what it names, so that file ends as the real file. A
        // relative link counts from the folder of the link itself: ../real/sample.wav in out gives
        // out/../real/sample.wav.
        for (const std::string& link : c.links)
        {
            const fs::path to = link == "ABSOLUTE" ? mFolder / "real" / "sample.wav" : fs::path(link);
            fs::create_symlink(to, file);
            file = to.is_absolute() ? to : file.parent_path() / to;
        }
        if (c.earlierFile)
        {
            // Longer than the new sample, so bytes of the old content left behind would show in
            // the comparison.
            WriteBytes(file, std::string(4096, 'e'));
            ::chmod(file.c_str(), earlierMode);
            if (!c.comment.empty())
            {
                ASSERT_EQ(::setxattr(file.c_str(), "user.comment", c.comment.data(), c.comment.size(), 0), 0);
            }
        }
        // A new file gets what a plain create would give it: with a mask of 022, 0666 becomes
        // 0644.
        const mode_t expectedMode = c.earlierFile ? earlierMode : 0666 & ~mask;
        // Taken once the earlier file exists and before the replacement does, so any name that
        // Prepare() adds would show.
        const std::set<std::string> beside = Names(file.parent_path());

        CReplacementFile replacement(target, mGuard);
        ASSERT_EQ(replacement.Prepare().way, EWriteWay::kReplace);
        // The access is the final one before any data goes in.
        struct stat temporary{};
        // Asked through the descriptor, since the new file has no name to look it up by yet.
        ASSERT_EQ(::fstat(replacement.Descriptor(), &temporary), 0);
        EXPECT_EQ(temporary.st_mode & 07777, expectedMode);
        EXPECT_EQ(Names(file.parent_path()), beside);
        WriteThrough(replacement.Descriptor(), "new sample");
        ASSERT_EQ(replacement.Commit().kind, EKind::kDone);

        EXPECT_EQ(ReadBytes(file), "new sample");
        EXPECT_EQ(ModeOf(file), expectedMode);
        EXPECT_EQ(AttributeOf(file, "user.comment"), c.comment);
        // Over an earlier file the listing stays the same; otherwise exactly the name of the
        // target is added.
        EXPECT_EQ(Names(file.parent_path()), c.earlierFile ? beside : [&] {
            std::set<std::string> names = beside;
            names.insert(file.filename().string());
            return names;
        }());
        // Goes along the links again from the target. A rename onto the link instead of its file
        // would have made the target a regular file, which fails at is_symlink.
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

// One target that must not be replaced, with part of the reason expected from Prepare(). A row
// whose needs this machine or user can't meet is skipped, not failed.
struct NotReplacedCase
{
    enum class ENeeds
    {
        Nothing,
        NotRoot,     // whoever may write anything may write a read-only file too
        DefaultAcls, // of the scratch folder's file system
        InodeFlags,  // chattr on the scratch folder's file system
        AppendOnly,  // a folder made append-only, which takes CAP_LINUX_IMMUTABLE
    };
    const char* name;
    fs::path target; // below the scratch folder
    // What the choice says of it.
    const char* reason;
    ENeeds needs = ENeeds::Nothing;
};

// GoogleTest finds this by the type of its argument and prints the row's name instead of its raw
// bytes.
void PrintTo(const NotReplacedCase& c, std::ostream* out)
{
    *out << c.name;
}

// Anything a rename would change or lose is left to be written in place, and
// looking at it changes nothing.
class TargetNotReplacedTest : public ReplacementFileTest, public ::testing::WithParamInterface<NotReplacedCase>
{
protected:
    // Builds every kind of target for each row, as GoogleTest makes a new fixture per parameter.
    // What some systems refuse is recorded in a flag, not asserted, so that only the rows that
    // need it are skipped.
    void SetUp() override
    {
        WriteBytes(mFolder / "plain", "a file where a folder should be");
        // Each link names the other, so following them never reaches a file. A link may be made
        // before the thing it names exists.
        fs::create_symlink("loop-b", mFolder / "loop-a");
        fs::create_symlink("loop-a", mFolder / "loop-b");
        fs::create_symlink("missing.wav", mFolder / "dangling.wav");
        fs::create_directories(mFolder / "folder" / "inside");
        WriteBytes(mFolder / "linked.wav", "two names");
        fs::create_hard_link(mFolder / "linked.wav", mFolder / "second-name.wav");
        WriteBytes(mFolder / "read-only.wav", "kept");
        ::chmod((mFolder / "read-only.wav").c_str(), 0400);
        ASSERT_EQ(::mkfifo((mFolder / "fifo").c_str(), 0600), 0);
        mSocket = ListeningSocket(mFolder / "socket");
        fs::create_directories(mFolder / "acl-default");
        // user::rwx group::r-x other::--- as a default ACL.
        const unsigned char defaultAcl[] = {2, 0, 0, 0, 1, 0, 7, 0, 0xff, 0xff, 0xff, 0xff, 4, 0, 5, 0,
                                            0xff, 0xff, 0xff, 0xff, 0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
        mAclTaken = ::setxattr((mFolder / "acl-default").c_str(), "system.posix_acl_default", defaultAcl,
                               sizeof(defaultAcl), 0) == 0;
        WriteBytes(mFolder / "no-atime.wav", "flagged");
        mFlagsTaken = ChangeInodeFlags(mFolder / "no-atime.wav", FS_NOATIME_FL, 0);
        fs::create_directories(mFolder / "append-only");
        WriteBytes(mFolder / "append-only" / "sample.wav", "in an append-only folder");
        // An append-only folder takes new names but lets none be removed or renamed over, so a
        // rename onto sample.wav would be refused.
        mAppendOnly = ChangeInodeFlags(mFolder / "append-only", FS_APPEND_FL, 0);
    }
    void TearDown() override
    {
        if (mSocket >= 0)
            ::close(mSocket);
        // The scratch folder could not be removed otherwise.
        if (mAppendOnly)
            ChangeInodeFlags(mFolder / "append-only", 0, FS_APPEND_FL);
    }

    // Kept open until TearDown; -1 means there is nothing to close.
    int mSocket = -1;
    // Whether this file system and user allowed each setting; the test skips by these flags.
    bool mAclTaken = false;
    bool mFlagsTaken = false;
    bool mAppendOnly = false;
};

TEST_P(TargetNotReplacedTest, IsLeftToBeWrittenInPlace)
{
    const NotReplacedCase& c = GetParam();
    if (c.needs == NotReplacedCase::ENeeds::NotRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    if (c.needs == NotReplacedCase::ENeeds::DefaultAcls && !mAclTaken)
        GTEST_SKIP() << "no default ACL can be set here";
    if (c.needs == NotReplacedCase::ENeeds::InodeFlags && !mFlagsTaken)
        GTEST_SKIP() << "no inode flag can be set here";
    if (c.needs == NotReplacedCase::ENeeds::AppendOnly && !mAppendOnly)
        GTEST_SKIP() << "no folder can be made append-only here";
    // Taken after SetUp and compared after the replacement is destroyed, so it covers both
    // Prepare() and the destructor.
    const std::set<std::string> before = Names(mFolder);

    {
        CReplacementFile replacement(mFolder / c.target, mGuard);
        const Orvane::RecoLib::SWriteWay way = replacement.Prepare();
        EXPECT_EQ(way.way, EWriteWay::kInPlace);
        EXPECT_NE(way.reason.find(c.reason), std::string::npos) << way.reason;
        // With the in-place way chosen, no new file is open, and the caller has to open the target
        // itself.
        EXPECT_EQ(replacement.Descriptor(), -1);
    }
    EXPECT_EQ(Names(mFolder), before);
    // Some rows aim into these subfolders, so a temporary file for them would be made there and
    // not beside the other targets.
    EXPECT_EQ(Names(mFolder / "folder"), std::set<std::string>{"inside"});
    EXPECT_TRUE(Names(mFolder / "acl-default").empty());
    EXPECT_EQ(ReadBytes(mFolder / "read-only.wav"), "kept");
    EXPECT_EQ(ReadBytes(mFolder / "second-name.wav"), "two names");
    EXPECT_EQ(Names(mFolder / "append-only"), std::set<std::string>{"sample.wav"});
}

// The row names become test names, so they hold letters only, without blanks or dashes. The first
// part of a joined path is made an fs::path because two string literals can't be joined with a
// slash.
INSTANTIATE_TEST_SUITE_P(ReplacementFile, TargetNotReplacedTest,
                         ::testing::Values(
                             NotReplacedCase{"ParentIsAFile", fs::path("plain") / "x.wav", "the path is refused"},
                             NotReplacedCase{"LinksInALoop", "loop-a", "the path is refused"},
                             NotReplacedCase{"LinkToNothing", "dangling.wav", "a link to nothing"},
                             NotReplacedCase{"Folder", "folder", "not a regular file"},
                             NotReplacedCase{"SecondHardLink", "linked.wav", "a second hard link"},
                             NotReplacedCase{"Fifo", "fifo", "not a regular file"},
                             NotReplacedCase{"Socket", "socket", "not a regular file"},
                             NotReplacedCase{"NoFileName", fs::path("folder") / ".", "not a file name"},
                             NotReplacedCase{"ReadOnlyFile", "read-only.wav", "not writable by this run",
                                             NotReplacedCase::ENeeds::NotRoot},
                             NotReplacedCase{"NewFileInAFolderWhoseAclItWouldTake",
                                             fs::path("acl-default") / "new.wav", "a folder with a default ACL",
                                             NotReplacedCase::ENeeds::DefaultAcls},
                             NotReplacedCase{"FileWithAnInodeFlag", "no-atime.wav", "inode flags set on it",
                                             NotReplacedCase::ENeeds::InodeFlags},
                             NotReplacedCase{"FileInAnAppendOnlyFolder", fs::path("append-only") / "sample.wav",
                                             "an append-only folder", NotReplacedCase::ENeeds::AppendOnly}),
                         [](const ::testing::TestParamInfo<NotReplacedCase>& info)
                         { return std::string(info.param.name); });

// Replacing gives the whole new file a hidden name for the rename: it fits
// beside the longest name.
TEST_F(ReplacementFileTest, TemporaryNameFitsBesideTheLongestName)
{
    // 255 bytes is the longest name common Linux file systems take, so a temporary name made by
    // adding to the target's own would be too long.
    const fs::path target = mFolder / std::string(255, 'n');
    WriteBytes(target, "earlier sample");
    CReplacementFile replacement(target, mGuard);
    ASSERT_EQ(replacement.Prepare().way, EWriteWay::kReplace);
    WriteThrough(replacement.Descriptor(), "new sample");
    ASSERT_EQ(replacement.Commit().kind, EKind::kDone);
    EXPECT_EQ(ReadBytes(target), "new sample");
    EXPECT_EQ(Names(mFolder).size(), 1u);
}

// What appeared at the target during the write is not replaced.
TEST_F(ReplacementFileTest, CommitLeavesWhatWasPutAtTheTargetMeanwhile)
{
    struct Case
    {
        const char* name;
        bool earlierFile;
    };
    const std::vector<Case> cases = {
        {"file put where there was none", false},
        {"file put over the earlier one", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path target = mFolder / "sample.wav";
        // Clears what the row before left; remove does nothing where there is no file.
        fs::remove(target);
        if (c.earlierFile)
            WriteBytes(target, "earlier sample");
        CReplacementFile replacement(target, mGuard);
        ASSERT_EQ(replacement.Prepare().way, EWriteWay::kReplace);
        WriteThrough(replacement.Descriptor(), "new sample");
        // Written under another name and renamed over the target, so the target becomes a
        // different file, not the earlier one with new bytes.
        WriteBytes(mFolder / "other", "someone else's");
        fs::rename(mFolder / "other", target);

        EXPECT_EQ(replacement.Commit().kind, EKind::kRaced);
        EXPECT_EQ(ReadBytes(target), "someone else's");
        // Checked while the replacement still exists: a refused commit must already have left no
        // temporary name.
        EXPECT_EQ(Names(mFolder), std::set<std::string>{"sample.wav"});
    }
}

// A run ended by a signal during the write leaves no temporary file, and
// still ends by that signal; a signal the process ignores stays ignored.
TEST_F(ReplacementFileTest, EndingSignalsRemoveTheTemporaryFile)
{
    struct Case
    {
        const char* name;
        int signal;
        bool ignored;
    };
    const std::vector<Case> cases = {
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP", SIGHUP, false},
        {"SIGHUP under nohup", SIGHUP, true},
    };
    const fs::path target = mFolder / "sample.wav";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(target, "earlier sample");
        // The signal is raised in a child, so that it ends the child and not the test program.
        const pid_t child = ::fork();
        if (child == 0)
        {
            // Set before the guard is made, as nohup sets it before a program starts.
            if (c.ignored)
                std::signal(c.signal, SIG_IGN);
            // Set only if raise returns and the new file is still open. It is declared outside the
            // block so that guard and replacement are destroyed before _exit, which runs no
            // destructors and so leaves the parent's scratch folder alone. Exit code 10 means
            // Prepare() chose another way; 11 means the signal failed to end the child, or an
            // ignored one cost it the file.
            bool survived = false;
            {
                CWriteSignalGuard guard;
                CReplacementFile replacement(target, guard);
                if (replacement.Prepare().way != EWriteWay::kReplace)
                    ::_exit(10);
                ::write(replacement.Descriptor(), "half", 4);
                ::raise(c.signal);
                survived = replacement.Descriptor() >= 0;
            }
            ::_exit(c.ignored && survived ? 0 : 11);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.ignored)
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        else
        {
            // A handler that merely exits with a code would not pass: the parent must see the
            // signal itself as the cause of the end.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        EXPECT_EQ(ReadBytes(target), "earlier sample");
        EXPECT_EQ(Names(mFolder), std::set<std::string>{"sample.wav"});
    }
}
}
