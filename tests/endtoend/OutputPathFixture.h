/*
 * Gives tests a case folder to lay out, one write of a short sample into it, and ways to look at
 * the result on disk. SetUp only names the folder, so FreshCase must run before anything is put
 * there. Write then runs the tool on an output path, and the free functions examine what is left.
 */
#pragma once

// Runs of the built tool that write one short sample into a case folder of
// their own, with an earlier file to write over, and what to look at after.
#include "EndToEndFixture.h"
#include "FileSystemFixtures.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

namespace EndToEnd
{
constexpr sf_count_t kSampleFrames = 87 * kBlock;

inline struct stat StatusOf(const fs::path& path, bool followLinks = true)
{
    struct stat status{};
    if ((followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0)
        status.st_mode = 0;
    return status;
}

inline std::set<std::string> HiddenNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            names.insert(entry.path().filename().string());
    return names;
}

inline bool IsWholeSample(const fs::path& path)
{
    const ToolProcess::Sample sample = ReadSample(path);
    return sample.opened && sample.info.channels == 1 && sample.info.frames == kSampleFrames;
}

class OutputPathTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        mCase = mFolder / "case";
        mPreset = ShortPreset();
        mEarlier = std::string(512 * 1024, 'e');
    }
    void TearDown() override
    {
        // A case may have made the folder read-only, and its entries cannot be removed until it is
        // writable again.
        if (fs::exists(mCase))
            ::chmod(mCase.c_str(), 0755);
        EndToEndTest::TearDown();
    }

    void FreshCase() const
    {
        if (fs::exists(mCase))
            ::chmod(mCase.c_str(), 0755);
        fs::remove_all(mCase);
        fs::create_directories(mCase);
    }

    void WriteEarlier(const fs::path& path) const { FileSystemFixtures::WriteBytes(path, mEarlier); }

    Outcome Write(const fs::path& output, const ToolProcess::Options& options = {}) const
    {
        return ToolProcess::Run(ORVANE_E2E_TOOL, {"-f", mPreset.string(), "-o", output.string(), "-n", "60"}, mFolder,
                                options);
    }

    fs::path mCase;
    fs::path mPreset;
    std::string mEarlier;
};

}
