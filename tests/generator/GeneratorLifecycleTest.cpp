/*
 * Runs PresetSampleGenerator through its life against small test bundles: Initialize loads a
 * bundle, PrepareVST3Loader reads a preset, GenerateSampleFromFilePath renders it to a WAV file
 * and Terminate reports and clears. The fixture gives each test its own folder, writes the presets
 * into it and captures the log through std::cout. Much of what is checked is visible only there,
 * so the wording of the log messages is part of what these tests hold fixed. Tests call TakeLog
 * between steps to tell the messages of one step from those of the next.
 */
#include "PresetDataSerialization.h"
#include "PresetSampleGenerator.h"
#include "PresetTextOArchive.h"
#include "StandInParameters.h"
#include "logger/CLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;
using Orvane::RecoLib::PresetSampleGenerator;

class GeneratorLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep test processes that run side by side out of each other's
        // folders. Anything left under the same name is removed first.
        mFolder = fs::temp_directory_path() /
                  ("generator-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);

        CSingleton<CLog>::kill();
        CLog::Conf& conf = CSingleton<CLog>::getInstance()->getConf();
        conf.mLogInRelease = true;
        conf.mLogOutputColors = false;
        conf.mCategories["recommendation"] = kLogDebug;
        // From here on std::cout writes into mCaptured, and the old buffer is kept for TearDown.
        mSaved = std::cout.rdbuf(mCaptured.rdbuf());
    }
    void TearDown() override
    {
        // The old buffer must be back before the fixture is destroyed: std::cout outlives
        // mCaptured and would otherwise write through a dangling pointer.
        std::cout.rdbuf(mSaved);
        CSingleton<CLog>::kill();
        fs::remove_all(mFolder);
    }

    // Returns what was logged since the last call and empties the buffer, so a search in the
    // result cannot hit an older message.
    std::string TakeLog()
    {
        std::string log = mCaptured.str();
        mCaptured.str("");
        return log;
    }

    // A short sound that dies away by itself: no attack, a decay of 0.2 and no sustain. A level of
    // 0 gives a valid preset that renders to silence.
    std::string WritePreset(const std::string& name, float level) const
    {
        return WritePreset(name, {{Orvane::StandIn::kLevel, level},
                                  {Orvane::StandIn::kAttack, 0.0f},
                                  {Orvane::StandIn::kDecay, 0.2f},
                                  {Orvane::StandIn::kSustain, 0.0f}});
    }

    std::string WritePreset(const std::string& name, const std::map<std::string, float>& parameters) const
    {
        Orvane::JuceOrvaneLib::PresetData preset;
        preset.mParameters.insert(parameters.begin(), parameters.end());
        const fs::path path = mFolder / name;
        std::ofstream file(path, std::ios::binary);
        Orvane::JuceOrvaneLib::PresetTextOArchive archive(file);
        const Orvane::JuceOrvaneLib::PresetData& root = preset;
        archive << root;
        // Locals are destroyed in reverse order, the archive before the stream it writes to. The
        // file is therefore closed by the time the caller gets the path.
        return path.string();
    }

    fs::path mFolder;
    std::ostringstream mCaptured;
    std::streambuf* mSaved = nullptr;
};

// Without Initialize both calls return false instead of throwing, say so in the log and write no
// file.
TEST_F(GeneratorLifecycleTest, EmptyGeneratorRefusesToWork)
{
    PresetSampleGenerator generator;
    EXPECT_FALSE(generator.PrepareVST3Loader("p.preset"));
    EXPECT_FALSE(generator.GenerateSampleFromFilePath("p.preset", (mFolder / "x.wav").string(), {60}));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("[SampleGenerator] PrepareVST3Loader for p.preset"), std::string::npos) << log;
    EXPECT_NE(log.find("[SampleGenerator] mVST3Loader is null p.preset"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(mFolder / "x.wav"));

    // Terminate on an empty generator, twice: only the time each time.
    generator.Terminate();
    generator.Terminate();
    const std::string terminated = TakeLog();
    std::size_t times = 0;
    // Counts the message by searching on from one character past each hit.
    for (std::size_t at = terminated.find("Terminate VST3: "); at != std::string::npos;
         at = terminated.find("Terminate VST3: ", at + 1))
        ++times;
    EXPECT_EQ(times, 2u);
    EXPECT_EQ(terminated.find("no sound"), std::string::npos);
}

