/*
 * Supplies the bus and setup handling that a VST3 audio processor needs beyond the SDK's component
 * class. Derived classes add their buses while initializing, and the host's layout queries are
 * answered from those lists. The processing setup is stored for derived classes and stays fixed
 * while processing is on.
 */
#include "AudioProcessorComponent.h"

#include "pluginterfaces/base/ustring.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Orvane::PlugSide
{
namespace
{
void AddAudioBus(BusList& buses, const char* name, SpeakerArrangement arrangement, BusType type, int32 flags)
{
    String128 name16{};
    // 128 is the capacity of a String128, which bounds the conversion.
    UString(name16, 128).fromAscii(name);
    // The smart pointer takes over the new bus's first reference, so the list frees it.
    buses.push_back(owned(new AudioBus(name16, type, flags, arrangement)));
}
}

tresult PLUGIN_API CAudioProcessorComponent::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                                SpeakerArrangement* outputs, int32 numOuts)
{
    // Only the layouts the buses already have are accepted.
    if (numIns != static_cast<int32>(audioInputs.size()) || numOuts != static_cast<int32>(audioOutputs.size()))
        return kResultFalse;
    // The counts were compared first, so both arrays can be indexed together. The cast relies on
    // these lists holding only buses made by AddAudioBus.
    for (int32 i = 0; i < numIns; ++i)
        if (static_cast<AudioBus*>(audioInputs[static_cast<std::size_t>(i)].get())->getArrangement() != inputs[i])
            return kResultFalse;
    for (int32 i = 0; i < numOuts; ++i)
        if (static_cast<AudioBus*>(audioOutputs[static_cast<std::size_t>(i)].get())->getArrangement() != outputs[i])
            return kResultFalse;
    return kResultTrue;
}

tresult PLUGIN_API CAudioProcessorComponent::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    BusList& buses = dir == kInput ? audioInputs : audioOutputs;
    // The index comes from the host and is checked before it is used.
    if (index < 0 || index >= static_cast<int32>(buses.size()))
        return kInvalidArgument;
    arr = static_cast<AudioBus*>(buses[static_cast<std::size_t>(index)].get())->getArrangement();
    return kResultTrue;
}

tresult PLUGIN_API CAudioProcessorComponent::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Only 32-bit float buffers are accepted.
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API CAudioProcessorComponent::setupProcessing(ProcessSetup& setup)
{
    // Refused while processing, so that the sample rate cannot change under a running block. The
    // host has to call setProcessing with false first.
    if (mProcessing)
        return kResultFalse;
    mProcessSetup = setup;
    return kResultOk;
}

tresult PLUGIN_API CAudioProcessorComponent::setProcessing(TBool state)
{
    // Only records the state that setupProcessing checks.
    mProcessing = state != 0;
    return kResultOk;
}

void CAudioProcessorComponent::AddAudioInput(const char* name, SpeakerArrangement arrangement, BusType type,
                                             int32 flags)
{
    AddAudioBus(audioInputs, name, arrangement, type, flags);
}

void CAudioProcessorComponent::AddAudioOutput(const char* name, SpeakerArrangement arrangement, BusType type,
                                              int32 flags)
{
    AddAudioBus(audioOutputs, name, arrangement, type, flags);
}

void CAudioProcessorComponent::AddEventInput(const char* name, int32 channels)
{
    String128 name16{};
    UString(name16, 128).fromAscii(name);
    // The bus is a main one and active by default.
    eventInputs.push_back(owned(new EventBus(name16, kMain, BusInfo::kDefaultActive, channels)));
}
}
