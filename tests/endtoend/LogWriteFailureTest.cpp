// Runs the built tool under strace with one write to its log file failing,
// and checks that the log still ends with the run's outcome.
#include "EndToEndFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace EndToEnd;

// Takes the first PATH folder that holds an executable strace; an unset PATH falls back to
// /usr/bin:/bin. Empty entries, which a shell would read as the current folder, are skipped. When
// nothing is found, nullopt makes SetUp skip the test.
std::optional<fs::path> FindStrace()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / "strace").c_str(), X_OK) == 0)
            return fs::path(folder) / "strace";
    return std::nullopt;
}

// One write system call from the trace: its thread, its place among that
// thread's writes (from 1) and its line.
struct CTracedWrite
{
    std::string thread;
    int number = 0;
    std::string line;
};

// For "812  write(5, ..." the first space is at 3 and the call at 5, so the thread is "812". Lines
// whose call does not begin with "write(" take no number, which keeps a "resumed" line from
// counting its write twice.
std::vector<CTracedWrite> ReadTrace(const fs::path& trace)
{
    std::vector<CTracedWrite> writes;
    std::map<std::string, int> perThread;
    std::istringstream lines(ReadBytes(trace));
    for (std::string line; std::getline(lines, line);)
    {
        // strace pads the thread id to a width of its own.
        const std::size_t space = line.find(' ');
        const std::size_t call = line.find_first_not_of(' ', space);
        // A line without a space leaves `call` at npos too. That test has to come first, as
        // compare throws for a position past the end.
        if (call == std::string::npos || line.compare(call, 6, "write(") != 0)
            continue;
        const std::string thread = line.substr(0, space);
        // A thread's counter starts at 0 and is raised before use, so its first write gets 1, the
        // number strace's `when=` counts from.
        writes.push_back({thread, ++perThread[thread], line});
    }
    return writes;
}

// Drops one closing newline before looking for the last break, so "a\nb\n" gives "b" and not an
// empty line. Text without a break comes back whole.
std::string LastLine(const std::string& text)
{
    const std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    const std::size_t end = trimmed.rfind('\n');
    return end == std::string::npos ? trimmed : trimmed.substr(end + 1);
}

class LogWriteFailureTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        const std::optional<fs::path> strace = FindStrace();
        if (!strace)
            GTEST_SKIP() << "strace is not installed";
        mStrace = *strace;
        // An installed strace may still be refused ptrace, as in some containers, so a trial run
        // on /bin/true decides.
        if (ToolProcess::Run(mStrace, {"-qq", "-o", "/dev/null", "--", "/bin/true"}, mFolder).status != 0)
            GTEST_SKIP() << "strace cannot trace here (ptrace refused)";
    }

    // Only the writes to the log file are traced, and so counted: strace counts
    // them per thread, the injected one included.
    Outcome Traced(const std::vector<std::string>& arguments, const std::string& inject) const
    {
        // strace cuts strings at 32 characters by default; -s 4096 keeps enough of each log line
        // to search for. The folder is made canonical because -P is matched against the path the
        // descriptor resolves to.
        std::vector<std::string> args = {"-f", "-qq", "-o", (mFolder / "trace").string(), "-s", "4096", "-P",
                                         (fs::canonical(mFolder) / "run.log").string(), "-e", "trace=write"};
        if (!inject.empty())
            args.insert(args.end(), {"-e", inject});
        // LeakSanitizer cannot work under ptrace; the untraced runs check for leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // The caller's options are kept, and detect_leaks=0 comes last so that it overrides an
        // earlier setting of the same flag.
        args.insert(args.end(), {"-E", std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0"});
        args.push_back("--");
        args.push_back(ORVANE_E2E_TOOL);
        args.insert(args.end(), arguments.begin(), arguments.end());
        return ToolProcess::Run(mStrace, args, mFolder);
    }

    fs::path mStrace;
};

// Each case runs twice with the same arguments: once untouched, to learn which write carries the
// chosen line, and once with that write failing.
TEST_F(LogWriteFailureTest, OneFailedWriteLeavesTheOutcomeLine)
{
    const fs::path shortPreset = ShortPreset();
    const fs::path missing = mFolder / "missing.preset";
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        std::string failedLine; // the line whose write fails
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {"rendered", {"-f", shortPreset.string(), "-o", (mFolder / "short.wav").string(), "-n", "60"},
         "[SampleGenerator] generation done", Done(shortPreset)},
        {"preset not loaded", {"-f", missing.string(), "-n", "60"}, "Load preset failed [File not found] ",
         Fail(missing)},
    };
    const std::string closing = "Sample generation took : ";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome counted = Traced(c.args, "");
        ASSERT_EQ(counted.status, 0) << counted.console;
        std::optional<CTracedWrite> target;
        for (const CTracedWrite& write : ReadTrace(mFolder / "trace"))
            if (!target && write.line.find(c.failedLine) != std::string::npos)
                target = write;
        ASSERT_TRUE(target) << ReadBytes(mFolder / "trace");

        // A target that was its thread's fifth write gives "when=5". The count is per thread, so
        // another thread's fifth write would fail as well; the check for exactly one injected
        // write rules that out.
        const Outcome run = Traced(c.args, "inject=write:error=ENOSPC:when=" + std::to_string(target->number));
        std::vector<CTracedWrite> injected;
        for (const CTracedWrite& write : ReadTrace(mFolder / "trace"))
            if (write.line.find("(INJECTED)") != std::string::npos)
                injected.push_back(write);
        ASSERT_EQ(injected.size(), 1u) << ReadBytes(mFolder / "trace");
        // The number comes from another run, so the failed write must be shown to carry the same
        // line; otherwise the test could pass on the failure of a different one.
        ASSERT_NE(injected.front().line.find(c.failedLine), std::string::npos) << injected.front().line;

        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.log.find(c.outcome + "\n"), std::string::npos) << run.log;
        EXPECT_NE(LastLine(run.log).find(closing), std::string::npos) << run.log;
    }
}
}