// A missing bundle makes Initialize throw. Afterwards the generator must behave like one that was
// never initialised, down to the same log message.
TEST_F(GeneratorLifecycleTest, LoaderErrorsLeaveTheGeneratorAsItWas)
{
    PresetSampleGenerator generator;
    EXPECT_THROW(generator.Initialize((mFolder / "missing.vst3").string()), std::runtime_error);
    EXPECT_FALSE(generator.PrepareVST3Loader("p.preset"));
    EXPECT_NE(TakeLog().find("[SampleGenerator] mVST3Loader is null "), std::string::npos);
}

TEST_F(GeneratorLifecycleTest, InvalidPresetIsRefusedBeforeAnythingIsRendered)
{
    // Too short to hold a preset record, so reading it has to fail.
    std::ofstream(mFolder / "garbage.preset") << "22 serialization::archive 99";
    PresetSampleGenerator generator;
    generator.Initialize(ORVANE_TEST_STANDIN_BUNDLE);
    // Taking the log here also clears it, so the search below sees only what PrepareVST3Loader
    // writes.
    EXPECT_NE(TakeLog().find("Initializing VST3 took : "), std::string::npos);

    const std::string garbage = (mFolder / "garbage.preset").string();
    EXPECT_FALSE(generator.PrepareVST3Loader(garbage));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("[SampleGenerator] generating sample for " + garbage), std::string::npos) << log;
    EXPECT_NE(log.find("[SampleGenerator] Invalid Preset Data for " + garbage), std::string::npos) << log;

    // The generator stays usable for a good preset.
    const std::string good = WritePreset("good.preset", 0.5f);
    ASSERT_TRUE(generator.PrepareVST3Loader(good));
    EXPECT_TRUE(generator.GenerateSampleFromFilePath(good, (mFolder / "good.wav").string(), {60}));
    EXPECT_TRUE(generator.GetNoSoundPresets().empty());
}

TEST_F(GeneratorLifecycleTest, PresetsWithoutSoundAreListedOnceByTerminate)
{
    PresetSampleGenerator generator;
    generator.Initialize(ORVANE_TEST_STANDIN_BUNDLE);
    const std::string first = WritePreset("first.preset", 0.0f);
    const std::string second = WritePreset("second.preset", 0.0f);
    // Preparing succeeds, since the presets are valid; only the rendering finds no sound, returns
    // false and notes the path.
    for (const std::string& preset : {first, second})
    {
        ASSERT_TRUE(generator.PrepareVST3Loader(preset));
        EXPECT_FALSE(generator.GenerateSampleFromFilePath(preset, (mFolder / "out" / "x.wav").string(), {60}));
    }
    EXPECT_EQ(generator.GetNoSoundPresets(), (std::vector<std::string>{first, second}));
    // Not even the output folder may be created for a sample that is never written.
    EXPECT_FALSE(fs::exists(mFolder / "out"));
    // Drops the messages of the two renders, so that the positions below can only come from
    // Terminate.
    TakeLog();

    generator.Terminate();
    const std::string log = TakeLog();
    const std::string line = "[SampleGenerator] no sound when generating sample for ";
    const std::size_t firstAt = log.find(line + first);
    const std::size_t secondAt = log.find(line + second);
    ASSERT_NE(firstAt, std::string::npos) << log;
    ASSERT_NE(secondAt, std::string::npos) << log;
    // Expected order: the time first, then the presets in the order in which they were rendered.
    EXPECT_LT(log.find("Terminate VST3: "), firstAt);
    EXPECT_LT(firstAt, secondAt);
    EXPECT_TRUE(generator.GetNoSoundPresets().empty());

    // The first Terminate emptied the list, so a second one must not name the presets again.
    generator.Terminate();
    EXPECT_EQ(TakeLog().find(line), std::string::npos);
}

// The samples of a WAV file: everything after the header of its data chunk.
std::string SampleData(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t data = bytes.rfind("data");
    // Skips the four-byte name and the four-byte size of the chunk. A file without a data chunk
    // gives an empty string.
    return data == std::string::npos ? std::string() : bytes.substr(data + 8);
}

