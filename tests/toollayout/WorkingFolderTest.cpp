// Runs the built tool, where the build put it, from a working folder that holds
// a stranger's copy of the sound-file library.
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Gives each test a fresh folder that serves as the tool's working folder and also receives its
// log and sample.
class WorkingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() / ("sampleGenerator-layout-" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        // The log path is relative, so run.log lands in the working folder, where ToolProcess::Run
        // reads it back.
        std::ofstream(mFolder / "log.conf") << "OutputFile ./run.log\nExtendedFilename 0\nrecommendation notice\n";
    }
    void TearDown() override
    {
        // After a failure the folder stays, with the log and the sample in it.
        if (!HasFailure())
            fs::remove_all(mFolder);
    }

    fs::path mFolder;
};

TEST_F(WorkingFolderTest, SoundFileLibraryThereIsNotLoaded)
{
    // Loading this library would create its marker relative to the working folder, which Run sets
    // to mFolder.
    fs::copy_file(ORVANE_LAYOUT_PLANTED, mFolder / "libsndfile-2.so");
    const fs::path output = mFolder / "example.wav";

    const ToolProcess::Outcome run =
        ToolProcess::Run(ORVANE_LAYOUT_TOOL, {"-f", ORVANE_LAYOUT_PRESET, "-o", output.string(), "-n", "60,64,67"},
                         mFolder);

    EXPECT_FALSE(fs::exists(mFolder / "planted-library-loaded"));
    // The tool must still succeed, so it has found a sound-file library elsewhere.
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.log.find(std::string("[Sample Generator] Generating ") + ORVANE_LAYOUT_PRESET + " DONE"),
              std::string::npos)
        << run.log;
    const ToolProcess::Sample sample = ToolProcess::ReadSample(output);
    ASSERT_TRUE(sample.opened);
    EXPECT_EQ(sample.info.channels, 1);
    // A file of pure silence would also open; one non-zero sample shows that something was
    // rendered.
    EXPECT_TRUE(std::any_of(sample.frames.begin(), sample.frames.end(), [](float f) { return f != 0.0f; }));
}
}
