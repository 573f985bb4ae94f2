/*
 * Checks the VST3 hosting helpers and the run loop that a host relies on: event lists, parameter
 * queues, the connection proxy, timers and the process buffers. Each test drives one helper
 * directly and pins its limits, such as full lists, indexes out of range, repeated calls and reuse
 * after clearing. The connection test uses a small recording endpoint, and the buffer test takes
 * its bus layout from the in-process test plug-in.
 */
#include "InProcessPlugIn.h"
#include "public.sdk/source/vst/hosting/connectionproxy.h"
#include "public.sdk/source/vst/hosting/eventlist.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/processdata.h"
#include "runloop/RunLoop.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(EventList, HoldsUpToItsSizeAndEmptiesOnClear)
{
    EventList list(3);
    Event event{};
    for (int16 pitch = 60; pitch < 63; ++pitch)
    {
        event.noteOn.pitch = pitch;
        EXPECT_EQ(list.addEvent(event), kResultTrue);
    }
    // The list has room for three, so the fourth event is refused and the count stays at three.
    EXPECT_EQ(list.addEvent(event), kResultFalse);
    EXPECT_EQ(list.getEventCount(), 3);

    Event read{};
    EXPECT_EQ(list.getEvent(2, read), kResultTrue);
    EXPECT_EQ(read.noteOn.pitch, 62);
    // Valid indexes run from 0 to 2; one past the end and a negative index are both refused.
    EXPECT_EQ(list.getEvent(3, read), kResultFalse);
    EXPECT_EQ(list.getEvent(-1, read), kResultFalse);
    EXPECT_EQ(list.getEventByIndex(3), nullptr);

    list.clear();
    EXPECT_EQ(list.getEventCount(), 0);
    EXPECT_EQ(list.getEvent(0, read), kResultFalse);
    // Clearing gives the full capacity back.
    EXPECT_EQ(list.addEvent(event), kResultTrue);
}

TEST(ParameterChanges, OneQueuePerParameterWithPointsInOffsetOrder)
{
    ParameterChanges changes;
    int32 index = -1;
    IParamValueQueue* first = changes.addParameterData(5, index);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(changes.addParameterData(9, index)->getParameterId(), 9u);
    EXPECT_EQ(index, 1);
    // A known id returns its existing queue and writes that queue's position to index, so the
    // count stays at two.
    EXPECT_EQ(changes.addParameterData(5, index), first);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(changes.getParameterCount(), 2);

    int32 point = -1;
    first->addPoint(100, 0.5, point);
    first->addPoint(10, 0.1, point);
    // Offset 10 sorts before the earlier 100, so it takes position 0 and pushes 100 to position 1.
    // The next call finds offset 100 there and overwrites its value.
    EXPECT_EQ(point, 0);
    first->addPoint(100, 0.7, point);  // same offset: replaces
    EXPECT_EQ(point, 1);
    ASSERT_EQ(first->getPointCount(), 2);
    int32 offset = 0;
    ParamValue value = 0;
    first->getPoint(1, offset, value);
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(value, 0.7);
    EXPECT_EQ(first->getPoint(2, offset, value), kResultFalse);

    changes.clearQueue();
    EXPECT_EQ(changes.getParameterCount(), 0);
    // The queues may be kept for reuse, but after clearing they can no longer be reached by index.
    EXPECT_EQ(changes.getParameterData(0), nullptr);
    // A reused queue starts empty under its new id.
    IParamValueQueue* reused = changes.addParameterData(11, index);
    EXPECT_EQ(reused->getParameterId(), 11u);
    EXPECT_EQ(reused->getPointCount(), 0);
}

namespace
{
// A connection point that records what reaches it.
class CPoint : public FObject, public IConnectionPoint
{
public:
    tresult PLUGIN_API connect(IConnectionPoint* other) override
    {
        mPeer = other;
        return kResultTrue;
    }
    tresult PLUGIN_API disconnect(IConnectionPoint*) override
    {
        mPeer = nullptr;
        return kResultTrue;
    }
    tresult PLUGIN_API notify(IMessage* message) override
    {
        mReceived.push_back(message->getMessageID());
        return kResultTrue;
    }

    // A plain pointer without a reference of its own; it is only good while the peer lives.
    IConnectionPoint* mPeer = nullptr;
    std::vector<std::string> mReceived;

    OBJ_METHODS(CPoint, FObject)
    REFCOUNT_METHODS(FObject)
    DEF_INTERFACES_1(IConnectionPoint, FObject)
};
}

