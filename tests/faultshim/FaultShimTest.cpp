// The fault shim preloaded into a probe that makes the calls it watches:
// each point fails or stops on its own occurrence, on the folder's files only.
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// With "@*" each occurrence stops, so the log becomes a full trace of these points in the order
// they are reached. A run under these rules needs someone to resume it at every stop. Unlink is
// not among them.
constexpr const char* kEveryPointStops = "create=STOP@*,tmpfile=STOP@*,header-write=STOP@*,data-write=STOP@*,"
                                         "seek-start=STOP@*,fsync=STOP@*,xattr=STOP@*,access=STOP@*,"
                                         "link=STOP@*,rename=STOP@*,chown=STOP@*";

using CallResults = std::map<std::string, std::string>;

// Reads pairs of words, call and result. The map drops the order, and a call printed twice keeps
// its last result.
CallResults ResultsOf(const std::string& console)
{
    CallResults results;
    std::istringstream lines(console);
    for (std::string call, result; lines >> call >> result;)
        results[call] = result;
    return results;
}

// Empty text gives no lines and a final newline adds none, so the size is the number of entries in
// a log.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Lets the process go on each time the shim stops it.
void ResumeWhenStopped(pid_t process, const std::atomic<bool>& ended)
{
    // The short wait brings the loop back to the flag when no stop comes, so it can finish once
    // the process has ended.
    while (!ended)
        if (ToolProcess::WaitUntilStopped(process, 20ms))
            ::kill(process, SIGCONT);
}

class FaultShimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        mRun = fs::temp_directory_path() / ("faultshim-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        mFolder = mRun / "faults";
        mOutside = mRun / "outside";
        // Beside the watched folder and not in it, so writing the log is not itself a watched
        // call.
        mLog = mRun / "faults.log";
        Reset();
    }
    void TearDown() override
    {
        // A failed test leaves its files and log in place.
        if (!HasFailure())
            fs::remove_all(mRun);
    }

    // Fresh folders: every run of the probe creates its files anew.
    void Reset() const
    {
        // Takes the log away as well, so afterwards it holds the entries of one run only.
        fs::remove_all(mRun);
        fs::create_directories(mFolder / "sub");
        fs::create_directories(mOutside);
    }

    // Does not reset anything itself: a caller that needs fresh folders calls Reset first.
    ToolProcess::Outcome Probe(const std::vector<std::string>& arguments, const std::string& rules,
                               std::function<void(pid_t, const std::atomic<bool>&)> whileRunning = {}) const
    {
        ToolProcess::Options options;
        options.faults = {rules, mFolder, mLog};
        options.whileRunning = std::move(whileRunning);
        return ToolProcess::Run(ORVANE_FAULT_PROBE, arguments, mRun, options);
    }

    // Resets before the run and not after it, so the log and the files can still be examined when
    // it returns.
    ToolProcess::Outcome ProbeCalls(const std::string& rules) const
    {
        Reset();
        return Probe({"calls", mFolder.string(), mOutside.string()}, rules);
    }

    std::string FaultLog() const { return ToolProcess::ReadBytes(mLog); }

    fs::path mRun;
    fs::path mFolder;
    fs::path mOutside;
    fs::path mLog;
};

