#pragma once

#include "IPresetSampleGenerator.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class CVST3Loader;
class CVST3LoaderImpl;

namespace Orvane::WrapperLib
{
class IBaseController;
}

namespace Orvane::RecoLib
{
// Hosts the synthesizer, hands it one preset, plays a chord and writes the part
// that sounds as a mono 32-bit float WAV at 44100 Hz.
class PresetSampleGenerator : public IPresetSampleGenerator
{
public:
    static constexpr const char* kBundleName = "Mirexa.vst3";
    static constexpr int32_t kBlockFrames = 1024;
    static constexpr int64_t kChannelFrames = 1189888; // 1162 blocks
    static constexpr int32_t kWarmUpBlocks = 430;
    static constexpr int32_t kRunOutBlocks = 430;
    static constexpr float kSampleRate = 44100.0f;

    PresetSampleGenerator();
    ~PresetSampleGenerator() override;
    PresetSampleGenerator(const PresetSampleGenerator&) = delete;
    PresetSampleGenerator& operator=(const PresetSampleGenerator&) = delete;

    // Looks for the bundle beside the tool; without it the generator stays empty.
    void Initialize() override;
    // Loads the bundle at `path` (the loader's exceptions pass through).
    void Initialize(const std::string& path);
    // Reads the preset, hands it to the plug-in and warms the plug-in up.
    bool PrepareVST3Loader(const std::string& presetPath);
    bool GenerateSampleFromFilePath(const std::string& presetPath, const std::string& outputPath,
                                    const std::vector<int32_t>& notes) override;
    // Releases the plug-in and the buffers and logs the presets that gave no sound.
    void Terminate() override;

    const std::vector<std::string>& GetNoSoundPresets() const { return mNoSoundPresets; }

private:
    struct FreeSamples
    {
        void operator()(float* samples) const { std::free(samples); }
    };
    struct ChannelBuffers
    {
        std::array<std::unique_ptr<float[], FreeSamples>, 2> mData;
        std::array<float*, 2> mPointers{};
        // Frames from the start of both buffers that may hold something other
        // than zero; every frame after them is zero.
        int64_t mUsedFrames = 0;
    };

    CVST3LoaderImpl* Wrapper() const;
    WrapperLib::IBaseController* Extension() const;
    void ZeroBuffers();
    void MarkWritten(int64_t frames);

    std::unique_ptr<CVST3Loader> mVST3Loader;
    std::unique_ptr<ChannelBuffers> mOutDataArray;
    std::vector<std::string> mNoSoundPresets;
};
}
