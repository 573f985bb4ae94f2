// The fault shim in the built tool: it stops the tool before libsndfile
// rewrites the header at close, and fails that rewrite, whichever way the
// sample is written.
#include "EndToEndFixture.h"

#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace EndToEnd;
using namespace std::chrono_literals;

using FaultShimToolTest = EndToEndTest;

// The RIFF size, set only when the header is rewritten at close, spans the file.
bool HasFinalHeader(const fs::path& path)
{
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 8 || bytes.compare(0, 4, "RIFF") != 0)
        return false;
    uint32_t size = 0;
    for (int at = 7; at >= 4; --at)
        size = (size << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)]);
    return size == bytes.size() - 8;
}

TEST_F(FaultShimToolTest, HeaderRewriteAtCloseIsStoppedAndFailed)
{
    struct Case
    {
        const char* way;
        bool inPlace; // a target with a second link is written where it is
    };
    const std::vector<Case> cases = {{"through a temporary file", false}, {"in place", true}};
    const fs::path preset = ShortPreset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        const fs::path folder = mFolder / "out";
        const fs::path log = mFolder / "faults.log";
        fs::remove_all(folder);
        fs::remove(log);
        fs::create_directories(folder);
        const fs::path output = folder / "sample.wav";
        if (c.inPlace)
        {
            std::ofstream(output) << "earlier";
            fs::create_hard_link(output, mFolder / "second-link.wav");
        }

        bool stopped = false;
        std::string logAtStop;
        ToolProcess::Options options;
        options.faults = {"seek-start=STOP@3,header-write=EIO@3", folder, log};
        options.whileRunning = [&](pid_t tool, const std::atomic<bool>&)
        {
            stopped = ToolProcess::WaitUntilStopped(tool, 60s);
            logAtStop = ReadBytes(log);
            ::kill(tool, stopped ? SIGCONT : SIGKILL);
        };
        const Outcome run =
            ToolProcess::Run(ORVANE_E2E_TOOL, {"-f", preset.string(), "-o", output.string(), "-n", "60"}, mFolder,
                             options);

        EXPECT_EQ(run.signal, 0) << run.console;
        EXPECT_TRUE(stopped);
        EXPECT_EQ(logAtStop, "seek-start 3 STOP\n");
        EXPECT_EQ(ReadBytes(log), "seek-start 3 STOP\nheader-write 3 EIO\n") << run.log;
        // Whatever the tool makes of the failure, no header at the path got its sizes.
        EXPECT_FALSE(HasFinalHeader(output));
        fs::remove(mFolder / "second-link.wav");
    }
}
}