// Renders each preset twice, once in a fresh generator and once in one that has just rendered a
// very loud sample, and expects the same result and the same samples. A difference means that
// something of the first render was left behind.
TEST_F(GeneratorLifecycleTest, EveryRenderStartsFromSilentBuffers)
{
    using namespace Orvane::StandIn;
    // Above full scale for the whole budget: left anywhere in the buffers, it
    // would lift the level floor of a window of the next render into a false onset.
    // Voices in unison add up in phase; a few chord notes would stay within full scale.
    const std::string loud =
        WritePreset("loud.preset", {{kLevel, 1.0f}, {kAttack, 0.0f}, {kSustain, 1.0f}, {kRelease, -1.0f}});
    // Twelve voices on one note for the loud sample.
    const std::vector<int32_t> unison(12, 60);
    const std::vector<int32_t> chord = {60, 64, 67, 72};
    struct Case
    {
        const char* name;
        std::map<std::string, float> parameters;
    };
    const std::vector<Case> cases = {
        // Its first windows lie where the loud sample was mixed down.
        {"late onset", {{kLevel, 0.5f}, {kDelay, 0.5f}, {kAttack, 0.0f}, {kDecay, 0.2f}, {kSustain, 0.0f}}},
        // Waits through the whole budget, past the end of the loud recording.
        {"silent", {{kLevel, 0.0f}}},
    };
    for (const Case& c : cases)
    {
        const std::string preset = WritePreset(std::string(c.name) + ".preset", c.parameters);
        const fs::path freshWav = mFolder / (std::string(c.name) + "-fresh.wav");
        const fs::path secondWav = mFolder / (std::string(c.name) + "-second.wav");

        PresetSampleGenerator fresh;
        fresh.Initialize(ORVANE_TEST_STANDIN_BUNDLE);
        ASSERT_TRUE(fresh.PrepareVST3Loader(preset));
        const bool freshResult = fresh.GenerateSampleFromFilePath(preset, freshWav.string(), chord);
        // The reference is finished before the second generator loads the same bundle, so the two
        // are never in use together.
        fresh.Terminate();

        PresetSampleGenerator reused;
        reused.Initialize(ORVANE_TEST_STANDIN_BUNDLE);
        ASSERT_TRUE(reused.PrepareVST3Loader(loud));
        ASSERT_TRUE(reused.GenerateSampleFromFilePath(loud, (mFolder / "loud.wav").string(), unison));
        ASSERT_TRUE(reused.PrepareVST3Loader(preset));
        // The result is compared with that of the fresh generator, not with true, because the
        // silent preset is expected to fail in both.
        EXPECT_EQ(reused.GenerateSampleFromFilePath(preset, secondWav.string(), chord), freshResult) << c.name;
        reused.Terminate();

        EXPECT_EQ(fs::exists(secondWav), fs::exists(freshWav)) << c.name;
        // For a preset without sound neither file exists, and the check above is then the whole
        // comparison.
        if (fs::exists(freshWav) && fs::exists(secondWav))
        {
            // A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would print both binary
            // strings on a failure.
            EXPECT_TRUE(SampleData(secondWav) == SampleData(freshWav)) << c.name << ": the samples differ";
        }
    }
}

#ifdef ORVANE_TEST_FAILING_BUNDLE
TEST_F(GeneratorLifecycleTest, LoaderWithoutPlugInIsNotUsed)
{
    // The bundle loads, but its plug-in fails to initialise: the loader holds no wrapper.
    PresetSampleGenerator generator;
    // Unlike a missing bundle, this one does not make Initialize throw; the failure shows only in
    // the calls below.
    generator.Initialize(ORVANE_TEST_FAILING_BUNDLE);
    const std::string preset = WritePreset("p.preset", 0.5f);
    EXPECT_FALSE(generator.PrepareVST3Loader(preset));
    EXPECT_FALSE(generator.GenerateSampleFromFilePath(preset, (mFolder / "x.wav").string(), {60}));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("[SampleGenerator] no plug-in instance in "), std::string::npos) << log;
    // PrepareVST3Loader writes this message when it takes up a preset. Its absence shows that the
    // missing instance was noticed before that.
    EXPECT_EQ(log.find("[SampleGenerator] generating sample for "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(mFolder / "x.wav"));
    generator.Terminate();
}
#endif
}
