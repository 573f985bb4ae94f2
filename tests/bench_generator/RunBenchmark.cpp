// A whole run of the generator against a bare loop that renders the same blocks
// through the same plug-in with the same notes: the difference is the tool's own
// work (preset reading, level analysis, mixing, the WAV file).
#include "CVST3Loader.h"
#include "IBaseController.h"
#include "LoadDefaultPresetIntoPresetData.h"
#include "PresetDataSerialization.h"
#include "PresetSampleGenerator.h"
#include "PresetTextOArchive.h"
#include "StandInParameters.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace Orvane;

// The process id keeps two benchmark runs at the same time from sharing files.
const fs::path kFolder = fs::temp_directory_path() / ("bench_generator-" + std::to_string(getpid()));

struct Shape
{
    const char* name;
    std::map<std::string, float> parameters;
    int32_t loopBlocks; // blocks the render loop processes for this preset
};

// Short: onset at block 0, quiet when the hold ends (88 loop blocks, 2 measurements).
// Endless: the release never falls, so 862 release measurements (950 loop blocks).
const std::vector<Shape> kShapes = {
    {"short", {{StandIn::kAttack, 0.0f}, {StandIn::kDecay, 0.2f}, {StandIn::kSustain, 0.0f}}, 88},
    {"endless", {{StandIn::kAttack, 0.0f}, {StandIn::kSustain, 0.6f}, {StandIn::kRelease, -1.0f}}, 950},
};
// BM_ToolPeakMemory passes the same notes as text; change both together.
const std::vector<int32_t> kNotes = {60, 64, 67};

// Writes the shape as a preset file and returns its path. The stream closes on return, so callers
// can open the file at once.
fs::path PresetFile(const Shape& shape)
{
    fs::create_directories(kFolder);
    const fs::path path = kFolder / (std::string(shape.name) + ".preset");
    JuceOrvaneLib::PresetData preset;
    preset.mParameters.insert(shape.parameters.begin(), shape.parameters.end());
    std::ofstream file(path, std::ios::binary);
    JuceOrvaneLib::PresetTextOArchive archive(file);
    const JuceOrvaneLib::PresetData& root = preset;
    archive << root;
    return path;
}