// Runs the probe once without rules and then once per case. What is expected is the plain result
// with only the named calls changed, so a single comparison shows both that the right calls fail
// and that the others are left alone.
TEST_F(FaultShimTest, CallsFailOnTheirOccurrenceAndOnlyInTheFolder)
{
    struct Case
    {
        const char* rules;
        CallResults failed; // every other call as without the shim
    };
    // The numbers follow the order of the probe's calls: openat-create is the third creation, so
    // "create=ENOSPC@3" fails it alone. ENOTSUP comes back as EOPNOTSUPP because the two share a
    // number. In the case with three rules, "chown=EIO@2" never fires, as the probe has one fchown
    // in the folder, so only two failures are expected.
    const std::vector<Case> cases = {
        {"create=EDQUOT@*",
         {{"open-create", "EDQUOT"},
          {"open64-create", "EDQUOT"},
          {"openat-create", "EDQUOT"},
          {"openat64-create-relative", "EDQUOT"},
          {"openat-tmpfile", "EDQUOT"},
          {"open-tmpfile", "EDQUOT"}}},
        {"create=ENOSPC@3", {{"openat-create", "ENOSPC"}}},
        {"tmpfile=EMFILE@2", {{"open-tmpfile", "EMFILE"}}},
        {"header-write=EIO@*", {{"write-at-0", "EIO"}, {"pwrite-at-0", "EIO"}, {"write-tmpfile-at-0", "EIO"}}},
        {"header-write=ENOSPC@1,header-write=EIO@2", {{"write-at-0", "ENOSPC"}, {"pwrite-at-0", "EIO"}}},
        {"data-write=EAGAIN@*", {{"write-at-4", "EAGAIN"}, {"pwrite64-at-2", "EAGAIN"}}},
        {"data-write=EDQUOT@2", {{"pwrite64-at-2", "EDQUOT"}}},
        {"seek-start=EINTR@*", {{"lseek-set-0", "EINTR"}, {"lseek64-set-0", "EINTR"}}},
        {"fsync=EIO@*", {{"fsync", "EIO"}, {"fdatasync", "EIO"}}},
        {"fsync=EROFS@2", {{"fdatasync", "EROFS"}}},
        {"xattr=ENOTSUP@*", {{"fsetxattr", "EOPNOTSUPP"}, {"setxattr", "EOPNOTSUPP"}, {"lsetxattr", "EOPNOTSUPP"}}},
        {"xattr=EDQUOT@3", {{"lsetxattr", "EDQUOT"}}},
        {"access=EACCES@*",
         {{"access", "EACCES"}, {"euidaccess", "EACCES"}, {"faccessat", "EACCES"}, {"faccessat-descriptor", "EACCES"}}},
        {"access=EROFS@4", {{"faccessat-descriptor", "EROFS"}}},
        {"chown=EPERM@*", {{"fchown", "EPERM"}}},
        {"link=EXDEV@*", {{"linkat-tmpfile", "EXDEV"}, {"linkat-into", "EXDEV"}}},
        {"rename=EEXIST@*",
         {{"rename", "EEXIST"}, {"renameat", "EEXIST"}, {"renameat2", "EEXIST"}, {"rename-into", "EEXIST"}}},
        {"rename=EXDEV@3,link=EROFS@2,chown=EIO@2", {{"renameat2", "EXDEV"}, {"linkat-into", "EROFS"}}},
        {"unlink=EBUSY@*", {{"unlink", "EBUSY"}, {"unlinkat", "EBUSY"}}},
    };
    // The baseline comes from a real run because some results may depend on the system the test
    // runs on.
    const ToolProcess::Outcome plain = ProbeCalls("");
    ASSERT_EQ(plain.status, 0) << plain.console;
    const CallResults baseline = ResultsOf(plain.console);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rules);
        CallResults expected = baseline;
        for (const auto& [call, error] : c.failed)
        {
            // Without this, the subscript below would add a misspelt call to the map.
            ASSERT_TRUE(expected.contains(call)) << call;
            // If the call gave the same error on its own, the case would prove nothing about the
            // rule.
            ASSERT_NE(expected[call], error) << call << " fails so without the shim";
            expected[call] = error;
        }
        const ToolProcess::Outcome run = ProbeCalls(c.rules);
        // An injected failure must not end the probe early, or the later calls would be missing.
        EXPECT_EQ(run.status, 0) << run.console;
        EXPECT_EQ(ResultsOf(run.console), expected);
        // One entry per fired rule: "create=EDQUOT@*" must leave six. This also catches a rule
        // that fires on a call outside the folder.
        EXPECT_EQ(LinesOf(FaultLog()).size(), c.failed.size()) << FaultLog();
    }
}

