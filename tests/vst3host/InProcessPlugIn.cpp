/*
 * A VST3 component and controller for tests, built inside the test program instead of being loaded
 * from a bundle. The layout decides which buses exist, which calls fail or throw and whether
 * outputs are written; the record collects calls, setups, blocks and messages for the test to
 * inspect. Apart from state and process data, the processor mostly records a call, passes it to
 * the base class and may then throw. State and text sent by the component end up in the record
 * through the controller.
 */
#include "InProcessPlugIn.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace TestPlugIn
{
namespace
{
const char kState[] = "component-state";

std::string Narrow(const String128 text)
{
    std::string out;
    // Stops at the terminator or after 128 characters and narrows each one to a char, which keeps
    // plain ASCII text intact.
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        out.push_back(static_cast<char>(text[i]));
    return out;
}
}

// The layout is the processor's own copy, but the record is only referenced and has to outlive it.
CProcessor::CProcessor(SLayout layout, SRecord& record) : mLayout(std::move(layout)), mRecord(record)
{
}

tresult PLUGIN_API CProcessor::initialize(FUnknown* context)
{
    mRecord.mCalls.push_back("component.initialize");
    const tresult result = CAudioProcessorComponent::initialize(context);
    // Without a context, or with one that is no host application, the recorded host name stays as
    // it was.
    if (FUnknownPtr<IHostApplication> host(context); host)
    {
        String128 name{};
        host->getName(name);
        mRecord.mHostName = Narrow(name);
    }
    for (const SBus& bus : mLayout.mAudioBuses)
    {
        if (bus.mDirection == kInput)
            AddAudioInput("in", bus.mArrangement, bus.mType, bus.mFlags);
        else
            AddAudioOutput("out", bus.mArrangement, bus.mType, bus.mFlags);
    }
    if (mLayout.mEventInput)
        AddEventInput("events");
    // The requested failure is reported only after the base class is initialized and the buses are
    // added.
    return mLayout.mFailComponentInit ? kResultFalse : result;
}

tresult PLUGIN_API CProcessor::terminate()
{
    mRecord.mCalls.push_back("component.terminate");
    const tresult result = CAudioProcessorComponent::terminate();
    // Thrown after the base class has terminated, so its cleanup is done even when the caller sees
    // an exception.
    ThrowIfAsked(mLayout, "component.terminate");
    return result;
}

tresult PLUGIN_API CProcessor::setupProcessing(ProcessSetup& setup)
{
    mRecord.mSetups.push_back(setup);
    return CAudioProcessorComponent::setupProcessing(setup);
}

tresult PLUGIN_API CProcessor::setActive(TBool state)
{
    mRecord.mCalls.push_back(state ? "setActive(true)" : "setActive(false)");
    const tresult result = CAudioProcessorComponent::setActive(state);
    // The entry just recorded doubles as the name to match, so mThrowFrom can pick out
    // "setActive(true)" without affecting "setActive(false)".
    ThrowIfAsked(mLayout, mRecord.mCalls.back());
    return result;
}

tresult PLUGIN_API CProcessor::setProcessing(TBool state)
{
    mRecord.mCalls.push_back(state ? "setProcessing(true)" : "setProcessing(false)");
    const tresult result = CAudioProcessorComponent::setProcessing(state);
    ThrowIfAsked(mLayout, mRecord.mCalls.back());
    return result;
}

tresult PLUGIN_API CProcessor::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    // Builds entries such as "audio in 0 on" or "event in 0 off".
    mRecord.mBusActivations.push_back(std::string(type == kAudio ? "audio" : "event") +
                                      (dir == kInput ? " in " : " out ") + std::to_string(index) +
                                      (state ? " on" : " off"));
    return CAudioProcessorComponent::activateBus(type, dir, index, state);
}

tresult PLUGIN_API CProcessor::getState(IBStream* state)
{
    int32 written = 0;
    // sizeof counts the terminating null, so 16 bytes are written for 15 characters;
    // setComponentState takes the extra one off again.
    return state->write(const_cast<char*>(kState), sizeof(kState), &written);
}

