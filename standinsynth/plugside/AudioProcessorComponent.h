/*
 * Base for plug-ins that fill both VST3 roles in one object: the component with its buses and the
 * audio processor. A derived class adds its buses with the protected helpers and supplies process,
 * which stays abstract here. The host settles bus layouts and sample size first, then passes the
 * setup, and only then switches processing on.
 */
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/vst/vstcomponent.h"

namespace Orvane::PlugSide
{
// A VST3 component that is also the audio processor, with fixed bus layouts.
class CAudioProcessorComponent : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor
{
public:
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                    Steinberg::Vst::SpeakerArrangement& arr) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    // Zero tells the host that the output needs no delay compensation; a derived class that looks
    // ahead must override this.
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return Steinberg::Vst::kNoTail; }

    // Queries for IAudioProcessor are answered here and other ids go on to Component. Both bases
    // share Component's single reference count, so the object lives until the last release through
    // either interface.
    OBJ_METHODS(CAudioProcessorComponent, Component)
    DEFINE_INTERFACES
        DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(Component)
    REFCOUNT_METHODS(Component)

protected:
    void AddAudioInput(const char* name, Steinberg::Vst::SpeakerArrangement arrangement,
                       Steinberg::Vst::BusType type = Steinberg::Vst::kMain,
                       Steinberg::int32 flags = Steinberg::Vst::BusInfo::kDefaultActive);
    void AddAudioOutput(const char* name, Steinberg::Vst::SpeakerArrangement arrangement,
                        Steinberg::Vst::BusType type = Steinberg::Vst::kMain,
                        Steinberg::int32 flags = Steinberg::Vst::BusInfo::kDefaultActive);
    void AddEventInput(const char* name, Steinberg::int32 channels = 16);

    // Starting setup: realtime, 32-bit samples and at most 1024 frames per block, about 23 ms at
    // 44.1 kHz.
    Steinberg::Vst::ProcessSetup mProcessSetup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 1024, 44100.0};
    bool mProcessing = false;
};
}
