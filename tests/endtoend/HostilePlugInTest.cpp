// Runs the built tool against plug-ins that break the host's expectations
// (tests/endtoend/bundles/HostileBundle.cpp): the run must end as usual, with
// its outcome, its closing lines and status 0, and never crash.
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int64_t kBlock = 1024;

class HostilePlugInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() /
                  ("sampleGenerator-hostile-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        std::ofstream(mFolder / "log.conf") << "OutputFile ./run.log\n"
                                               "ExtendedFilename 0\n"
                                               "recommendation debug\n";
    }
    void TearDown() override
    {
        if (!HasFailure())
            fs::remove_all(mFolder);
    }

    // Runs a copy of the tool that finds the given bundle (as "Mirexa.vst3") and
    // the sound-file library where it looks first, on the example preset.
    ToolProcess::Outcome Run(const std::string& bundle, const fs::path& output) const
    {
        return RunBundleIn("hostile_" + bundle, output);
    }
    // The same with a bundle from any folder of the end-to-end bundles.
    ToolProcess::Outcome RunBundleIn(const std::string& bundleFolder, const fs::path& output) const
    {
        const fs::path tool = ToolProcess::LayOut(mFolder / "layout", ORVANE_E2E_TOOL, ORVANE_E2E_SNDFILE,
                                                  fs::path(ORVANE_E2E_BUNDLE_DIR) / bundleFolder / "Mirexa.vst3");
        return ToolProcess::Run(tool, {"-f", Preset(), "-o", output.string(), "-n", "60,64,67"}, mFolder);
    }

    static std::string Preset() { return (fs::path(ORVANE_E2E_EXAMPLES) / "Example.preset").string(); }

    // Each line found after the one before it.
    static void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines)
    {
        std::size_t at = 0;
        for (const std::string& line : lines)
        {
            const std::size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << log;
            at = found + line.size();
        }
    }

    fs::path mFolder;
};

// The tone sounds from the first block and ignores the notes, so the hold runs
// the whole budget: a sample of 949 blocks, as from a stereo tone plug-in.
TEST_F(HostilePlugInTest, MoreThanTwoMainOutputChannelsRenderFromTheFirstTwo)
{
    for (const char* bundle : {"quad_output", "two_stereo_outputs"})
    {
        SCOPED_TRACE(bundle);
        const fs::path output = mFolder / (std::string(bundle) + ".wav");
        const ToolProcess::Outcome run = Run(bundle, output);

        ASSERT_EQ(run.status, 0) << run.console << run.log;
        ExpectInOrder(run.log, {"[Sample Generator] Generating " + Preset() + " DONE", "Terminate VST3: ",
                                "Sample generation took : "});

        const ToolProcess::Sample sample = ToolProcess::ReadSample(output);
        ASSERT_TRUE(sample.opened);
        EXPECT_EQ(sample.info.frames, 949 * kBlock);
        // The full-scale channels after the first two stay out of the sample.
        EXPECT_TRUE(std::all_of(sample.frames.begin(), sample.frames.end(),
                                [](float s) { return std::fabs(s) == 0.25f; }));
    }
}

TEST_F(HostilePlugInTest, ExceptionsFromTheTeardownAreLoggedAndTheRunEndsAsUsual)
{
    struct SCase
    {
        const char* mBundle;
        std::vector<std::string> mLogged;
    };
    const std::string threw = "| error   | [BaseWrapper] the plug-in threw from ";
    const std::vector<SCase> cases = {
        {"throwing_terminate", {threw + "the component's terminate during teardown: terminate refused"}},
        {"throwing_stop",
         {threw + "the processor's setProcessing(false) during teardown: processing cannot stop",
          threw + "the component's setActive(false) during teardown: unknown exception"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mBundle);
        const fs::path output = mFolder / (std::string(c.mBundle) + ".wav");
        const ToolProcess::Outcome run = Run(c.mBundle, output);

        ASSERT_EQ(run.status, 0) << run.console << run.log;
        std::vector<std::string> lines = {"[SampleGenerator] generation done",
                                          "[Sample Generator] Generating " + Preset() + " DONE"};
        lines.insert(lines.end(), c.mLogged.begin(), c.mLogged.end());
        lines.insert(lines.end(), {"Terminate VST3: ", "Sample generation took : "});
        ExpectInOrder(run.log, lines);
        EXPECT_TRUE(fs::is_regular_file(output));
    }
}

// The onset and release see nothing wrong in output that turns to NaN or
// infinity, so the whole 949-block sample is framed; it must not be written.
TEST_F(HostilePlugInTest, SamplesWithNanOrInfinityAreNotWritten)
{
    struct SCase
    {
        const char* mName;
        const char* mBundleFolder;
        const char* mOutput; // below the tree; "out/" holds an earlier file
        int64_t mNonFiniteBlocks; // 0: the sample is written
    };
    const std::vector<SCase> cases = {
        {"NaN from block 50", "hostile_nan_late", "out/earlier.wav", 899},
        {"infinity from the first block", "hostile_inf_first", "out/earlier.wav", 949},
        {"infinity from block 50", "hostile_inf_late", "out/earlier.wav", 899},
        {"NaN, output folder missing", "hostile_nan_late", "new/sample.wav", 899},
        {"a steady tone replaces the earlier file", "tone_steady", "out/earlier.wav", 0},
    };
    const std::string earlierBytes = "RIFF of an earlier run, not to be touched\n";
    const fs::path tree = mFolder / "tree";
    // Every entry below the tree, with the bytes of each file.
    const auto listTree = [&]
    {
        std::vector<std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree))
            entries.push_back(entry.path().lexically_relative(tree).string() + ": " +
                              (entry.is_regular_file() ? ToolProcess::ReadBytes(entry.path()) : "folder"));
        std::sort(entries.begin(), entries.end());
        return entries;
    };

    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        fs::remove_all(tree);
        fs::create_directories(tree / "out");
        std::ofstream(tree / "out" / "earlier.wav", std::ios::binary) << earlierBytes;
        const std::vector<std::string> before = listTree();
        const fs::path output = tree / c.mOutput;

        const ToolProcess::Outcome run = RunBundleIn(c.mBundleFolder, output);

        ASSERT_EQ(run.status, 0) << run.console << run.log;
        if (c.mNonFiniteBlocks == 0)
        {
            ExpectInOrder(run.log, {"[SampleGenerator] generation done",
                                    "[Sample Generator] Generating " + Preset() + " DONE"});
            const ToolProcess::Sample sample = ToolProcess::ReadSample(output);
            ASSERT_TRUE(sample.opened);
            EXPECT_EQ(sample.info.frames, 949 * kBlock);
            EXPECT_TRUE(std::all_of(sample.frames.begin(), sample.frames.end(),
                                    [](float s) { return std::fabs(s) == 0.25f; }));
            // Only the sample is left in its folder.
            EXPECT_EQ(std::distance(fs::directory_iterator(tree / "out"), fs::directory_iterator()), 1);
            continue;
        }
        ExpectInOrder(run.log, {"| error   | [SampleGenerator] " + std::to_string(c.mNonFiniteBlocks * kBlock) +
                                    " of " + std::to_string(949 * kBlock) +
                                    " frames are not finite numbers when generating sample for " + Preset(),
                                "[Sample Generator] Generating " + Preset() + " FAIL", "Terminate VST3: ",
                                "Sample generation took : "});
        EXPECT_EQ(run.log.find("[SampleGenerator] writting file to"), std::string::npos) << run.log;
        // The earlier file byte for byte, no temporary file, no new folder.
        EXPECT_EQ(listTree(), before);
    }
}
}
