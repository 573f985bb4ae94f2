/*
 * Tests CVST3LoaderImpl against a plug-in built into the test program, whose processor and
 * controller write what they are asked to do into a shared SRecord. SHosted makes the pair, wraps
 * it and runs init; a test then calls setup and doProcess or destroys the wrapper, and compares
 * the record or the wrapper's process data with what it expects. The tests follow the life of a
 * wrapper: initialisation, binding of buffers, processing, teardown. Since calls are recorded in
 * order, many checks cover the sequence as well as the content.
 */
#include "CVST3LoaderImpl.h"
#include "InProcessPlugIn.h"
#include "LogCapture.h"
#include "runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using TestPlugIn::SBus;
using TestPlugIn::SLayout;
using TestPlugIn::SRecord;

namespace
{
// A wrapper around an in-process plug-in, built the way the loader builds it.
struct SHosted
{
    // Declared before mWrapper so that it is destroyed after it: the plug-in keeps a reference to
    // the record and still writes to it while the wrapper tears it down.
    SRecord mRecord;
    // Both plug-in pointers are borrowed. Do not use them after mWrapper.reset(); read mRecord
    // instead, as the teardown tests do. mController is null for a pair made without one.
    TestPlugIn::CProcessor* mProcessor = nullptr;
    TestPlugIn::CController* mController = nullptr;
    std::unique_ptr<CVST3LoaderImpl> mWrapper;
    bool mInitialised = false;

    // Keeps the result of init instead of checking it, so each test can assert it for itself.
    explicit SHosted(const SLayout& layout, bool withController = true)
    {
        const TestPlugIn::SPair pair = TestPlugIn::Make(layout, mRecord, withController);
        mProcessor = pair.mProcessor;
        mController = pair.mController;
        BaseWrapper::SVST3Config config;
        config.processor = pair.mProcessor;
        config.controller = pair.mController;
        mWrapper = std::make_unique<CVST3LoaderImpl>(config);
        mInitialised = mWrapper->init();
    }
};

// Cuts each UTF-16 unit down to a char, which is right for ASCII names only. Stops at the
// terminator or after 128 units, whichever comes first.
std::string Narrow(const String128 text)
{
    std::string out;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        out.push_back(static_cast<char>(text[i]));
    return out;
}

// All four buses keep the default flags of SBus and so start active, which is why the auxiliary
// ones need switching off. The event input is also left on.
SLayout WithAuxBuses()
{
    SLayout layout;
    layout.mAudioBuses = {
        {kInput, SpeakerArr::kStereo, kMain},
        {kInput, SpeakerArr::kMono, kAux},
        {kOutput, SpeakerArr::kStereo, kMain},
        {kOutput, SpeakerArr::kStereo, kAux},
    };
    return layout;
}
}

TEST(WrapperInit, NamesTheHostAndAnnouncesBlocksOf1024FramesAt44100)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    ASSERT_TRUE(hosted.mInitialised);

    String128 name{};
    EXPECT_EQ(hosted.mWrapper->getName(name), kResultTrue);
    EXPECT_EQ(Narrow(name), "VST3 Loader");
    EXPECT_EQ(hosted.mRecord.mHostName, "VST3 Loader");

    // Exactly one set-up comes from init alone, before any call to setup. The rate tests below
    // count on this first entry.
    ASSERT_EQ(hosted.mRecord.mSetups.size(), 1u);
    const ProcessSetup& setup = hosted.mRecord.mSetups[0];
    EXPECT_EQ(setup.maxSamplesPerBlock, 1024);
    EXPECT_EQ(setup.sampleRate, 44100.0);
    EXPECT_EQ(setup.symbolicSampleSize, kSample32);
    EXPECT_EQ(setup.processMode, kRealtime);
}

TEST(WrapperInit, ConnectsControllerAndHandsItTheComponentState)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    ASSERT_TRUE(hosted.mInitialised);
    EXPECT_EQ(hosted.mRecord.mStateReceived, "component-state");
    // The wrapper itself serves as the component handler. The cast picks the interface's own
    // address within the wrapper, which is what the controller was given.
    EXPECT_EQ(hosted.mController->Handler(), static_cast<IComponentHandler*>(hosted.mWrapper.get()));

    // A message from the component reaches the controller through the host's connection.
    hosted.mProcessor->SendToController("hello");
    EXPECT_EQ(hosted.mRecord.mMessageReceived, "hello");
}

