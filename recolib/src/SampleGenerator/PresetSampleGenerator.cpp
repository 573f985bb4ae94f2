/*
 * Owns the hosted plug-in and the two channel buffers that samples are rendered into. Initialize
 * loads the bundle and allocates the buffers; then, for each preset, PrepareVST3Loader hands over
 * the preset and warms the plug-in up before GenerateSampleFromFilePath renders it. The buffers
 * are reused between presets: writes are recorded through MarkWritten, and ZeroBuffers clears just
 * that range. Terminate releases both and logs the presets that gave no sound.
 */
#include "PresetSampleGenerator.h"

#include "CVST3Loader.h"
#include "IBaseController.h"
#include "LoadDefaultPresetIntoPresetData.h"
#include "PresetData.h"
#include "RecommendationLog.h"
#include "resources.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace Orvane::RecoLib
{
namespace
{
int64_t MillisecondsSince(std::chrono::system_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - start).count();
}
}

PresetSampleGenerator::PresetSampleGenerator() = default;

PresetSampleGenerator::~PresetSampleGenerator()
{
    mNoSoundPresets.clear();
    mVST3Loader.reset();
}

// Null before a load as well as when the loader holds no plug-in, so callers need one check for
// both.
CVST3LoaderImpl* PresetSampleGenerator::Wrapper() const
{
    return mVST3Loader ? mVST3Loader->mImpl.get() : nullptr;
}

WrapperLib::IBaseController* PresetSampleGenerator::Extension() const
{
    CVST3LoaderImpl* wrapper = Wrapper();
    if (wrapper == nullptr || !wrapper->mController)
        return nullptr;
    // A controller of another kind gives null here, just like a missing one.
    return dynamic_cast<WrapperLib::IBaseController*>(wrapper->mController.get());
}

// The buffers start out zero and the plug-in writes only the block its output
// pointers stand at, so zeroing what was written since leaves them wholly zero
// without touching (and faulting in) the pages nothing has used.
void PresetSampleGenerator::ZeroBuffers()
{
    for (auto& channel : mOutDataArray->mData)
        std::fill_n(channel.get(), mOutDataArray->mUsedFrames, 0.0f);
    mOutDataArray->mUsedFrames = 0;
}

// The mark only grows until ZeroBuffers resets it: after 2048, marking 1024 leaves it at 2048.
void PresetSampleGenerator::MarkWritten(int64_t frames)
{
    mOutDataArray->mUsedFrames = std::max(mOutDataArray->mUsedFrames, frames);
}

void PresetSampleGenerator::Initialize()
{
    Resources* resources = CSingleton<Resources>::getInstance();
    std::string path;
    // The second place is tried only when the first lookup fails. If both fail nothing is loaded,
    // and PrepareVST3Loader then returns false.
    if (resources->GetAbsolutePath(std::string("../") + kBundleName, path, false, false) ||
        resources->GetAbsolutePath(std::string("../../../data/") + kBundleName, path, true, false))
    {
        Initialize(path);
    }
}

void PresetSampleGenerator::Initialize(const std::string& path)
{
    const auto start = std::chrono::system_clock::now();
    mVST3Loader = std::make_unique<CVST3Loader>(path, false);

    if (WrapperLib::IBaseController* extension = Extension())
        extension->NotifyHostReady();

    // Built aside and moved in only when both channels exist, so a failed allocation never leaves
    // a half-filled set in mOutDataArray. Each channel takes 1189888 * 4 = 4759552 bytes.
    auto buffers = std::make_unique<ChannelBuffers>();
    for (std::size_t channel = 0; channel < buffers->mData.size(); ++channel)
    {
        // Zeroed by the allocator: fresh pages from the system need no filling.
        buffers->mData[channel].reset(static_cast<float*>(std::calloc(kChannelFrames, sizeof(float))));
        if (!buffers->mData[channel])
            throw std::bad_alloc();
        // The address stays valid when the set moves into mOutDataArray, since the samples
        // themselves do not move.
        buffers->mPointers[channel] = buffers->mData[channel].get();
    }
    mOutDataArray = std::move(buffers);

    Log(kLogNotice, "Initializing VST3 took : ", MillisecondsSince(start), " ms)");
}

bool PresetSampleGenerator::PrepareVST3Loader(const std::string& presetPath)
{
    Log(kLogNotice, "[SampleGenerator] PrepareVST3Loader for ", presetPath);
    if (!mVST3Loader)
    {
        Log(kLogError, "[SampleGenerator] mVST3Loader is null ", presetPath);
        return false;
    }
    if (!mOutDataArray)
    {
        Log(kLogError, "[SampleGenerator] mOutDataArray is null ", presetPath);
        return false;
    }
    CVST3LoaderImpl* wrapper = Wrapper();
    if (wrapper == nullptr)
    {
        Log(kLogError, "[SampleGenerator] no plug-in instance in ", mVST3Loader->mBundlePath, " for ", presetPath);
        return false;
    }
    Log(kLogNotice, "[SampleGenerator] generating sample for ", presetPath);

    WrapperLib::IBaseController* extension = Extension();
    JuceOrvaneLib::PresetData presetData;
    // Read before the plug-in is touched, so an invalid preset leaves the plug-in's state as it
    // was.
    if (!WrapperLib::LoadDefaultPresetIntoPresetData(presetPath, "", presetData))
    {
        Log(kLogError, "[SampleGenerator] Invalid Preset Data for ", presetPath);
        return false;
    }

    // A controller without the extension cannot take the preset; it renders as it is.
    if (extension != nullptr)
    {
        extension->PrepareForPresetData();
        extension->ApplyPresetData(presetData, true);
        extension->CompletePresetData(0, true);
    }

    ZeroBuffers();
    // Notes still queued from an earlier sample must not sound in the warm-up.
    if (wrapper->mInputEvents)
        wrapper->mInputEvents->clear();
    // Main output channels beyond these two render into the wrapper's own
    // channels; the sample is made from the first two.
    wrapper->setup(nullptr, mOutDataArray->mPointers, kSampleRate);
    // The output pointers do not advance during the warm-up, so all 430 blocks land on the first
    // 1024 frames and one mark covers them. That is 430 * 1024 / 44100, about 10 seconds of sound,
    // which GenerateSampleFromFilePath zeroes before it renders.
    MarkWritten(kBlockFrames);
    for (int32_t block = 0; block < kWarmUpBlocks; ++block)
        wrapper->doProcess(kBlockFrames);
    return true;
}

void PresetSampleGenerator::Terminate()
{
    const auto start = std::chrono::system_clock::now();
    mOutDataArray.reset();
    mVST3Loader.reset();
    Log(kLogNotice, "Terminate VST3: ", MillisecondsSince(start), "ms)");

    for (const std::string& presetPath : mNoSoundPresets)
        Log(kLogError, "[SampleGenerator] no sound when generating sample for ", presetPath);
    // GetNoSoundPresets is empty from here on, so its list has to be read before Terminate.
    mNoSoundPresets.clear();
}
}