TEST(ConnectionProxy, ForwardsOnItsOwnThreadUntilDisconnected)
{
    // owned takes over the reference that new creates, without adding another.
    auto source = owned(new CPoint);
    auto destination = owned(new CPoint);
    auto proxy = owned(new ConnectionProxy(source));
    ASSERT_EQ(proxy->connect(destination), kResultTrue);
    // The source is given the proxy as its peer, not the destination, so whatever it sends passes
    // through the proxy.
    EXPECT_EQ(source->mPeer, static_cast<IConnectionPoint*>(proxy));
    // A proxy that is already connected refuses another connection.
    EXPECT_EQ(proxy->connect(destination), kResultFalse);

    auto message = owned(new HostMessage);
    message->setMessageID("same thread");
    EXPECT_EQ(source->mPeer->notify(message), kResultTrue);

    tresult fromOtherThread = kResultTrue;
    // The proxy refuses calls from a thread other than its own. The join makes sure the result is
    // written before it is read.
    std::thread([&] { fromOtherThread = proxy->notify(message); }).join();
    EXPECT_EQ(fromOtherThread, kResultFalse);
    // Only the first message arrived; the one sent from the other thread was dropped, not queued.
    EXPECT_EQ(destination->mReceived, std::vector<std::string>{"same thread"});

    EXPECT_TRUE(proxy->disconnect());
    EXPECT_EQ(source->mPeer, nullptr);
    EXPECT_EQ(proxy->notify(message), kResultFalse);
    EXPECT_EQ(proxy->connect(nullptr), kInvalidArgument);
}

TEST(RunLoop, FiresOnlyDueTimersAndNeverRemovedOnes)
{
    using namespace std::chrono_literals;
    Orvane::Platform::CRunLoop loop;
    std::vector<std::string> fired;
    // Times are handed to FireDueTimers as values, so the test covers twenty seconds without
    // waiting. Taken before the timers are added, start lies before all of their due times.
    const auto start = Orvane::Platform::CRunLoop::Clock::now();
    const auto fast = loop.AddTimer(50ms, [&] { fired.push_back("fast"); });
    auto slow = loop.AddTimer(10s, [&] { fired.push_back("slow"); });
    loop.AddTimer(50ms, [&] {
        fired.push_back("remover");
        // Removes another timer from inside a callback, while the loop is firing. On later rounds
        // the id is already gone and the call must do nothing.
        loop.RemoveTimer(slow);
    });
    EXPECT_EQ(loop.TimerCount(), 3u);

    loop.FireDueTimers(start);
    EXPECT_TRUE(fired.empty());
    // One second spans twenty intervals of 50 ms, yet each due timer fires once per call.
    loop.FireDueTimers(start + 1s);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "remover"}));
    EXPECT_EQ(loop.TimerCount(), 2u);

    loop.RemoveTimer(fast);
    loop.RemoveTimer(fast);
    fired.clear();
    // The slow timer would be due by now had it stayed; the remover fires again because timers
    // repeat.
    loop.FireDueTimers(start + 20s);
    EXPECT_EQ(fired, std::vector<std::string>{"remover"});
}

TEST(HostProcessData, OneBufferRecordPerAudioBusWithOrWithoutSampleMemory)
{
    // The processor keeps a reference to the record, so the record is declared first and outlives
    // it.
    TestPlugIn::SRecord record;
    TestPlugIn::SLayout layout;
    layout.mAudioBuses = {{kInput, SpeakerArr::kMono, kAux}, {kOutput, SpeakerArr::kStereo, kMain}};
    auto component = owned(new TestPlugIn::CProcessor(layout, record));
    ASSERT_EQ(component->initialize(nullptr), kResultOk);

    HostProcessData data;
    // With a block size of zero the bus records and channel arrays exist, but no sample memory is
    // attached.
    data.prepare(*component, 0, kSample32);
    ASSERT_EQ(data.numInputs, 1);
    ASSERT_EQ(data.numOutputs, 1);
    EXPECT_EQ(data.inputs[0].numChannels, 1);
    EXPECT_EQ(data.outputs[0].numChannels, 2);
    EXPECT_EQ(data.outputs[0].channelBuffers32[0], nullptr);
    EXPECT_EQ(data.outputs[0].channelBuffers32[1], nullptr);

    for (int32 sampleSize : {kSample32, kSample64})
    {
        data.prepare(*component, 16, sampleSize);
        EXPECT_EQ(data.symbolicSampleSize, sampleSize);
        // The 32-bit and 64-bit channel arrays share a union, so this null check holds for both
        // sample sizes.
        ASSERT_NE(data.outputs[0].channelBuffers32[1], nullptr);
        if (sampleSize == kSample32)
        {
            // Index 15 is the last of 16 samples in the second channel, so the zeroing is checked
            // at the far end of the buffer.
            EXPECT_EQ(data.outputs[0].channelBuffers32[1][15], 0.0f);
        }
        else
        {
            EXPECT_EQ(data.outputs[0].channelBuffers64[1][15], 0.0);
        }
    }

    data.unprepare();
    EXPECT_EQ(data.numInputs, 0);
    EXPECT_EQ(data.outputs, nullptr);
    component->terminate();
}
