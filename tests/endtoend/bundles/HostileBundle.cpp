// A tone plug-in like ToneBundle.cpp (no event input, no controller, a steady
// square wave on its first two main output channels) that breaks one of the
// host's expectations, chosen by a definition:
//   VARIANT_QUAD_OUTPUT           one main output bus of four channels
//   VARIANT_TWO_STEREO_OUTPUTS    two stereo main output buses
//   VARIANT_THROWING_TERMINATE    terminate throws a std::runtime_error
//   VARIANT_THROWING_STOP         setProcessing(false) throws a std::runtime_error,
//                                 setActive(false) something that is no std::exception
//   VARIANT_NAN_LATE              NaN from process call 480 on
//   VARIANT_INF_FIRST             infinity from the first process call on
//   VARIANT_INF_LATE              infinity from process call 480 on
// Calls 0 to 429 are the host's warm-up, so call 480 is block 50 of the sample.
// Every output channel after the first two is filled with full scale, without
// any test of its pointer, as a plug-in may expect of its host.
#include "plugside/AudioProcessorComponent.h"
#include "plugside/PluginFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
const FUID kHostileClassId(0x6A1C3E11, 0x2B7D4F12, 0x9E8A5C13, 0x4D6B7A14);

// What the first two channels hold from process call kBrokenFromCall on.
#if defined(VARIANT_NAN_LATE)
constexpr int64_t kBrokenFromCall = 480;
constexpr float kBroken = std::numeric_limits<float>::quiet_NaN();
#elif defined(VARIANT_INF_FIRST)
constexpr int64_t kBrokenFromCall = 0;
constexpr float kBroken = std::numeric_limits<float>::infinity();
#elif defined(VARIANT_INF_LATE)
constexpr int64_t kBrokenFromCall = 480;
constexpr float kBroken = std::numeric_limits<float>::infinity();
#else
constexpr int64_t kBrokenFromCall = std::numeric_limits<int64_t>::max();
constexpr float kBroken = 0.0f;
#endif

class CHostileProcessor : public Orvane::PlugSide::CAudioProcessorComponent
{
public:
    static FUnknown* Create() { return static_cast<IAudioProcessor*>(new CHostileProcessor); }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = CAudioProcessorComponent::initialize(context);
        if (result != kResultOk)
            return result;
#if defined(VARIANT_QUAD_OUTPUT)
        AddAudioOutput("Output", SpeakerArr::k40Music);
#elif defined(VARIANT_TWO_STEREO_OUTPUTS)
        AddAudioOutput("Output", SpeakerArr::kStereo);
        AddAudioOutput("Second output", SpeakerArr::kStereo);
#else
        AddAudioOutput("Output", SpeakerArr::kStereo);
#endif
        return result;
    }

    tresult PLUGIN_API terminate() override
    {
        const tresult result = CAudioProcessorComponent::terminate();
#if defined(VARIANT_THROWING_TERMINATE)
        throw std::runtime_error("terminate refused");
#endif
        return result;
    }

    tresult PLUGIN_API setProcessing(TBool state) override
    {
        const tresult result = CAudioProcessorComponent::setProcessing(state);
#if defined(VARIANT_THROWING_STOP)
        if (!state)
            throw std::runtime_error("processing cannot stop");
#endif
        return result;
    }

    tresult PLUGIN_API setActive(TBool state) override
    {
        const tresult result = CAudioProcessorComponent::setActive(state);
#if defined(VARIANT_THROWING_STOP)
        if (!state)
            throw 42;
#endif
        return result;
    }

    tresult PLUGIN_API process(ProcessData& data) override
    {
        int32 channel = 0;
        for (int32 i = 0; i < data.numOutputs; ++i)
        {
            const AudioBusBuffers& bus = data.outputs[i];
            for (int32 j = 0; j < bus.numChannels; ++j, ++channel)
            {
                float* samples = bus.channelBuffers32[j];
                if (channel >= 2)
                    std::fill_n(samples, data.numSamples, 1.0f);
                else if (mCalls >= kBrokenFromCall)
                    std::fill_n(samples, data.numSamples, kBroken);
                else
                    Tone(samples, data.numSamples);
            }
        }
        mFrame += data.numSamples;
        ++mCalls;
        return kResultOk;
    }

private:
    // A square wave at a quarter of full scale.
    void Tone(float* samples, int32 count) const
    {
        for (int32 i = 0; i < count; ++i)
            samples[i] = ((mFrame + i) / 50) % 2 == 0 ? 0.25f : -0.25f;
    }

    int64_t mFrame = 0;
    int64_t mCalls = 0;
};
}

ORVANE_BUNDLE_EXPORT bool ModuleEntry(void*)
{
    return true;
}

ORVANE_BUNDLE_EXPORT bool ModuleExit()
{
    return true;
}

ORVANE_BUNDLE_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    using namespace Orvane::PlugSide;
    auto* factory = new CPluginFactory(PFactoryInfo("Orvane", "", "", PFactoryInfo::kUnicode));
    factory->AddClass(MakeClassInfo(kHostileClassId, kVstAudioEffectClass, "Hostile"), &CHostileProcessor::Create);
    return factory;
}
