// A sample counts as written only once it is whole: a failed system call at
// any step of the write, a signal during it, or a change at the output path
// meanwhile never ends in DONE for a broken file, never costs the earlier
// file where it could be kept, and leaves nothing behind.
#include "OutputPathFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace EndToEnd;
using namespace FileSystemFixtures;

constexpr const char* kComment = "user.comment";
constexpr std::chrono::seconds kStopTimeout{20};

// What stands at the output path before the run.
enum class ETarget
{
    // Nothing: written as a new file.
    kNothing,
    // An earlier sample: replaced, so it is kept whenever the run fails.
    kEarlier,
    // An earlier sample with a user attribute, as file managers write them.
    kEarlierWithAttribute,
    // An earlier sample with a second hard link: written in place, so a
    // failed run leaves no partial sample under either name.
    kHardLinked,
};

std::string SignalName(int signal)
{
    return signal == SIGKILL ? "SIGKILL" : sigabbrev_np(signal);
}

class WriteFaultTest : public OutputPathTest
{
protected:
    void TearDown() override
    {
        if (!mAppendOnly.empty())
            ChangeInodeFlags(mAppendOnly, 0, FS_APPEND_FL);
        if (!mMounted.empty())
            ::umount2(mMounted.c_str(), MNT_DETACH);
        OutputPathTest::TearDown();
    }

    fs::path LayOut(ETarget target)
    {
        FreshCase();
        const fs::path output = mCase / "out.wav";
        if (target == ETarget::kNothing)
            return output;
        WriteEarlier(output);
        if (target == ETarget::kEarlierWithAttribute)
            ::setxattr(output.c_str(), kComment, "tagged", 6, 0);
        if (target == ETarget::kHardLinked)
            fs::create_hard_link(output, mCase / "second.wav");
        return output;
    }

    ToolProcess::Options WithFaults(const std::string& rules) const
    {
        ToolProcess::Options options;
        options.faults = {rules, mCase, mFolder / "faults.log"};
        return options;
    }

    // After a failed run: the earlier file where it could be kept, no partial
    // sample under any name where it could not, and nothing hidden.
    void ExpectNothingLost(ETarget target, const fs::path& output) const
    {
        switch (target)
        {
        case ETarget::kNothing:
            EXPECT_FALSE(fs::exists(output));
            break;
        case ETarget::kEarlier:
        case ETarget::kEarlierWithAttribute:
            EXPECT_EQ(ReadBytes(output), mEarlier);
            break;
        case ETarget::kHardLinked:
            EXPECT_FALSE(fs::exists(output));
            EXPECT_EQ(fs::file_size(mCase / "second.wav"), 0u);
            break;
        }
        EXPECT_TRUE(HiddenNames(mCase).empty());
        EXPECT_LE(std::distance(fs::directory_iterator(mCase), fs::directory_iterator()),
                  target == ETarget::kHardLinked ? 1 : 2);
    }

    // Runs the tool until it stops itself at `stopRule`, calls `meanwhile`
    // with it stopped, then lets it go on. `stopped` tells whether it did stop.
    Outcome RunStopped(const fs::path& output, const std::string& stopRule, const std::function<void(pid_t)>& meanwhile,
                       bool& stopped) const
    {
        ToolProcess::Options options = WithFaults(stopRule);
        stopped = false;
        options.whileRunning = [&](pid_t tool, const std::atomic<bool>&)
        {
            stopped = ToolProcess::WaitUntilStopped(tool, kStopTimeout);
            if (stopped)
                meanwhile(tool);
            ::kill(tool, SIGCONT);
        };
        return Write(output, options);
    }

    fs::path mAppendOnly;
    fs::path mMounted;
};

struct FaultCase
{
    const char* name;
    ETarget target;
    // Fault shim rules; libsndfile seeks to the start before each of its three
    // header writes (at open, at the first frames, at close), and the tool's
    // own sync comes before libsndfile's.
    const char* rules;
    const char* logged;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedCallTest : public WriteFaultTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FailedCallTest, FailsAndLosesNothing)
{
    const FaultCase& c = GetParam();
    const fs::path output = LayOut(c.target);

    const Outcome run = Write(output, WithFaults(c.rules));

    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("generation done"), std::string::npos) << run.log;
    ExpectNothingLost(c.target, output);
    EXPECT_NE(ReadBytes(mFolder / "faults.log"), "") << "the fault never came";
}