tresult PLUGIN_API CProcessor::process(ProcessData& data)
{
    // The block is filled and stored before any output is written, so the input check sees the
    // samples as the host passed them.
    SBlock block;
    block.mNumSamples = data.numSamples;
    if (data.inputParameterChanges)
        block.mInputParameterChanges = data.inputParameterChanges->getParameterCount();
    block.mHadEventList = data.inputEvents != nullptr;
    if (data.inputEvents)
    {
        for (int32 i = 0; i < data.inputEvents->getEventCount(); ++i)
        {
            Event event{};
            data.inputEvents->getEvent(i, event);
            block.mEvents.push_back(event);
        }
    }
    if (data.numInputs > 0)
    {
        const AudioBusBuffers& bus = data.inputs[0];
        block.mInput0SilenceFlags = bus.silenceFlags;
        // Starts true and falls to false at the first channel that has no buffer or holds a
        // non-zero sample; a bus without channels leaves it true.
        block.mInput0BoundAndZero = true;
        for (int32 c = 0; c < bus.numChannels; ++c)
        {
            const float* channel = bus.channelBuffers32[c];
            if (channel == nullptr || !std::all_of(channel, channel + data.numSamples, [](float s) { return s == 0; }))
                block.mInput0BoundAndZero = false;
        }
    }
    mRecord.mBlocks.push_back(std::move(block));

    if (mLayout.mWriteOutputs)
    {
        float number = 0.0f;
        for (int32 i = 0; i < data.numOutputs; ++i)
        {
            const AudioBusBuffers& bus = data.outputs[i];
            for (int32 c = 0; c < bus.numChannels; ++c)
            {
                // The number runs on across buses: a stereo bus followed by a mono bus gets 1, 2
                // and 3. It advances before the null check, so an unbound channel still uses up
                // its number and the later ones keep theirs.
                number += 1.0f;
                if (float* channel = bus.channelBuffers32[c])
                    std::fill_n(channel, data.numSamples, number);
            }
        }
    }
    return kResultOk;
}

tresult PLUGIN_API CProcessor::disconnect(IConnectionPoint* other)
{
    const tresult result = CAudioProcessorComponent::disconnect(other);
    ThrowIfAsked(mLayout, "component.disconnect");
    return result;
}

void CProcessor::SendToController(const char* id)
{
    // The argument travels as the message's text, which CController::notify reads from the "Text"
    // attribute.
    sendTextMessage(id);
}

CController::CController(const SLayout& layout, SRecord& record)
    : mFail(layout.mFailControllerInit), mLayout(layout), mRecord(record)
{
}

tresult PLUGIN_API CController::initialize(FUnknown* context)
{
    mRecord.mCalls.push_back("controller.initialize");
    // The base class is initialized even when a failure is to be reported.
    const tresult result = EditController::initialize(context);
    return mFail ? kResultFalse : result;
}

tresult PLUGIN_API CController::terminate()
{
    mRecord.mCalls.push_back("controller.terminate");
    const tresult result = EditController::terminate();
    ThrowIfAsked(mLayout, "controller.terminate");
    return result;
}

tresult PLUGIN_API CController::setComponentState(IBStream* state)
{
    char buffer[64]{};
    int32 read = 0;
    // One byte of the zeroed buffer is held back, so at most 63 bytes are read.
    state->read(buffer, sizeof(buffer) - 1, &read);
    // Leaves out the trailing null: 16 bytes read give 15 characters. With nothing read, max turns
    // 0 into 1 and the length becomes 0 instead of negative.
    mRecord.mStateReceived.assign(buffer, static_cast<std::size_t>(std::max(read, 1) - 1));
    return kResultOk;
}

tresult PLUGIN_API CController::notify(IMessage* message)
{
    if (IAttributeList* attributes = message->getAttributes())
    {
        String128 text{};
        // The size is given in bytes, not in characters.
        if (attributes->getString("Text", text, sizeof(text)) == kResultOk)
            mRecord.mMessageReceived = Narrow(text);
    }
    return kResultOk;
}

void ThrowIfAsked(const SLayout& layout, const std::string& call)
{
    // Only an exact match throws.
    if (call != layout.mThrowFrom)
        return;
    if (layout.mThrowNonStandard)
        throw 42;
    throw std::runtime_error("thrown from " + call);
}

SPair Make(const SLayout& layout, SRecord& record, bool withController)
{
    // Both objects write to the same record, so component and controller calls appear in mCalls in
    // the order they were made.
    return {new CProcessor(layout, record), withController ? new CController(layout, record) : nullptr};
}

SLayout SynthLayout()
{
    SLayout layout;
    // A single main stereo output and no audio input; the other settings keep their defaults.
    layout.mAudioBuses = {{kOutput, SpeakerArr::kStereo, kMain}};
    return layout;
}
}