// Second argument: 0 writes over an earlier sample through a new file, 1
// writes it in place (a second hard link to it keeps that from replacing).
void BM_GeneratorRun(benchmark::State& state)
{
    const Shape& shape = kShapes[static_cast<std::size_t>(state.range(0))];
    const bool inPlace = state.range(1) == 1;
    const fs::path preset = PresetFile(shape);
    const std::string output = (kFolder / "out.wav").string();
    // The function may be called several times. A leftover second.wav would make create_hard_link
    // throw, and a leftover out.wav could still share its file with that link.
    fs::remove(output);
    fs::remove(kFolder / "second.wav");
    // The temporary stream closes at the end of this statement, before the link is made.
    std::ofstream(output) << "earlier";
    if (inPlace)
        fs::create_hard_link(output, kFolder / "second.wav");
    for (auto _ : state)
    {
        // A new generator for each iteration, so loading and releasing the plug-in are part of the
        // measured time, as they are in BM_BareRender.
        RecoLib::PresetSampleGenerator generator;
        generator.Initialize(ORVANE_BENCH_BUNDLE);
        const bool ok = generator.PrepareVST3Loader(preset.string()) &&
                        generator.GenerateSampleFromFilePath(preset.string(), output, kNotes);
        generator.Terminate();
        if (!ok)
            state.SkipWithError("the run made no sample");
    }
    state.SetLabel(std::string(shape.name) + (inPlace ? ", in place" : ", replaced"));
}
BENCHMARK(BM_GeneratorRun)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_BareRender(benchmark::State& state)
{
    using Steinberg::Vst::Event;
    const Shape& shape = kShapes[static_cast<std::size_t>(state.range(0))];
    const fs::path preset = PresetFile(shape);
    JuceOrvaneLib::PresetData presetData;
    // Read once, outside the timed loop, so preset reading counts only in the generator's time.
    WrapperLib::LoadDefaultPresetIntoPresetData(preset.string(), "", presetData);

    // Must hold at least 1024 * loopBlocks frames, which is 972800 for the endless shape.
    std::vector<float> left(RecoLib::PresetSampleGenerator::kChannelFrames);
    std::vector<float> right(RecoLib::PresetSampleGenerator::kChannelFrames);
    std::vector<Event> noteOns;
    std::vector<Event> noteOffs;
    for (const int32_t note : kNotes)
    {
        Event on{};
        on.type = Event::kNoteOnEvent;
        on.sampleOffset = 1;
        on.noteOn.pitch = static_cast<Steinberg::int16>(note);
        on.noteOn.velocity = 100.0f / 127.0f;
        // In VST3, -1 means that the note has no id, so a note-off finds its note by pitch.
        on.noteOn.noteId = -1;
        noteOns.push_back(on);
        Event off{};
        off.type = Event::kNoteOffEvent;
        off.noteOff.pitch = static_cast<Steinberg::int16>(note);
        off.noteOff.velocity = 100.0f / 127.0f;
        off.noteOff.noteId = -1;
        noteOffs.push_back(off);
    }

    for (auto _ : state)
    {
        CVST3Loader loader(ORVANE_BENCH_BUNDLE, false);
        CVST3LoaderImpl* wrapper = loader.mImpl.get();
        auto* extension = dynamic_cast<WrapperLib::IBaseController*>(wrapper->mController.get());
        extension->NotifyHostReady();
        extension->PrepareForPresetData();
        // The preset is applied before setup and the first block, so every rendered block comes
        // after it.
        extension->ApplyPresetData(presetData, true);
        extension->CompletePresetData(0, true);

        float* outputs[2] = {left.data(), right.data()};
        wrapper->setup(nullptr, outputs, 44100.0f);
        // 430 blocks of 1024 frames are about 10 seconds at 44100 Hz, run before any note. Their
        // output is not kept: the render loop starts again at the beginning of the buffers.
        for (int32_t block = 0; block < 430; ++block)
            wrapper->doProcess(1024);
        float** channels = wrapper->mProcessData.outputs[0].channelBuffers32;
        for (Event& event : noteOns)
            wrapper->mInputEvents->addEvent(event);
        for (int32_t block = 0; block < shape.loopBlocks; ++block)
        {
            // Moving the channel pointers lets each block render straight into its place in the
            // long buffers, without a copy.
            channels[0] = left.data() + 1024 * block;
            channels[1] = right.data() + 1024 * block;
            wrapper->doProcess(1024);
            // Queued after block 87 has been processed, so the note-offs reach the next one: block
            // 88 for the endless shape, the first block of the tail for the short one, whose loop
            // ends here. The notes are held for 88 blocks, about 2 seconds.
            if (block == 87)
                for (Event& event : noteOffs)
                    wrapper->mInputEvents->addEvent(event);
        }
        // The pointers stay on the last loop block, as the tail's audio is not used and only its
        // time counts.
        for (int32_t block = 0; block < 430; ++block)
            wrapper->doProcess(1024);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetLabel(shape.name);
}
BENCHMARK(BM_BareRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Peak resident memory of the tool itself, run as a process on each preset.
void BM_ToolPeakMemory(benchmark::State& state)
{
    const Shape& shape = kShapes[static_cast<std::size_t>(state.range(0))];
    const fs::path preset = PresetFile(shape);
    const std::string output = (kFolder / "tool.wav").string();
    long peakKb = 0;
    for (auto _ : state)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            execl(ORVANE_BENCH_TOOL, ORVANE_BENCH_TOOL, "-f", preset.c_str(), "-o", output.c_str(), "-n",
                  "60,64,67", static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the parent, and the non-zero code makes the check
            // below report the failure.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child, while RUSAGE_CHILDREN would give the largest of
        // all children so far.
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(output))
            state.SkipWithError("the tool made no sample");
        peakKb = std::max(peakKb, usage.ru_maxrss);
        // Removed after each run, so that the exists check cannot pass on the file of an earlier
        // one.
        fs::remove(output);
    }
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200. The value is the highest of the
    // iterations, not their mean.
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.SetLabel(shape.name);
}
BENCHMARK(BM_ToolPeakMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
}
