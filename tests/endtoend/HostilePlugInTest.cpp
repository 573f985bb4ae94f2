// Runs the built tool against plug-ins that break the host's expectations
// (tests/endtoend/bundles/HostileBundle.cpp): the run must end as usual, with
// its outcome, its closing lines and status 0, and never crash.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int64_t kBlock = 1024;

struct SRun
{
    bool exited = false;
    int status = -1;
    std::string log;
};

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
    // the sound-file library beside it, in the test's folder, on the example preset.
    SRun Run(const std::string& bundle, const fs::path& output) const
    {
        const fs::path root = mFolder / "layout";
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "Shared");
        const fs::path tool = root / "data" / "sampleGenerator";
        fs::copy_file(ORVANE_E2E_TOOL, tool);
        fs::create_symlink(ORVANE_E2E_SNDFILE, root / "Shared" / "libsndfile-2.so");
        fs::create_directory_symlink(fs::path(ORVANE_E2E_BUNDLE_DIR) / ("hostile_" + bundle) / "Mirexa.vst3",
                                     root / "Mirexa.vst3");

        std::vector<std::string> args = {tool.string(), "-f", Preset(), "-o", output.string(), "-n", "60,64,67"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        SRun run;
        const pid_t child = fork();
        if (child == 0)
        {
            if (chdir(mFolder.c_str()) != 0)
                _exit(100);
            const int console = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(console, STDOUT_FILENO);
            dup2(console, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(101);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        {
            run.exited = true;
            run.status = WEXITSTATUS(status);
        }
        std::ifstream log(mFolder / "run.log");
        std::ostringstream text;
        text << log.rdbuf();
        run.log = text.str();
        return run;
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
        const SRun run = Run(bundle, output);

        ASSERT_TRUE(run.exited) << run.log;
        EXPECT_EQ(run.status, 0);
        ExpectInOrder(run.log, {"[Sample Generator] Generating " + Preset() + " DONE", "Terminate VST3: ",
                                "Sample generation took : "});

        SF_INFO info{};
        SNDFILE* file = sf_open(output.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        std::vector<float> frames(static_cast<std::size_t>(info.frames));
        sf_readf_float(file, frames.data(), info.frames);
        sf_close(file);
        EXPECT_EQ(info.frames, 949 * kBlock);
        // The full-scale channels after the first two stay out of the sample.
        EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](float s) { return std::fabs(s) == 0.25f; }));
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
        const SRun run = Run(c.mBundle, output);

        ASSERT_TRUE(run.exited) << run.log;
        EXPECT_EQ(run.status, 0);
        std::vector<std::string> lines = {"[SampleGenerator] generation done",
                                          "[Sample Generator] Generating " + Preset() + " DONE"};
        lines.insert(lines.end(), c.mLogged.begin(), c.mLogged.end());
        lines.insert(lines.end(), {"Terminate VST3: ", "Sample generation took : "});
        ExpectInOrder(run.log, lines);
        EXPECT_TRUE(fs::is_regular_file(output));
    }
}
}