TEST(WrapperInit, SetsBusesUpByTheirKind)
{
    SHosted hosted(WithAuxBuses());
    ASSERT_TRUE(hosted.mInitialised);
    // Main buses on, auxiliary buses that start active off, the event input on.
    EXPECT_EQ(hosted.mRecord.mBusActivations,
              (std::vector<std::string>{"audio in 0 on", "audio in 1 off", "audio out 0 on", "audio out 1 off",
                                        "event in 0 on"}));
    // Buses that are switched off still count here, so bus indices in the process data match those
    // of the plug-in.
    EXPECT_EQ(hosted.mWrapper->mProcessData.numInputs, 2);
    EXPECT_EQ(hosted.mWrapper->mProcessData.numOutputs, 2);
}

TEST(WrapperInit, MakesTheInputEventListOnlyForAnEventInputBus)
{
    SHosted withEvents(TestPlugIn::SynthLayout());
    ASSERT_TRUE(withEvents.mWrapper->mInputEvents);
    EXPECT_EQ(withEvents.mWrapper->mInputEvents->getMaxSize(), 2048);

    SLayout layout = TestPlugIn::SynthLayout();
    layout.mEventInput = false;
    SHosted without(layout);
    ASSERT_TRUE(without.mInitialised);
    EXPECT_FALSE(without.mWrapper->mInputEvents);
    // Runs without a call to setup first: neither missing caller buffers nor a missing event list
    // may stop the block from reaching the plug-in.
    without.mWrapper->doProcess(1024);
    ASSERT_EQ(without.mRecord.mBlocks.size(), 1u);
    EXPECT_FALSE(without.mRecord.mBlocks[0].mHadEventList);
}

