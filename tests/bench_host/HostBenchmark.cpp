// The host's own cost per block: the plug-in below does no work at all.
#include "CVST3LoaderImpl.h"
#include "plugside/AudioProcessorComponent.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Takes events and has one stereo output but leaves the buffers untouched, so the time measured is
// the wrapper's.
class CIdleProcessor : public Orvane::PlugSide::CAudioProcessorComponent
{
public:
    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = CAudioProcessorComponent::initialize(context);
        AddEventInput("events");
        AddAudioOutput("out", SpeakerArr::kStereo);
        return result;
    }
    tresult PLUGIN_API process(ProcessData&) override { return kResultOk; }
};

// A wrapper set up for processing, together with the buffers it is given. mWrapper is declared
// last so that it is destroyed first, while those buffers still exist.
struct SHost
{
    std::array<float, 1024> mLeft{};
    std::array<float, 1024> mRight{};
    std::unique_ptr<CVST3LoaderImpl> mWrapper;

    SHost()
    {
        BaseWrapper::SVST3Config config;
        config.processor = new CIdleProcessor;
        mWrapper = std::make_unique<CVST3LoaderImpl>(config);
        mWrapper->init();
        float* outputs[] = {mLeft.data(), mRight.data()};
        mWrapper->setup(nullptr, outputs, 44100.0f);
    }
};

void BM_DoProcessBlock(benchmark::State& state)
{
    SHost host;
    for (auto _ : state)
        host.mWrapper->doProcess(1024);
}
BENCHMARK(BM_DoProcessBlock);

// A block as the generator's render loop makes it: channel pointers moved, a chord added.
void BM_DoProcessBlockWithChord(benchmark::State& state)
{
    SHost host;
    Event noteOn{};
    noteOn.type = Event::kNoteOnEvent;
    noteOn.sampleOffset = 1;
    noteOn.noteOn.velocity = 100.0f / 127.0f;
    AudioBusBuffers& output = host.mWrapper->mProcessData.outputs[0];
    for (auto _ : state)
    {
        // The render loop moves these pointers for each block. Here they go back to the same
        // buffers, which includes the cost of the writes without needing a long recording buffer.
        output.channelBuffers32[0] = host.mLeft.data();
        output.channelBuffers32[1] = host.mRight.data();
        // The chord is queued again before every block; one Event is reused and only its pitch
        // changes.
        for (int16 pitch : {60, 64, 67})
        {
            noteOn.noteOn.pitch = pitch;
            host.mWrapper->mInputEvents->addEvent(noteOn);
        }
        host.mWrapper->doProcess(1024);
    }
}
BENCHMARK(BM_DoProcessBlockWithChord);
}
