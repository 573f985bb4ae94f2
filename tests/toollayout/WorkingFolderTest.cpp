// Runs the built tool, where the build put it, from a working folder that holds
// a stranger's copy of the sound-file library.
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

class WorkingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() / ("sampleGenerator-layout-" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        std::ofstream(mFolder / "log.conf") << "OutputFile ./run.log\nExtendedFilename 0\nrecommendation notice\n";
    }
    void TearDown() override
    {
        if (!HasFailure())
            fs::remove_all(mFolder);
    }

    // Runs the tool in mFolder; returns its exit status, or -1 when it did not exit.
    int Run(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> args = {ORVANE_LAYOUT_TOOL};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        const pid_t child = fork();
        if (child == 0)
        {
            if (chdir(mFolder.c_str()) != 0)
                _exit(100);
            const int output = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(101);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            return WEXITSTATUS(status);
        return -1;
    }

    std::string Log() const
    {
        std::ostringstream text;
        text << std::ifstream(mFolder / "run.log").rdbuf();
        return text.str();
    }

    fs::path mFolder;
};

TEST_F(WorkingFolderTest, SoundFileLibraryThereIsNotLoaded)
{
    fs::copy_file(ORVANE_LAYOUT_PLANTED, mFolder / "libsndfile-2.so");
    const fs::path output = mFolder / "example.wav";

    const int status = Run({"-f", ORVANE_LAYOUT_PRESET, "-o", output.string(), "-n", "60,64,67"});

    EXPECT_FALSE(fs::exists(mFolder / "planted-library-loaded"));
    EXPECT_EQ(status, 0);
    const std::string log = Log();
    EXPECT_NE(log.find(std::string("[Sample Generator] Generating ") + ORVANE_LAYOUT_PRESET + " DONE"),
              std::string::npos)
        << log;
    SF_INFO info{};
    SNDFILE* file = sf_open(output.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, 1);
    std::vector<float> frames(static_cast<std::size_t>(info.frames));
    EXPECT_EQ(sf_readf_float(file, frames.data(), info.frames), info.frames);
    sf_close(file);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](float f) { return f != 0.0f; }));
}
}
