// A plug-in without an event input and without a controller: it ignores notes
// and plays a steady tone from TONE_START_FRAME frames after its first block on.
#include "plugside/AudioProcessorComponent.h"
#include "plugside/PluginFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cstdint>

#ifndef TONE_START_FRAME
#error "TONE_START_FRAME must be defined"
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
const FUID kToneClassId(0x6A1C3E01, 0x2B7D4F02, 0x9E8A5C03, 0x4D6B7A04);

// Start and phase both follow from one running frame counter, so the wave goes on without a break
// across block borders, whatever the block size.
class CToneProcessor : public Orvane::PlugSide::CAudioProcessorComponent
{
public:
    static FUnknown* Create() { return static_cast<IAudioProcessor*>(new CToneProcessor); }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = CAudioProcessorComponent::initialize(context);
        // The base class goes first: if it fails, no bus is added and its result goes back to the
        // host.
        if (result == kResultOk)
            AddAudioOutput("Output", SpeakerArr::kStereo);
        return result;
    }

    tresult PLUGIN_API process(ProcessData& data) override
    {
        // A block without a stereo output is accepted but not counted, so it does not bring the
        // tone any nearer.
        if (data.numOutputs < 1 || data.outputs == nullptr || data.outputs[0].numChannels < 2)
            return kResultOk;
        float* left = data.outputs[0].channelBuffers32[0];
        float* right = data.outputs[0].channelBuffers32[1];
        // The sign flips every 50 frames, a period of 100 frames. The phase counts from frame 0,
        // not from the start of the tone: with a start at 120, 120 / 50 = 2 is even and the first
        // sounding sample is 0.25.
        for (int32 i = 0; i < data.numSamples; ++i, ++mFrame)
        {
            // A square wave at a quarter of full scale: about -12 dB.
            const float sample = mFrame < TONE_START_FRAME ? 0.0f : ((mFrame / 50) % 2 == 0 ? 0.25f : -0.25f);
            left[i] = sample;
            right[i] = sample;
        }
        return kResultOk;
    }

private:
    int64_t mFrame = 0;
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
    factory->AddClass(MakeClassInfo(kToneClassId, kVstAudioEffectClass, "Tone"), &CToneProcessor::Create);
    return factory;
}