TEST(WrapperInit, FailedInitialisationLeavesNothingInitialised)
{
    struct SCase
    {
        const char* mName;
        bool mFailComponent;
        bool mFailController;
        // A part whose initialize failed is still terminated, while a controller that was never
        // reached gets neither call. When both were initialised, the controller is terminated
        // before the component.
        std::vector<std::string> mCallsAfterDestruction;
    };
    const SCase cases[] = {
        {"component", true, false, {"component.initialize", "component.terminate"}},
        {"controller",
         false,
         true,
         {"component.initialize", "controller.initialize", "controller.terminate", "component.terminate"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SLayout layout = TestPlugIn::SynthLayout();
        layout.mFailComponentInit = c.mFailComponent;
        layout.mFailControllerInit = c.mFailController;
        // Lives outside the wrapper so that the calls made during destruction can be read
        // afterwards.
        SRecord record;
        const TestPlugIn::SPair pair = TestPlugIn::Make(layout, record);
        BaseWrapper::SVST3Config config;
        config.processor = pair.mProcessor;
        config.controller = pair.mController;
        // Held by a raw pointer, unlike in SHosted, because the release below destroys it; a
        // unique_ptr would delete it a second time.
        auto* wrapper = new CVST3LoaderImpl(config);
        EXPECT_FALSE(wrapper->init());
        // The plug-in holds no reference to the host any more: this one release destroys it.
        EXPECT_EQ(wrapper->release(), 0u);
        EXPECT_EQ(record.mCalls, c.mCallsAfterDestruction);
    }
}

TEST(WrapperInit, RegistersA50msTimerOnTheMainRunLoopUntilDestroyed)
{
    auto& loop = Orvane::Platform::CRunLoop::Main();
    // The main run loop is shared by the whole process, so the test compares with the count found
    // here and does not assume zero.
    const std::size_t before = loop.TimerCount();
    {
        SHosted hosted(TestPlugIn::SynthLayout());
        EXPECT_EQ(loop.TimerCount(), before + 1);
        // Nothing runs the loop, but a run would only reach the wrapper's no-op callback.
        loop.FireDueTimers(Orvane::Platform::CRunLoop::Clock::now() + std::chrono::milliseconds(50));
    }
    // The closing brace above destroyed the wrapper, which must have taken its timer with it: a
    // timer left behind would call into freed memory.
    EXPECT_EQ(loop.TimerCount(), before);
}

TEST(WrapperSetup, BindsOutputsAndNoInputsForTheSynthLayout)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    std::array<float, 1024> left{}, right{};
    float* outputs[] = {left.data(), right.data()};
    // Passing null for the inputs is fine here, as this layout has no audio input bus.
    hosted.mWrapper->setup(nullptr, outputs, 44100.0f);

    const ProcessData& data = hosted.mWrapper->mProcessData;
    ASSERT_EQ(data.numOutputs, 1);
    EXPECT_EQ(data.numInputs, 0);
    EXPECT_EQ(data.outputs[0].channelBuffers32[0], left.data());
    EXPECT_EQ(data.outputs[0].channelBuffers32[1], right.data());
    // A set bit would tell the plug-in or host that a channel is silent, so outputs start with
    // none set.
    EXPECT_EQ(data.outputs[0].silenceFlags, 0u);
    // The rate was already 44100: no new processing set-up.
    EXPECT_EQ(hosted.mRecord.mSetups.size(), 1u);
}

TEST(WrapperSetup, BindsMainBusesInOrderAndSilencesAuxiliaryInputs)
{
    SHosted hosted(WithAuxBuses());
    // Four separate channels: 0 and 1 are the caller's inputs, 2 and 3 its outputs. The main buses
    // use them all up, which leaves none for the auxiliary buses.
    std::array<std::array<float, 1024>, 4> buffers{};
    float* inputs[] = {buffers[0].data(), buffers[1].data()};
    float* outputs[] = {buffers[2].data(), buffers[3].data()};
    hosted.mWrapper->setup(inputs, outputs, 44100.0f);

    const ProcessData& data = hosted.mWrapper->mProcessData;
    EXPECT_EQ(data.inputs[0].channelBuffers32[0], inputs[0]);
    EXPECT_EQ(data.inputs[0].channelBuffers32[1], inputs[1]);
    // All bits set marks every channel of the bus as silent. Its channel pointers stay null
    // because the bus was switched off during init.
    EXPECT_EQ(data.inputs[1].silenceFlags, ~uint64(0));
    EXPECT_EQ(data.inputs[1].channelBuffers32[0], nullptr);
    EXPECT_EQ(data.outputs[0].channelBuffers32[0], outputs[0]);
    EXPECT_EQ(data.outputs[0].channelBuffers32[1], outputs[1]);
    EXPECT_EQ(data.outputs[1].silenceFlags, 0u);
    EXPECT_EQ(data.outputs[1].channelBuffers32[0], nullptr);
    EXPECT_EQ(data.outputs[1].channelBuffers32[1], nullptr);
}

TEST(WrapperSetup, GivesMainInputsWithoutBuffersSilenceOfItsOwn)
{
    SHosted hosted(WithAuxBuses());
    std::array<float, 1024> left{}, right{};
    float* outputs[] = {left.data(), right.data()};
    hosted.mWrapper->setup(nullptr, outputs, 44100.0f);

    const AudioBusBuffers& input = hosted.mWrapper->mProcessData.inputs[0];
    EXPECT_NE(input.channelBuffers32[0], nullptr);
    EXPECT_NE(input.channelBuffers32[1], nullptr);
    // Two distinct buffers, so a plug-in that writes into one input channel does not change the
    // other.
    EXPECT_NE(input.channelBuffers32[0], input.channelBuffers32[1]);
    EXPECT_EQ(input.silenceFlags, ~uint64(0));

    // Zero again in the next block even after the plug-in wrote into them.
    input.channelBuffers32[0][10] = 1.0f;
    // The record is taken inside the plug-in's process call, so the 1.0 written above must be
    // cleared before that call is made.
    hosted.mWrapper->doProcess(1024);
    ASSERT_EQ(hosted.mRecord.mBlocks.size(), 1u);
    EXPECT_TRUE(hosted.mRecord.mBlocks[0].mInput0BoundAndZero);
    EXPECT_EQ(hosted.mRecord.mBlocks[0].mInput0SilenceFlags, ~uint64(0));
}

TEST(WrapperSetup, GivesMainOutputChannelsBeyondTheCallersBuffersChannelsOfItsOwn)
{
    struct SCase
    {
        const char* mName;
        std::vector<SBus> mBuses;
    };
    // Both layouts come to four output channels, once within one bus and once across two, while
    // the caller supplies buffers for two.
    const SCase cases[] = {
        {"one 4-channel main bus", {{kOutput, SpeakerArr::k40Music, kMain}}},
        {"two stereo main buses", {{kOutput, SpeakerArr::kStereo, kMain}, {kOutput, SpeakerArr::kStereo, kMain}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SLayout layout;
        layout.mAudioBuses = c.mBuses;
        layout.mWriteOutputs = true;
        SHosted hosted(layout);
        ASSERT_TRUE(hosted.mInitialised);
        std::array<float, 1024> left{}, right{};
        float* outputs[] = {left.data(), right.data()};
        hosted.mWrapper->setup(nullptr, outputs, 44100.0f);

        // Flattens the buses into one list in the order in which the plug-in numbers its channels,
        // so index n here belongs to number n + 1.
        std::vector<float*> channels;
        const ProcessData& data = hosted.mWrapper->mProcessData;
        for (int32 i = 0; i < data.numOutputs; ++i)
            channels.insert(channels.end(), data.outputs[i].channelBuffers32,
                            data.outputs[i].channelBuffers32 + data.outputs[i].numChannels);
        ASSERT_EQ(channels.size(), 4u);
        EXPECT_EQ(channels[0], left.data());
        EXPECT_EQ(channels[1], right.data());
        ASSERT_NE(channels[2], nullptr);
        ASSERT_NE(channels[3], nullptr);
        // The wrapper's own channels have to be silent before the plug-in has written anything.
        EXPECT_TRUE(std::all_of(channels[2], channels[2] + 1024, [](float s) { return s == 0.0f; }));
        EXPECT_TRUE(std::all_of(channels[3], channels[3] + 1024, [](float s) { return s == 0.0f; }));

        // The plug-in fills a whole block of every channel in order: a channel
        // that is not a block of its own is overwritten or, in the sanitizer
        // build, reported.
        hosted.mWrapper->doProcess(1024);
        // Channel 2 must hold 3.0 throughout. Were it to share memory with channel 0, the later
        // write would win and channel 0 would show 3.0 where 1.0 is expected.
        for (std::size_t n = 0; n < channels.size(); ++n)
        {
            const float number = static_cast<float>(n + 1);
            EXPECT_TRUE(std::all_of(channels[n], channels[n] + 1024, [&](float s) { return s == number; }))
                << "channel " << n;
        }
    }
}

TEST(WrapperSetup, ChangesTheRateOnlyBeforeTheFirstBlock)
{
    struct SCase
    {
        const char* mName;
        float mRate;
        bool mAfterFirstBlock;
        // The whole history of set-ups, beginning with the 44100 that init announces. The case
        // with the same rate adds no second entry.
        std::vector<double> mSetupRates;
    };
    const SCase cases[] = {
        {"same rate", 44100.0f, false, {44100.0}},
        {"new rate before the first block", 48000.0f, false, {44100.0, 48000.0}},
        {"new rate after the first block", 48000.0f, true, {44100.0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SHosted hosted(TestPlugIn::SynthLayout());
        std::array<float, 1024> left{}, right{};
        float* outputs[] = {left.data(), right.data()};
        // The first block activates the plug-in, and VST 3 allows setupProcessing only while it is
        // inactive. That is why the later request for 48000 must leave the history at one entry.
        if (c.mAfterFirstBlock)
        {
            hosted.mWrapper->setup(nullptr, outputs, 44100.0f);
            hosted.mWrapper->doProcess(1024);
        }
        hosted.mWrapper->setup(nullptr, outputs, c.mRate);

        std::vector<double> rates;
        for (const ProcessSetup& setup : hosted.mRecord.mSetups)
        {
            rates.push_back(setup.sampleRate);
            // A change of rate must not alter the announced block size.
            EXPECT_EQ(setup.maxSamplesPerBlock, 1024);
        }
        EXPECT_EQ(rates, c.mSetupRates);
    }
}

TEST(WrapperProcess, HandsEventsToTheBlockAndEmptiesTheListAfterIt)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    std::array<float, 1024> left{}, right{};
    float* outputs[] = {left.data(), right.data()};
    hosted.mWrapper->setup(nullptr, outputs, 44100.0f);

    Event noteOn{};
    noteOn.type = Event::kNoteOnEvent;
    noteOn.sampleOffset = 1;
    noteOn.noteOn.pitch = 60;
    noteOn.noteOn.velocity = 0.5f;
    hosted.mWrapper->mInputEvents->addEvent(noteOn);
    hosted.mWrapper->doProcess(1024);
    // Shorter than the announced maximum of 1024, and with nothing queued since the first block,
    // so it shows both that the frame count is passed on and that the note is not delivered twice.
    hosted.mWrapper->doProcess(512);

    ASSERT_EQ(hosted.mRecord.mBlocks.size(), 2u);
    ASSERT_EQ(hosted.mRecord.mBlocks[0].mEvents.size(), 1u);
    EXPECT_EQ(hosted.mRecord.mBlocks[0].mEvents[0].noteOn.pitch, 60);
    EXPECT_EQ(hosted.mRecord.mBlocks[0].mNumSamples, 1024);
    EXPECT_TRUE(hosted.mRecord.mBlocks[1].mEvents.empty());
    EXPECT_EQ(hosted.mRecord.mBlocks[1].mNumSamples, 512);
    EXPECT_EQ(hosted.mWrapper->mInputEvents->getEventCount(), 0);
}

TEST(WrapperProcess, IgnoresEditsFromTheController)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    // Edits go through the handler the controller was given, the same way its own edits would.
    IComponentHandler* handler = hosted.mController->Handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->beginEdit(7), kResultTrue);
    EXPECT_EQ(handler->performEdit(7, 0.25), kResultTrue);
    EXPECT_EQ(handler->endEdit(7), kResultTrue);

    hosted.mWrapper->doProcess(1024);
    ASSERT_EQ(hosted.mRecord.mBlocks.size(), 1u);
    // The field starts at -1, so 0 means that the process call did set it and found no changes.
    EXPECT_EQ(hosted.mRecord.mBlocks[0].mInputParameterChanges, 0);
}

TEST(WrapperProcess, ActivatesBeforeTheFirstBlockAndDeactivatesBeforeTeardown)
{
    SHosted hosted(TestPlugIn::SynthLayout());
    // Drops the calls recorded during init, so the lists below begin with activation.
    hosted.mRecord.mCalls.clear();
    hosted.mWrapper->doProcess(1024);
    hosted.mWrapper->doProcess(1024);
    // Two blocks lead to a single activation, as the plug-in stays active between them.
    EXPECT_EQ(hosted.mRecord.mCalls, (std::vector<std::string>{"setActive(true)", "setProcessing(true)"}));
    // Destroys the wrapper. Teardown undoes activation in reverse, processing off before active
    // off, and only then terminates the controller and the component.
    hosted.mWrapper.reset();
    EXPECT_EQ(hosted.mRecord.mCalls,
              (std::vector<std::string>{"setActive(true)", "setProcessing(true)", "setProcessing(false)",
                                        "setActive(false)", "controller.terminate", "component.terminate"}));
}

TEST(WrapperProcess, RunsWithoutAController)
{
    SHosted hosted(TestPlugIn::SynthLayout(), false);
    ASSERT_TRUE(hosted.mInitialised);
    // With no controller to call, doProcess must depend on the processor alone.
    EXPECT_FALSE(hosted.mWrapper->mController);
    hosted.mWrapper->doProcess(1024);
    EXPECT_EQ(hosted.mRecord.mBlocks.size(), 1u);
}

TEST(WrapperTeardown, AnExceptionFromTheTeardownIsLoggedAndTheRestOfItStillRuns)
{
    struct SCase
    {
        // Each row names the one call that throws. A disconnect does not appear in mCalls, so that
        // row shows up in the log only.
        const char* mThrowFrom;
        bool mNonStandard;
        const char* mLogged;
    };
    const SCase cases[] = {
        {"setProcessing(false)", false,
         "the processor's setProcessing(false) during teardown: thrown from setProcessing(false)"},
        {"setActive(false)", false, "the component's setActive(false) during teardown: thrown from setActive(false)"},
        {"component.disconnect", false, "the component's disconnect during teardown: thrown from component.disconnect"},
        {"controller.terminate", false, "the controller's terminate during teardown: thrown from controller.terminate"},
        {"component.terminate", false, "the component's terminate during teardown: thrown from component.terminate"},
        {"component.terminate", true, "the component's terminate during teardown: unknown exception"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mLogged);
        // Starts before the wrapper exists and ends after it, since locals are destroyed in
        // reverse order.
        CLogCapture log;
        SLayout layout = TestPlugIn::SynthLayout();
        layout.mThrowFrom = c.mThrowFrom;
        layout.mThrowNonStandard = c.mNonStandard;
        SHosted hosted(layout);
        ASSERT_TRUE(hosted.mInitialised);
        hosted.mRecord.mCalls.clear();
        hosted.mWrapper->doProcess(1024);
        // The exception is thrown in here. If it left the wrapper's destructor, which is noexcept
        // by default, the whole test program would be terminated.
        hosted.mWrapper.reset();

        // The same full list for each row: the plug-in throws only after its work is done, so even
        // the throwing call is recorded, and those after it must still follow.
        EXPECT_EQ(hosted.mRecord.mCalls,
                  (std::vector<std::string>{"setActive(true)", "setProcessing(true)", "setProcessing(false)",
                                            "setActive(false)", "controller.terminate", "component.terminate"}));
        EXPECT_NE(log.Text().find(std::string("| error   | [BaseWrapper] the plug-in threw from ") + c.mLogged),
                  std::string::npos)
            << log.Text();
    }
}