TEST_F(FaultShimTest, StopHaltsTheProcessBeforeTheCall)
{
    const ToolProcess::Outcome plain = ProbeCalls("");
    // The plain run has already made the renamed file, which would spoil the check that it is
    // absent at the stop.
    Reset();
    // Both flags start at the value that fails the test, so a callback that never ran could not
    // pass.
    bool stopped = false;
    bool renamedAtStop = true;
    std::string logAtStop;
    // The callback looks at the folder and the log while the probe stands still. It then resumes
    // the probe, or kills it if no stop came in time, so that the run can end.
    const ToolProcess::Outcome run = Probe({"calls", mFolder.string(), mOutside.string()}, "rename=STOP@2",
                                           [&](pid_t probe, const std::atomic<bool>&)
                                           {
                                               stopped = ToolProcess::WaitUntilStopped(probe, 10s);
                                               // This is the name the second rename creates, so its
                                               // absence shows that the stop comes before the call.
                                               renamedAtStop = fs::exists(mFolder / "r2n");
                                               logAtStop = FaultLog();
                                               ::kill(probe, stopped ? SIGCONT : SIGKILL);
                                           });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(renamedAtStop);
    // The entry is already there during the stop, so it is written before the process halts.
    EXPECT_EQ(logAtStop, "rename 2 STOP\n");
    // A stop only delays: once resumed, each call gives the same result as in the plain run.
    EXPECT_EQ(ResultsOf(run.console), ResultsOf(plain.console));
    EXPECT_TRUE(fs::exists(mFolder / "r2n"));
}

TEST_F(FaultShimTest, BadRulesEndTheProcessAtLoad)
{
    struct Case
    {
        const char* rules;
        fs::path folder;
    };
    // Each case has one thing wrong. The first nine pair a good folder with a bad rule: an unknown
    // point or errno, a name in lower case, a bad occurrence, a missing '=' or an empty rule. The
    // last three pair a good rule with a folder that is relative, missing or empty.
    const std::vector<Case> cases = {
        {"creat=EIO", mFolder},
        {"fsync=EBOGUS", mFolder},
        {"fsync=eio", mFolder},
        {"fsync=EIO@0", mFolder},
        {"fsync=EIO@x", mFolder},
        {"fsync=EIO@", mFolder},
        {"fsync", mFolder},
        {"fsync=EIO,", mFolder},
        {"fsync=EIO,,chown=EIO", mFolder},
        {"fsync=EIO", "faults"},
        {"fsync=EIO", mRun / "missing"},
        {"fsync=EIO", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.rules) + " in " + c.folder.string());
        ToolProcess::Options options;
        options.faults = {c.rules, c.folder, {}};
        const ToolProcess::Outcome run =
            ToolProcess::Run(ORVANE_FAULT_PROBE, {"calls", mFolder.string(), mOutside.string()}, mRun, options);
        EXPECT_EQ(run.status, 97);
        // Searching backwards from position 0 can match only at the very start, so the message
        // must come before anything the probe prints.
        EXPECT_EQ(run.console.rfind("orvane_faultshim: ", 0), 0u) << run.console;
    }
}

// The occurrences the end-to-end tests name: libsndfile writes the header at
// open, again before the first frames and once more at close.
TEST_F(FaultShimTest, LibsndfileWritesAWavInThisOrder)
{
    // The lines with ">" are not in the form of a fired rule. They mark which libsndfile call is
    // under way, and so tie each seek, write and sync to the call that caused it.
    const std::vector<std::string> writing = {
        "seek-start 1 STOP", "header-write 1 STOP", "> sf_writef_float", "seek-start 2 STOP",
        "header-write 2 STOP", "data-write 1 STOP", "> sf_write_sync", "fsync 1 STOP",
        "> sf_close", "seek-start 3 STOP", "header-write 3 STOP",
    };
    struct Case
    {
        const char* way;
        std::vector<std::string> opening;
    };
    // The two ways differ only in the opening: given a descriptor, the log shows no creation after
    // the first marker. All that follows must be the same.
    const std::vector<Case> cases = {
        {"path", {"> sf_open", "create 1 STOP"}},
        {"descriptor", {"> sf_open"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        Reset();
        // The path way stops nine times and the descriptor way eight, so the run finishes only
        // because the callback keeps resuming it.
        const ToolProcess::Outcome run =
            Probe({"sndfile", (mFolder / "sample.wav").string(), c.way}, kEveryPointStops, ResumeWhenStopped);
        EXPECT_EQ(run.console, "sf_open ok\nsf_writef_float 1024\nsf_close 0\n");
        std::vector<std::string> expected = c.opening;
        expected.insert(expected.end(), writing.begin(), writing.end());
        // The whole log is compared in order, so an extra seek or write from libsndfile fails the
        // test as surely as a missing one.
        EXPECT_EQ(LinesOf(FaultLog()), expected);
    }
}
}
