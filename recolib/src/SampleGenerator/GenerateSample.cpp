/*
 * Renders a chord block by block into the two long channel buffers and saves the audible part as a
 * mono file. After each block CBlockFraming judges the levels and says whether to replay the
 * chord, release it or stop; the framed part is then averaged into the start of channel 0, checked
 * for non-finite values and written. PrepareVST3Loader has to succeed for the same preset first,
 * because the path given here only names the preset in the log and in mNoSoundPresets.
 */
#include "PresetSampleGenerator.h"

#include "BlockFraming.h"
#include "CVST3Loader.h"
#include "FiniteFrames.h"
#include "RecommendationLog.h"
#include "SampleFile.h"
#include "WindowLevels.h"

#include <boost/filesystem.hpp>

#include <Eigen/Core>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Orvane::RecoLib
{
namespace
{
using Steinberg::Vst::Event;

constexpr float kVelocity = 100.0f / 127.0f;
// CBlockFraming asks for at most 12 of these waits per sample, 3 seconds in all.
constexpr auto kPause = std::chrono::milliseconds(250);
// The release window ends one frame before the block just rendered.
constexpr int64_t kReleaseWindowOffset = 4097;

Event NoteOn(int32_t note)
{
    Event event{};
    event.busIndex = 0;
    event.sampleOffset = 1;
    event.flags = 0;
    event.type = Event::kNoteOnEvent;
    event.noteOn.channel = 0;
    event.noteOn.pitch = static_cast<Steinberg::int16>(note);
    event.noteOn.tuning = 0.0f;
    event.noteOn.velocity = kVelocity;
    event.noteOn.length = 0;
    event.noteOn.noteId = -1;
    return event;
}

Event NoteOff(int32_t note)
{
    Event event{};
    event.busIndex = 0;
    // Frame 0, one before the note-ons: a retrigger queues both for the same block, and the old
    // chord must end before the new one starts.
    event.sampleOffset = 0;
    event.flags = 0;
    event.type = Event::kNoteOffEvent;
    event.noteOff.channel = 0;
    event.noteOff.pitch = static_cast<Steinberg::int16>(note);
    event.noteOff.velocity = kVelocity;
    event.noteOff.noteId = -1;
    event.noteOff.tuning = 0.0f;
    return event;
}

// A plug-in without an event input has no list; it then gets no notes.
void AddEvents(Steinberg::Vst::EventList* list, std::vector<Event>& events)
{
    if (list == nullptr)
        return;
    for (Event& event : events)
        list->addEvent(event);
}

bool HasStereoOutput(const Steinberg::Vst::HostProcessData& data)
{
    return data.numOutputs >= 1 && data.outputs != nullptr && data.outputs[0].numChannels >= 2 &&
           data.outputs[0].channelBuffers32 != nullptr;
}
}

bool PresetSampleGenerator::GenerateSampleFromFilePath(const std::string& presetPath, const std::string& outputPath,
                                                       const std::vector<int32_t>& notes)
{
    CVST3LoaderImpl* wrapper = Wrapper();
    if (wrapper == nullptr || !mOutDataArray)
    {
        Log(kLogError, "[SampleGenerator] no plug-in ready when generating sample for ", presetPath);
        return false;
    }
    Steinberg::Vst::HostProcessData& processData = wrapper->mProcessData;
    if (!HasStereoOutput(processData))
    {
        Log(kLogError, "[SampleGenerator] the plug-in has no stereo output for ", presetPath);
        return false;
    }

    ZeroBuffers();
    float* const channel0 = mOutDataArray->mPointers[0];
    float* const channel1 = mOutDataArray->mPointers[1];

    std::vector<Event> noteOns;
    std::vector<Event> noteOffs;
    noteOns.reserve(notes.size());
    noteOffs.reserve(notes.size());
    for (const int32_t note : notes)
    {
        noteOns.push_back(NoteOn(note));
        noteOffs.push_back(NoteOff(note));
    }

    Steinberg::Vst::EventList* inputEvents = wrapper->mInputEvents.get();
    AddEvents(inputEvents, noteOns);

    float** outputs = processData.outputs[0].channelBuffers32;
    CBlockFraming framing;
    for (int32_t block = 0;; ++block)
    {
        const int64_t first = static_cast<int64_t>(kBlockFrames) * block;
        outputs[0] = channel0 + first;
        outputs[1] = channel1 + first;
        MarkWritten(first + kBlockFrames);
        wrapper->doProcess(kBlockFrames);

        // The release level is first asked for 87 blocks after the onset, so at the earliest its
        // window starts at frame 87 * 1024 - 4097 = 84991, well inside the buffer.
        const CBlockFraming::Actions actions = framing.Advance(
            block, [&] { return OnsetLevelAt(channel0, channel1, first); },
            [&] { return ReleaseLevelAt(channel0, channel1, first - kReleaseWindowOffset); });
        if (actions.pause)
            std::this_thread::sleep_for(kPause);
        // The current block is already rendered, so these events sound in the next one.
        if (actions.retrigger || actions.noteOff)
            AddEvents(inputEvents, noteOffs);
        if (actions.retrigger)
            AddEvents(inputEvents, noteOns);
        // Block 1157 ends at frame 1185792, inside the 1189888 frames of a channel.
        if (actions.stop || block == CBlockFraming::kLastBlock)
            break;
    }

    // The output pointers stay at the last block, so the run-out overwrites that block alone. The
    // sample ends before it: with the onset at block 3 and a stop at block 100 it covers blocks 3
    // to 99.
    for (int32_t block = 0; block < kRunOutBlocks; ++block)
        wrapper->doProcess(kBlockFrames);

    // The earliest stop comes 87 blocks after the onset and gives 89088 frames, so this branch is
    // taken only when the loop ended without a stop and the length stayed 0.
    if (!framing.HasSound())
    {
        Log(kLogError, "[SampleGenerator] no sound when generating sample for ", presetPath);
        mNoSoundPresets.push_back(presetPath);
        return false;
    }

    // In place, front to back: the mono sample starts at frame 0 of channel 0.
    // Only the frames that are written are mixed. A block at a time, each block
    // of the mix either is the block it is mixed from or lies wholly before it,
    // so it can be computed several frames at a time.
    using Frames = Eigen::Map<Eigen::Array<float, 1, -1>>;
    const int64_t start = static_cast<int64_t>(kBlockFrames) * framing.OnsetBlock();
    for (int64_t done = 0; done < framing.Length(); done += kBlockFrames)
    {
        const int64_t frames = std::min<int64_t>(kBlockFrames, framing.Length() - done);
        Frames(channel0 + done, frames) =
            (Frames(channel0 + start + done, frames) + Frames(channel1 + start + done, frames)) * 0.5f;
    }
    MarkWritten(framing.Length());

    // A sample of NaN or infinity is no sound to recommend from: nothing is written.
    if (const int64_t nonFinite = CountNonFiniteFrames(channel0, framing.Length()); nonFinite != 0)
    {
        // Unlike the branch for no sound, this one does not add the preset to mNoSoundPresets.
        Log(kLogError, "[SampleGenerator] ", nonFinite, " of ", framing.Length(),
            " frames are not finite numbers when generating sample for ", presetPath);
        return false;
    }

    const boost::filesystem::path folder = boost::filesystem::path(outputPath).parent_path();
    // Done only after the checks, so a rejected sample leaves no empty folder behind. A folder
    // that cannot be made throws instead of returning false.
    if (boost::filesystem::status(folder).type() == boost::filesystem::file_not_found)
        boost::filesystem::create_directories(folder);

    Log(kLogNotice, "[SampleGenerator] writting file to ", outputPath);
    return WriteSampleFile(outputPath, channel0, framing.Length(), static_cast<int>(kSampleRate));
}
}
