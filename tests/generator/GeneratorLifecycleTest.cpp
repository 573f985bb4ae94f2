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
        mSaved = std::cout.rdbuf(mCaptured.rdbuf());
    }
    void TearDown() override
    {
        std::cout.rdbuf(mSaved);
        CSingleton<CLog>::kill();
        fs::remove_all(mFolder);
    }

    std::string TakeLog()
    {
        std::string log = mCaptured.str();
        mCaptured.str("");
        return log;
    }

    std::string WritePreset(const std::string& name, float level) const
    {
        Orvane::JuceOrvaneLib::PresetData preset;
        preset.mParameters[Orvane::StandIn::kLevel] = level;
        preset.mParameters[Orvane::StandIn::kAttack] = 0.0f;
        preset.mParameters[Orvane::StandIn::kDecay] = 0.2f;
        preset.mParameters[Orvane::StandIn::kSustain] = 0.0f;
        const fs::path path = mFolder / name;
        std::ofstream file(path, std::ios::binary);
        Orvane::JuceOrvaneLib::PresetTextOArchive archive(file);
        const Orvane::JuceOrvaneLib::PresetData& root = preset;
        archive << root;
        return path.string();
    }

    fs::path mFolder;
    std::ostringstream mCaptured;
    std::streambuf* mSaved = nullptr;
};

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
    for (std::size_t at = terminated.find("Terminate VST3: "); at != std::string::npos;
         at = terminated.find("Terminate VST3: ", at + 1))
        ++times;
    EXPECT_EQ(times, 2u);
    EXPECT_EQ(terminated.find("no sound"), std::string::npos);
}

TEST_F(GeneratorLifecycleTest, LoaderErrorsLeaveTheGeneratorAsItWas)
{
    PresetSampleGenerator generator;
    EXPECT_THROW(generator.Initialize((mFolder / "missing.vst3").string()), std::runtime_error);
    EXPECT_FALSE(generator.PrepareVST3Loader("p.preset"));
    EXPECT_NE(TakeLog().find("[SampleGenerator] mVST3Loader is null "), std::string::npos);
}

TEST_F(GeneratorLifecycleTest, InvalidPresetIsRefusedBeforeAnythingIsRendered)
{
    std::ofstream(mFolder / "garbage.preset") << "22 serialization::archive 99";
    PresetSampleGenerator generator;
    generator.Initialize(ORVANE_TEST_STANDIN_BUNDLE);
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
    for (const std::string& preset : {first, second})
    {
        ASSERT_TRUE(generator.PrepareVST3Loader(preset));
        EXPECT_FALSE(generator.GenerateSampleFromFilePath(preset, (mFolder / "out" / "x.wav").string(), {60}));
    }
    EXPECT_EQ(generator.GetNoSoundPresets(), (std::vector<std::string>{first, second}));
    EXPECT_FALSE(fs::exists(mFolder / "out"));
    TakeLog();

    generator.Terminate();
    const std::string log = TakeLog();
    const std::string line = "[SampleGenerator] no sound when generating sample for ";
    const std::size_t firstAt = log.find(line + first);
    const std::size_t secondAt = log.find(line + second);
    ASSERT_NE(firstAt, std::string::npos) << log;
    ASSERT_NE(secondAt, std::string::npos) << log;
    EXPECT_LT(log.find("Terminate VST3: "), firstAt);
    EXPECT_LT(firstAt, secondAt);
    EXPECT_TRUE(generator.GetNoSoundPresets().empty());

    generator.Terminate();
    EXPECT_EQ(TakeLog().find(line), std::string::npos);
}

#ifdef ORVANE_TEST_FAILING_BUNDLE
TEST_F(GeneratorLifecycleTest, LoaderWithoutPlugInIsNotUsed)
{
    // The bundle loads, but its plug-in fails to initialise: the loader holds no wrapper.
    PresetSampleGenerator generator;
    generator.Initialize(ORVANE_TEST_FAILING_BUNDLE);
    const std::string preset = WritePreset("p.preset", 0.5f);
    EXPECT_FALSE(generator.PrepareVST3Loader(preset));
    EXPECT_FALSE(generator.GenerateSampleFromFilePath(preset, (mFolder / "x.wav").string(), {60}));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("[SampleGenerator] no plug-in instance in "), std::string::npos) << log;
    EXPECT_EQ(log.find("[SampleGenerator] generating sample for "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(mFolder / "x.wav"));
    generator.Terminate();
}
#endif
}
