/*
 * Binds the caller's channel buffers to the plug-in's main buses and renders blocks through the
 * base wrapper. setup writes the channel pointers in mProcessData and doProcess renders with them,
 * so setup comes first, and again whenever the caller's buffers move. Two vectors supply memory
 * for main channels without a caller buffer; pointers into them hold only until the next setup.
 */
#include "CVST3LoaderImpl.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

CVST3LoaderImpl::CVST3LoaderImpl(SVST3Config& config) : OBaseWrapper(config)
{
    setBlockSize(kMaxBlockSize);
}

CVST3LoaderImpl::~CVST3LoaderImpl() = default;

namespace
{
// The masks have room for 64 buses; any further bus counts as auxiliary.
bool IsMainBus(uint64 mask, int32 index)
{
    // The index is tested first because shifting a 64-bit value by 64 or more is undefined.
    return index < 64 && (mask & (uint64(1) << index)) != 0;
}
}

void CVST3LoaderImpl::setup(float** inputs, std::span<float* const> outputs, float sampleRate)
{
    const auto frames = static_cast<std::size_t>(mBlockSize);

    mSilentInputs.clear();
    int32 k = 0;
    std::size_t silentChannels = 0;
    for (int32 i = 0; i < mProcessData.numInputs; ++i)
    {
        AudioBusBuffers& bus = mProcessData.inputs[i];
        if (!IsMainBus(mMainAudioInputBuses, i))
        {
            // All bits set marks every channel as silent; the channel pointers of an auxiliary bus
            // are left as they are.
            bus.silenceFlags = ~uint64(0);
            continue;
        }
        if (inputs != nullptr)
        {
            bus.silenceFlags = 0;
            // k runs on across buses: with two stereo main inputs the second takes inputs[2] and
            // inputs[3]. The caller's array therefore needs an entry for each main input channel.
            for (int32 j = 0; j < bus.numChannels; ++j)
                bus.channelBuffers32[j] = inputs[k++];
        }
        else
        {
            bus.silenceFlags = ~uint64(0);
            silentChannels += static_cast<std::size_t>(bus.numChannels);
        }
    }

    if (silentChannels > 0)
    {
        // One block of memory is cut into consecutive channels: with 1024 frames and two channels
        // it holds 2048 floats and the second channel starts at 1024. The pointers are set after
        // assign because assign may move the memory.
        mSilentInputs.assign(silentChannels * frames, 0.0f);
        float* next = mSilentInputs.data();
        for (int32 i = 0; i < mProcessData.numInputs; ++i)
        {
            if (!IsMainBus(mMainAudioInputBuses, i))
                continue;
            AudioBusBuffers& bus = mProcessData.inputs[i];
            for (int32 j = 0; j < bus.numChannels; ++j, next += frames)
                bus.channelBuffers32[j] = next;
        }
    }

    std::size_t mainOutputChannels = 0;
    for (int32 i = 0; i < mProcessData.numOutputs; ++i)
    {
        if (IsMainBus(mMainAudioOutputBuses, i))
            mainOutputChannels += static_cast<std::size_t>(mProcessData.outputs[i].numChannels);
    }
    mSpareOutputs.clear();
    // With 6 main output channels and 2 caller buffers, 4 spare channels are made, and channels 2
    // to 5 are bound to them below.
    if (mainOutputChannels > outputs.size())
        mSpareOutputs.assign((mainOutputChannels - outputs.size()) * frames, 0.0f);

    std::size_t next = 0;
    float* spare = mSpareOutputs.data();
    for (int32 i = 0; i < mProcessData.numOutputs; ++i)
    {
        AudioBusBuffers& bus = mProcessData.outputs[i];
        bus.silenceFlags = 0;
        if (!IsMainBus(mMainAudioOutputBuses, i))
            continue;
        for (int32 j = 0; j < bus.numChannels; ++j, ++next)
        {
            if (next < outputs.size())
            {
                bus.channelBuffers32[j] = outputs[next];
            }
            else
            {
                bus.channelBuffers32[j] = spare;
                spare += frames;
            }
        }
    }

    // While mProcessing is set a new rate is ignored, though the buffers above have already been
    // rebound.
    if (mProcessing || static_cast<SampleRate>(sampleRate) == mSampleRate)
        return;
    mSampleRate = sampleRate;
    if (mProcessor)
        setupProcessing();
}

void CVST3LoaderImpl::doProcess(int32 sampleFrames)
{
    if (!mSilentInputs.empty())
        std::fill(mSilentInputs.begin(), mSilentInputs.end(), 0.0f);
    OBaseWrapper::doProcess(sampleFrames);
}

tresult PLUGIN_API CVST3LoaderImpl::getName(String128 name)
{
    static constexpr char kName[] = "VST3 Loader";
    // The end of the array includes the terminator, so it is copied too and name ends up
    // terminated.
    std::copy(std::begin(kName), std::end(kName), name);
    return kResultTrue;
}

bool CVST3LoaderImpl::_sizeWindow(int32 /*width*/, int32 /*height*/)
{
    // Reports success without resizing anything.
    return true;
}

void CVST3LoaderImpl::setupProcessTimeInfo()
{
}

tresult PLUGIN_API CVST3LoaderImpl::beginEdit(ParamID /*tag*/)
{
    return kResultTrue;
}

tresult PLUGIN_API CVST3LoaderImpl::performEdit(ParamID /*tag*/, ParamValue /*valueNormalized*/)
{
    // The controller is told that the edit succeeded, although the value is dropped.
    return kResultTrue;
}

tresult PLUGIN_API CVST3LoaderImpl::endEdit(ParamID /*tag*/)
{
    return kResultTrue;
}
