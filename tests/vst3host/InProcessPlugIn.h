#pragma once

// A plug-in built into the test program, so that the wrapper's dealings with it
// can be watched call by call.
#include "plugside/AudioProcessorComponent.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <string>
#include <vector>

namespace TestPlugIn
{
struct SBus
{
    Steinberg::Vst::BusDirection mDirection;
    Steinberg::Vst::SpeakerArrangement mArrangement;
    Steinberg::Vst::BusType mType;
    Steinberg::int32 mFlags = Steinberg::Vst::BusInfo::kDefaultActive;
};

struct SLayout
{
    std::vector<SBus> mAudioBuses;
    bool mEventInput = true;
    bool mFailComponentInit = false;
    bool mFailControllerInit = false;
    // Every block fills each bound output channel with its number (from 1, over
    // all output buses in order).
    bool mWriteOutputs = false;
    // The call that throws once it has done its work, named as in SRecord::mCalls
    // or "component.disconnect"; a std::runtime_error unless mThrowNonStandard.
    std::string mThrowFrom;
    bool mThrowNonStandard = false;
};

// What one process call saw.
struct SBlock
{
    Steinberg::int32 mNumSamples = 0;
    Steinberg::int32 mInputParameterChanges = -1;
    std::vector<Steinberg::Vst::Event> mEvents;
    bool mHadEventList = false;
    // Input bus 0: its silence flags and whether every bound sample was zero.
    Steinberg::uint64 mInput0SilenceFlags = 0;
    bool mInput0BoundAndZero = false;
};

// Everything the plug-in was asked to do, in order.
struct SRecord
{
    std::vector<std::string> mCalls;
    std::vector<Steinberg::Vst::ProcessSetup> mSetups;
    std::vector<SBlock> mBlocks;
    std::vector<std::string> mBusActivations;
    std::string mHostName;
    std::string mStateReceived;
    std::string mMessageReceived;
};

class CProcessor : public Orvane::PlugSide::CAudioProcessorComponent
{
public:
    CProcessor(SLayout layout, SRecord& record);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                              Steinberg::int32 index, Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;

    // Sends a message to the controller over the host's connection.
    void SendToController(const char* id);

private:
    SLayout mLayout;
    SRecord& mRecord;
};

class CController : public Steinberg::Vst::EditController
{
public:
    CController(const SLayout& layout, SRecord& record);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

    Steinberg::Vst::IComponentHandler* Handler() const { return componentHandler; }

private:
    bool mFail;
    SLayout mLayout;
    SRecord& mRecord;
};

// A processor (with one reference) and, unless without, its controller.
// Throws as the layout asks when call is the one named to throw.
void ThrowIfAsked(const SLayout& layout, const std::string& call);

struct SPair
{
    CProcessor* mProcessor;
    CController* mController;
};
SPair Make(const SLayout& layout, SRecord& record, bool withController = true);

// One stereo main output and an event input, the synthesizer's layout.
SLayout SynthLayout();
}
