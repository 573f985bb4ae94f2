/*
 * Plays notes as sine voices and takes new settings while running. The controller's message
 * arrives in notify, which parks the values under a mutex; process picks them up at the start of a
 * block and converts them to a voice shape in frames. It then sorts the block's events by offset
 * and alternates between rendering up to an event and applying it, so notes start and stop on
 * their exact frame. The shape depends on both settings and sample rate and is rebuilt when either
 * changes.
 */
#include "StandInProcessor.h"

#include "StandInController.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Orvane::StandIn
{
const FUID CStandInProcessor::kClassId(0x4D697265, 0x78615072, 0x6F634E6F, 0x74655631);

namespace
{
// Three voices at full level and velocity sum to full scale at most, so a
// three-note chord is never clipped.
constexpr float kVoiceGain = 1.0f / 3.0f;

// Huge or infinite times would overflow the frame counts.
int64 ToFrames(float seconds, float fallback, double sampleRate)
{
    // The NaN test comes first because clamp would let a NaN through to the rounding. For example,
    // 0.005 s at 48000 Hz gives 240 frames.
    const float bounded = std::isnan(seconds) ? fallback : std::clamp(seconds, 0.0f, kMaxTime);
    return static_cast<int64>(std::llround(static_cast<double>(bounded) * sampleRate));
}

SVoiceShape ShapeFor(const SStandInSettings& settings, double sampleRate)
{
    SVoiceShape shape;
    // A level of 0.5 becomes a voice gain of about 0.167.
    shape.mLevel = std::clamp(settings.mLevel, 0.0f, 1.0f) * kVoiceGain;
    shape.mDelayFrames = ToFrames(settings.mDelay, kDefaultDelay, sampleRate);
    shape.mAttackFrames = ToFrames(settings.mAttack, kDefaultAttack, sampleRate);
    shape.mDecayFrames = ToFrames(settings.mDecay, kDefaultDecay, sampleRate);
    shape.mSustain = std::clamp(settings.mSustain, 0.0f, 1.0f);
    // The sign is tested before ToFrames, which would clamp a negative time to 0 and turn an
    // endless release into an immediate one. A NaN is not below 0, so it goes on to ToFrames and
    // gets the default.
    shape.mReleaseFrames = settings.mRelease < 0.0f ? -1 : ToFrames(settings.mRelease, kDefaultRelease, sampleRate);
    return shape;
}
}

CStandInProcessor::CStandInProcessor()
{
    setControllerClass(CStandInController::kClassId);
    // Gives the voices a usable shape even before a preset or setupProcessing arrives.
    mShape = ShapeFor(mSettings, mProcessSetup.sampleRate);
}

FUnknown* CStandInProcessor::Create()
{
    return static_cast<IAudioProcessor*>(new CStandInProcessor);
}

tresult PLUGIN_API CStandInProcessor::initialize(FUnknown* context)
{
    const tresult result = CAudioProcessorComponent::initialize(context);
    if (result != kResultOk)
        return result;
    AddEventInput("Notes", 1);
    AddAudioOutput("Output", SpeakerArr::kStereo);
    return kResultOk;
}

tresult PLUGIN_API CStandInProcessor::setupProcessing(ProcessSetup& setup)
{
    const tresult result = CAudioProcessorComponent::setupProcessing(setup);
    // The frame counts hold for one rate only. If the base class refuses the setup, the old rate
    // and shape stay together.
    if (result == kResultOk)
        mShape = ShapeFor(mSettings, mProcessSetup.sampleRate);
    return result;
}

tresult PLUGIN_API CStandInProcessor::setActive(TBool state)
{
    // Deactivating cuts all voices, so no old note sounds on after the next activation. Settings
    // are kept.
    if (!state)
        for (CStandInVoice& voice : mVoices)
            voice = CStandInVoice{};
    return CAudioProcessorComponent::setActive(state);
}

tresult PLUGIN_API CStandInProcessor::notify(IMessage* message)
{
    if (message == nullptr || message->getMessageID() == nullptr ||
        std::strcmp(message->getMessageID(), kSettingsMessageId) != 0)
        return CAudioProcessorComponent::notify(message);
    IAttributeList* attributes = message->getAttributes();
    if (attributes == nullptr)
        return kResultFalse;

    // Starts from the defaults, so an attribute that cannot be read leaves its default in place.
    SStandInSettings settings;
    const std::pair<const char*, float*> fields[] = {
        {kLevel, &settings.mLevel},     {kDelay, &settings.mDelay},     {kAttack, &settings.mAttack},
        {kDecay, &settings.mDecay},     {kSustain, &settings.mSustain}, {kRelease, &settings.mRelease},
    };
    for (const auto& [name, field] : fields)
    {
        double value = 0.0;
        if (attributes->getFloat(name, value) == kResultTrue)
            *field = static_cast<float>(value);
    }
    // The attributes are read before locking, so the lock covers only a short copy. If two presets
    // arrive before the next block, the later one replaces the earlier.
    std::lock_guard lock(mPendingMutex);
    mPending = settings;
    mHasPending = true;
    return kResultOk;
}

void CStandInProcessor::TakePendingSettings()
{
    // The audio thread never waits for the controller's thread.
    std::unique_lock lock(mPendingMutex, std::try_to_lock);
    // When the lock is busy, mHasPending stays set and a later block takes the settings.
    if (!lock.owns_lock() || !mHasPending)
        return;
    mSettings = mPending;
    mHasPending = false;
    // Voices receive the shape at each render, so notes already sounding change too.
    mShape = ShapeFor(mSettings, mProcessSetup.sampleRate);
}

void CStandInProcessor::HandleEvent(const Event& event)
{
    if (event.type == Event::kNoteOnEvent)
    {
        // A note-on without velocity counts as a note-off for the same pitch.
        if (event.noteOn.velocity <= 0.0f)
        {
            Event off = event;
            off.type = Event::kNoteOffEvent;
            off.noteOff.pitch = event.noteOn.pitch;
            HandleEvent(off);
            return;
        }
        // A free voice, else the oldest one.
        auto voice = std::find_if(mVoices.begin(), mVoices.end(), [](const CStandInVoice& v) { return !v.IsActive(); });
        // Age counts frames since the start, so the largest age is the earliest note. With all 32
        // voices active, a 33rd note cuts that one off and takes its voice.
        if (voice == mVoices.end())
            voice = std::max_element(mVoices.begin(), mVoices.end(),
                                     [](const CStandInVoice& a, const CStandInVoice& b) { return a.Age() < b.Age(); });
        voice->Start(event.noteOn.pitch, event.noteOn.velocity, mProcessSetup.sampleRate);
    }
    else if (event.type == Event::kNoteOffEvent)
    {
        // Every held voice of the pitch is released, so a note struck twice ends both times.
        // Voices already in release are left alone.
        for (CStandInVoice& voice : mVoices)
            if (voice.IsHeld() && voice.Pitch() == event.noteOff.pitch)
                voice.Release();
    }
}

void CStandInProcessor::RenderFrames(float* left, float* right, int32 frames)
{
    if (frames <= 0)
        return;
    for (CStandInVoice& voice : mVoices)
        if (voice.IsActive())
            voice.Render(mShape, left, frames);
    // The voices are mono, so the right channel is a copy. With the scratch buffer both pointers
    // are the same and no copy is needed.
    if (right != left)
        std::copy(left, left + frames, right);
}

tresult PLUGIN_API CStandInProcessor::process(ProcessData& data)
{
    // Taken before the events, so that notes starting in this block already use the new settings.
    TakePendingSettings();

    mEvents.clear();
    if (data.inputEvents != nullptr)
    {
        const int32 count = data.inputEvents->getEventCount();
        for (int32 i = 0; i < count; ++i)
        {
            Event event{};
            if (data.inputEvents->getEvent(i, event) == kResultTrue)
                mEvents.push_back(event);
        }
        // The sort is stable so that events on the same frame, such as a note-off and a new
        // note-on, keep the order in which they were delivered.
        std::stable_sort(mEvents.begin(), mEvents.end(),
                         [](const Event& a, const Event& b) { return a.sampleOffset < b.sampleOffset; });
    }

    const int32 frames = std::max(data.numSamples, 0);
    float* left = nullptr;
    float* right = nullptr;
    if (data.numOutputs > 0 && data.outputs != nullptr && data.outputs[0].numChannels >= 2 &&
        data.outputs[0].channelBuffers32 != nullptr)
    {
        left = data.outputs[0].channelBuffers32[0];
        right = data.outputs[0].channelBuffers32[1];
    }
    // Without somewhere to write, events still move the voices along.
    std::vector<float> scratch;
    if (left == nullptr || right == nullptr)
    {
        scratch.assign(static_cast<std::size_t>(frames), 0.0f);
        left = right = scratch.data();
    }
    // Voices add to the left buffer, so it has to start from zero. The right one is overwritten
    // segment by segment.
    std::fill(left, left + frames, 0.0f);

    int32 done = 0;
    for (const Event& event : mEvents)
    {
        // Clamping keeps time from running backwards or past the block. In a block of 512 frames
        // with events at 100 and 600, frames 0 to 99 are rendered, the first event applies, frames
        // 100 to 511 follow, and the second event applies at 512, to be heard from the next block
        // on.
        const int32 at = std::clamp(event.sampleOffset, done, frames);
        RenderFrames(left + done, right + done, at - done);
        done = at;
        HandleEvent(event);
    }
    RenderFrames(left + done, right + done, frames - done);

    if (data.numOutputs > 0 && data.outputs != nullptr)
    {
        // Only exact zeros count as silence; 0x3 then sets one bit for each of the two channels.
        // An empty block counts as silent.
        const bool silent = std::all_of(left, left + frames, [](float s) { return s == 0.0f; });
        data.outputs[0].silenceFlags = silent ? 0x3 : 0;
    }
    return kResultOk;
}
}
