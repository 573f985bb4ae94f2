#pragma once

// A folder of its own for each run of the built tool, with a log.conf that
// writes run.log there, presets for the stand-in written into it, and the
// tool's own lines to look for.
#include "PresetData.h"
#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"
#include "StandInParameters.h"

#include "ScratchFolder.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace EndToEnd
{
namespace fs = std::filesystem;
using namespace Orvane::StandIn;

constexpr int64_t kBlock = 1024;

using ToolProcess::Outcome;
using ToolProcess::ReadBytes;
using ToolProcess::ReadSample;
using ToolProcess::Sample;

// Every entry below a folder, links not followed: what a link points at, and
// the permissions and bytes of every file.
inline std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        const std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_symlink())
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[name] = "folder";
        else
            entries[name] = "file " + std::to_string(static_cast<int>(entry.status().permissions())) + " " +
                            ReadBytes(entry.path());
    }
    return entries;
}

class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = ScratchPath("sampleGenerator-e2e");
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        std::ofstream(mFolder / "log.conf") << "OutputFile ./run.log\n"
                                               "ExtendedFilename 0\n"
                                               "recommendation debug\n"
                                               "audio_engine debug\n"
                                               "init debug\n";
    }
    void TearDown() override
    {
        if (!HasFailure())
            fs::remove_all(mFolder);
    }

    fs::path WritePreset(const std::string& name, const std::map<std::string, float>& parameters) const
    {
        Orvane::JuceOrvaneLib::PresetData preset;
        preset.mId.mName = name;
        preset.mParameters.insert(parameters.begin(), parameters.end());
        const fs::path path = mFolder / (name + ".preset");
        std::ofstream file(path, std::ios::binary);
        Orvane::JuceOrvaneLib::PresetTextOArchive archive(file);
        const Orvane::JuceOrvaneLib::PresetData& root = preset;
        archive << root;
        return path;
    }

    // Sounds from the note's first frame and is gone long before the hold ends.
    fs::path ShortPreset() const
    {
        return WritePreset("short", {{kAttack, 0.0f}, {kDecay, 0.2f}, {kSustain, 0.0f}});
    }

    // A copy of the tool with only the given bundle (or none) and the sound-file
    // library beside it, as the resource lookup expects them.
    fs::path IsolatedTool(const std::string& bundleVariant) const
    {
        const fs::path bundle = bundleVariant.empty()
                                    ? fs::path()
                                    : fs::path(ORVANE_E2E_BUNDLE_DIR) / ("tone_" + bundleVariant) / "Mirexa.vst3";
        return ToolProcess::LayOut(mFolder / "layout", ORVANE_E2E_TOOL, ORVANE_E2E_SNDFILE, bundle);
    }

    Outcome Run(const std::vector<std::string>& arguments, const fs::path& tool = ORVANE_E2E_TOOL,
                rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        return ToolProcess::Run(tool, arguments, mFolder, fileSizeLimit);
    }

    static std::string Done(const fs::path& preset) { return "[Sample Generator] Generating " + preset.string() + " DONE"; }
    static std::string Fail(const fs::path& preset) { return "[Sample Generator] Generating " + preset.string() + " FAIL"; }
    static std::string NoSound(const fs::path& preset)
    {
        return "[SampleGenerator] no sound when generating sample for " + preset.string();
    }

    fs::path mFolder;
};
}