constexpr const char* kBadHeader = "the header read back is wrong";

INSTANTIATE_TEST_SUITE_P(
    WriteFault, FailedCallTest,
    ::testing::Values(
        FaultCase{"FinalHeaderWriteFails", ETarget::kEarlier, "header-write=EIO@3", kBadHeader},
        FaultCase{"FinalHeaderFindsNoRoom", ETarget::kEarlier, "header-write=ENOSPC@3", kBadHeader},
        FaultCase{"SeekBeforeTheFinalHeaderFails", ETarget::kEarlier, "seek-start=EIO@3", kBadHeader},
        FaultCase{"FinalHeaderOfANewFileFails", ETarget::kNothing, "header-write=EIO@3", kBadHeader},
        FaultCase{"FinalHeaderFailsInPlace", ETarget::kHardLinked, "header-write=EIO@3",
                  "[SampleGenerator] incomplete sample file removed (the header read back is wrong"},
        FaultCase{"SeekBeforeTheFinalHeaderFailsInPlace", ETarget::kHardLinked, "seek-start=EIO@3",
                  "[SampleGenerator] incomplete sample file removed (the header read back is wrong"},
        FaultCase{"FirstSyncFails", ETarget::kEarlier, "fsync=EIO@1",
                  "[SampleGenerator] sample file not written (sync failed: Input/output error)"},
        FaultCase{"FirstSyncFailsInPlace", ETarget::kHardLinked, "fsync=EIO@1",
                  "[SampleGenerator] incomplete sample file removed (sync failed: Input/output error)"},
        FaultCase{"LastSyncFails", ETarget::kEarlier, "fsync=EIO@3", "(sync failed: Input/output error)"},
        FaultCase{"FramesFindNoRoom", ETarget::kEarlier, "data-write=ENOSPC",
                  "frames written: System error : No space left on device."},
        FaultCase{"FramesFindNoRoomInPlace", ETarget::kHardLinked, "data-write=ENOSPC",
                  "frames written: System error : No space left on device.) "},
        // libsndfile has emptied the file before its first header write fails.
        FaultCase{"OpenFailsAfterEmptyingInPlace", ETarget::kHardLinked, "header-write=ENOSPC@1",
                  "[SampleGenerator] incomplete sample file removed (libsndfile could not open it)"},
        FaultCase{"NoFreeInode", ETarget::kEarlier, "create=ENOSPC@*",
                  "the folder takes no new file: No space left on device"},
        FaultCase{"NoQuotaLeft", ETarget::kEarlier, "create=EDQUOT@*", "the folder takes no new file: Disk quota"},
        FaultCase{"AttributeFindsNoRoom", ETarget::kEarlierWithAttribute, "xattr=ENOSPC",
                  "its user.comment cannot be given to a new file: No space left on device"},
        FaultCase{"TransientErrorWhileChoosing", ETarget::kEarlier, "access=EIO",
                  "not writable by this run: Input/output error"},
        FaultCase{"LinkFails", ETarget::kNothing, "link=EIO", "(Input/output error), "},
        FaultCase{"RenameFails", ETarget::kEarlier, "rename=EIO", "(Input/output error), "},
        FaultCase{"RenameOfAHiddenFileFails", ETarget::kEarlier, "tmpfile=EOPNOTSUPP,rename=EIO",
                  "(Input/output error), "}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A hidden file that cannot be removed stays, and the log names it, so that
// whoever reads the log can.
TEST_F(WriteFaultTest, HiddenFileThatCannotBeRemovedIsNamed)
{
    const fs::path output = LayOut(ETarget::kEarlier);

    const Outcome run = Write(output, WithFaults("tmpfile=EOPNOTSUPP,rename=EIO,unlink=EIO"));

    EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_EQ(ReadBytes(output), mEarlier);
    const std::set<std::string> hidden = HiddenNames(mCase);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NE(run.log.find("[SampleGenerator] temporary file " + (mCase / *hidden.begin()).string() +
                           " could not be removed (Input/output error)"),
              std::string::npos)
        << run.log;
}

// Where the file system has no unnamed files, the sample is made under a
// hidden name, and that name goes once it is renamed.
TEST_F(WriteFaultTest, WithoutUnnamedFilesTheHiddenNameGoesToo)
{
    for (const ETarget target : {ETarget::kNothing, ETarget::kEarlier})
    {
        SCOPED_TRACE(target == ETarget::kNothing ? "new file" : "earlier file");
        const fs::path output = LayOut(target);
        const Outcome run = Write(output, WithFaults("tmpfile=EOPNOTSUPP"));
        EXPECT_NE(run.log.find(Done(mPreset)), std::string::npos) << run.log;
        EXPECT_TRUE(IsWholeSample(output));
        EXPECT_TRUE(HiddenNames(mCase).empty());
    }
}

struct SignalCase
{
    const char* name;
    ETarget target;
    std::vector<int> signals;
    // Rules besides the stop in the middle of the write.
    const char* rules = "";
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndedDuringTheWriteTest : public WriteFaultTest, public ::testing::WithParamInterface<SignalCase>
{
};

// The tool stops itself just before the frames go in, so every signal is
// known to come during the write, and then gets them all at once.
TEST_P(EndedDuringTheWriteTest, LeavesNothingBehind)
{
    const SignalCase& c = GetParam();
    const fs::path output = LayOut(c.target);
    const std::string rules = std::string("data-write=STOP") + (*c.rules != '\0' ? "," : "") + c.rules;

    bool stopped = false;
    const Outcome run = RunStopped(
        output, rules,
        [&](pid_t tool)
        {
            for (const int signal : c.signals)
                ::kill(tool, signal);
        },
        stopped);

    ASSERT_TRUE(stopped) << run.log;
    EXPECT_EQ(run.signal, c.signals.front()) << SignalName(run.signal);
    ExpectNothingLost(c.target, output);
}

INSTANTIATE_TEST_SUITE_P(
    WriteFault, EndedDuringTheWriteTest,
    ::testing::Values(SignalCase{"Sigterm", ETarget::kEarlier, {SIGTERM}},
                      SignalCase{"Sigint", ETarget::kEarlier, {SIGINT}},
                      SignalCase{"Sighup", ETarget::kNothing, {SIGHUP}},
                      // As timeout sends them: to the tool, then to its process group.
                      SignalCase{"SigtermTwice", ETarget::kEarlier, {SIGTERM, SIGTERM}},
                      SignalCase{"SigintThenSigterm", ETarget::kEarlier, {SIGINT, SIGTERM}},
                      // An unnamed file goes with the process, whatever ends it.
                      SignalCase{"Sigkill", ETarget::kEarlier, {SIGKILL}},
                      SignalCase{"SigkillOfANewFile", ETarget::kNothing, {SIGKILL}},
                      SignalCase{"SigtermWithAHiddenName", ETarget::kEarlier, {SIGTERM}, "tmpfile=EOPNOTSUPP"},
                      SignalCase{"SigintThenSigtermWithAHiddenName",
                                 ETarget::kEarlier,
                                 {SIGINT, SIGTERM},
                                 "tmpfile=EOPNOTSUPP"},
                      SignalCase{"SigtermInPlace", ETarget::kHardLinked, {SIGTERM}},
                      SignalCase{"SighupThenSigintInPlace", ETarget::kHardLinked, {SIGHUP, SIGINT}}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// A file size limit with its signal at the default would end the run in
// the middle of the write; the write fails instead. Written in place, what
// libsndfile leaves must not pass for a sample under any of the file's names.
TEST_F(WriteFaultTest, FileSizeLimitFailsTheWriteInsteadOfEndingTheRun)
{
    struct Case
    {
        const char* name;
        ETarget target;
        std::string logged;
    };
    const std::string reason = "(16364 of 89088 frames written: System error : File too large.)";
    for (const Case& c : {Case{"replaced", ETarget::kEarlier, "[SampleGenerator] sample file not written " + reason + ","},
                          Case{"in place", ETarget::kHardLinked,
                               "[SampleGenerator] incomplete sample file removed " + reason}})
    {
        SCOPED_TRACE(c.name);
        const fs::path output = LayOut(c.target);
        ToolProcess::Options options;
        options.fileSizeLimit = 64 * 1024;
        options.fileSizeSignal = true;

        const Outcome run = Write(output, options);

        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
        EXPECT_NE(run.log.find(c.logged + " " + output.string()), std::string::npos) << run.log;
        ExpectNothingLost(c.target, output);
    }
}

// Under umask 000, a file open to all at any moment would stay open to
// whoever opened it then, even once it holds the mode of the file it replaces.
TEST_F(WriteFaultTest, SampleBeingWrittenIsNeverOpenToOthers)
{
    for (const char* rules : {"data-write=STOP", "tmpfile=EOPNOTSUPP,data-write=STOP"})
    {
        SCOPED_TRACE(rules);
        const fs::path output = LayOut(ETarget::kEarlier);
        ::chmod(output.c_str(), 0600);
        const mode_t umask = ::umask(0);
        std::vector<mode_t> modes;
        bool stopped = false;
        const Outcome run = RunStopped(
            output, rules,
            [&](pid_t tool)
            {
                const fs::path descriptors = "/proc/" + std::to_string(tool) + "/fd";
                for (const fs::directory_entry& entry : fs::directory_iterator(descriptors))
                {
                    std::error_code error;
                    const fs::path target = fs::read_symlink(entry.path(), error);
                    if (!error && target.parent_path() == mCase)
                        modes.push_back(StatusOf(entry.path()).st_mode & 07777);
                }
            },
            stopped);
        ::umask(umask);

        ASSERT_TRUE(stopped);
        EXPECT_NE(run.log.find(Done(mPreset)), std::string::npos) << run.log;
        // libsndfile writes through the one descriptor the tool made.
        EXPECT_EQ(modes, std::vector<mode_t>{0600});
        EXPECT_EQ(StatusOf(output).st_mode & 07777, 0600u);
    }
}

// What stands at the output path once the write is done is what the run
// reports on: never DONE unless the path leads to the whole sample.
TEST_F(WriteFaultTest, ChangesAtThePathDuringTheWrite)
{
    struct Case
    {
        const char* name;
        ETarget target;
        std::function<void(const fs::path& caseFolder)> change;
        const char* logged;
        std::function<void(const fs::path& caseFolder)> check;
    };
    const std::vector<Case> cases = {
        {"another file put where there was none", ETarget::kNothing,
         [](const fs::path& folder) { WriteBytes(folder / "out.wav", "someone else's"); },
         "[SampleGenerator] another file was put at ",
         [](const fs::path& folder) { EXPECT_EQ(ReadBytes(folder / "out.wav"), "someone else's"); }},
        {"another file put over the earlier one", ETarget::kEarlier,
         [](const fs::path& folder)
         {
             WriteBytes(folder / "other", "someone else's");
             fs::rename(folder / "other", folder / "out.wav");
         },
         "[SampleGenerator] another file was put at ",
         [](const fs::path& folder) { EXPECT_EQ(ReadBytes(folder / "out.wav"), "someone else's"); }},
        {"folder moved and another made in its place", ETarget::kEarlier,
         [](const fs::path& folder)
         {
             fs::rename(folder, folder.string() + "-moved");
             fs::create_directories(folder);
         },
         "was moved or replaced during the write",
         [this](const fs::path& folder)
         {
             EXPECT_FALSE(fs::exists(folder / "out.wav"));
             EXPECT_EQ(ReadBytes(folder.string() + "-moved/out.wav"), mEarlier);
             EXPECT_TRUE(HiddenNames(folder.string() + "-moved").empty());
             fs::remove_all(folder.string() + "-moved");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path output = LayOut(c.target);
        bool stopped = false;
        const Outcome run = RunStopped(output, "data-write=STOP", [&](pid_t) { c.change(mCase); }, stopped);

        ASSERT_TRUE(stopped);
        EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
        EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
        c.check(mCase);
        EXPECT_TRUE(HiddenNames(mCase).empty());
    }
}

// What a file carries besides its bytes stays: an attribute is carried to
// the new file, and a file with an inode flag is written in place.
TEST_F(WriteFaultTest, AttributesAndInodeFlagsAreKept)
{
    const fs::path output = LayOut(ETarget::kEarlierWithAttribute);
    Outcome run = Write(output);
    EXPECT_NE(run.log.find(Done(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("through a new file (a regular file with one link)"), std::string::npos) << run.log;
    EXPECT_TRUE(IsWholeSample(output));
    EXPECT_EQ(AttributeOf(output, kComment), "tagged");

    LayOut(ETarget::kEarlier);
    if (!ChangeInodeFlags(output, FS_NOATIME_FL, 0))
        GTEST_SKIP() << "no inode flag can be set here: " << std::strerror(errno);
    run = Write(output);
    EXPECT_NE(run.log.find(Done(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("in place (inode flags set on it)"), std::string::npos) << run.log;
    EXPECT_TRUE(IsWholeSample(output));
    EXPECT_NE(InodeFlagsOf(output) & FS_NOATIME_FL, 0);
    EXPECT_TRUE(HiddenNames(mCase).empty());
}

// In an append-only folder a file can be made but neither renamed over
// another nor removed: the sample goes in place, and nothing piles up.
TEST_F(WriteFaultTest, AppendOnlyFolderIsWrittenInPlace)
{
    for (const ETarget target : {ETarget::kEarlier, ETarget::kNothing})
    {
        SCOPED_TRACE(target == ETarget::kEarlier ? "earlier file" : "new file");
        const fs::path output = LayOut(target);
        if (!ChangeInodeFlags(mCase, FS_APPEND_FL, 0))
            GTEST_SKIP() << "no folder can be made append-only here: " << std::strerror(errno);
        mAppendOnly = mCase;
        const Outcome run = Write(output);
        EXPECT_NE(run.log.find(Done(mPreset)), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("in place (an append-only folder)"), std::string::npos) << run.log;
        EXPECT_TRUE(IsWholeSample(output));
        EXPECT_TRUE(HiddenNames(mCase).empty());
        ChangeInodeFlags(mCase, 0, FS_APPEND_FL);
        mAppendOnly.clear();
    }
}

// A file system with no inode left and too little room for a sample holds an
// earlier one: the run fails, and that sample stays.
TEST_F(WriteFaultTest, FullFileSystemKeepsTheEarlierSample)
{
    FreshCase();
    if (::mount("tmpfs", mCase.c_str(), "tmpfs", 0, "size=400k,nr_inodes=2") != 0)
        GTEST_SKIP() << "mount: " << std::strerror(errno);
    mMounted = mCase;
    const fs::path output = mCase / "out.wav";
    WriteBytes(output, std::string(200 * 1024, 'e'));

    const Outcome run = Write(output);

    EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("left as it was"), std::string::npos) << run.log;
    EXPECT_EQ(ReadBytes(output), std::string(200 * 1024, 'e'));
    EXPECT_TRUE(HiddenNames(mCase).empty());
}

// A writable file in a folder that takes no new file is written in place;
// cut short, it is emptied, and the line says its name stays.
TEST_F(WriteFaultTest, InPlaceLineTellsWhatBecameOfTheName)
{
    if (!ToolProcess::CanBeHeldToPermissions())
        GTEST_SKIP() << "root cannot drop capabilities here";
    const fs::path output = LayOut(ETarget::kEarlier);
    ::chmod(mCase.c_str(), 0555);
    ToolProcess::Options options;
    options.heldToPermissions = true;
    options.fileSizeLimit = 64 * 1024;

    const Outcome run = Write(output, options);

    EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("[SampleGenerator] incomplete sample file emptied, its name kept (16364 of 89088 frames "
                           "written: System error : File too large.; the name cannot be removed: Permission denied) " +
                           output.string()),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("incomplete sample file removed"), std::string::npos) << run.log;
    EXPECT_EQ(fs::file_size(output), 0u);
}
}
