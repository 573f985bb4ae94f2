/*
 * Declares the audio half of the synthesizer, which keeps a fixed pool of voices and the settings
 * they play with. Settings pass through a pending copy from the controller's thread to the audio
 * thread.
 */
#pragma once

#include "StandInSettings.h"
#include "StandInVoice.h"
#include "plugside/AudioProcessorComponent.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <array>
#include <mutex>
#include <vector>

namespace Orvane::StandIn
{
// One stereo main output, one event input; one sine voice per note.
class CStandInProcessor : public PlugSide::CAudioProcessorComponent
{
public:
    static const Steinberg::FUID kClassId;

    CStandInProcessor();
    static Steinberg::FUnknown* Create();

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    // Receives the settings the controller sends when a preset is applied.
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

private:
    void TakePendingSettings();
    void HandleEvent(const Steinberg::Vst::Event& event);
    // Adds the active voices to left, which must be cleared beforehand, then copies it to right.
    void RenderFrames(float* left, float* right, Steinberg::int32 frames);

    static constexpr std::size_t kVoiceCount = 32;

    // Guards mPending and mHasPending, the fields that notify shares with process.
    std::mutex mPendingMutex;
    SStandInSettings mPending;
    bool mHasPending = false;

    // mSettings converted for the current sample rate; rebuild it whenever either changes.
    SVoiceShape mShape;
    SStandInSettings mSettings;
    std::array<CStandInVoice, kVoiceCount> mVoices;
    // A member so that its storage can be reused between blocks.
    std::vector<Steinberg::Vst::Event> mEvents;
};
}
