#include "CVST3Loader.h"
#include "IBaseController.h"
#include "PresetData.h"
#include "StandInParameters.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kBlock = 1024;
constexpr double kRate = 44100.0;

// The stand-in, driven the way the sample generator drives it.
class CStandInHost
{
public:
    // If the load gives no wrapper, the object stays half built with a null mExtension; Ready
    // reports that.
    CStandInHost() : mLoader(ORVANE_STANDIN_BUNDLE, false)
    {
        if (!mLoader.mImpl)
            return;
        mExtension = dynamic_cast<Orvane::WrapperLib::IBaseController*>(mLoader.mImpl->mController.get());
        float* outputs[] = {mLeft.data(), mRight.data()};
        mLoader.mImpl->setup(nullptr, outputs, static_cast<float>(kRate));
    }

    // Has to be asserted before Apply, Note or Block, which use these pointers without checking
    // them.
    bool Ready() const { return mLoader.mImpl && mExtension && mLoader.mImpl->mInputEvents; }

    // Hands over just the parameters in the map, so an empty map is a preset that names none. The
    // calls go in a fixed order: prepare, apply, complete.
    void Apply(const std::map<std::string, float>& parameters)
    {
        Orvane::JuceOrvaneLib::PresetData preset;
        preset.mParameters = parameters;
        mExtension->PrepareForPresetData();
        mExtension->ApplyPresetData(preset, true);
        mExtension->CompletePresetData(0, true);
    }

    // Only queues the event; it takes effect in the next Block. A note-on lands on frame 1 and a
    // note-off on frame 0 of that block.
    void Note(bool on, int16_t pitch = 60)
    {
        Steinberg::Vst::Event event{};
        event.type = on ? Steinberg::Vst::Event::kNoteOnEvent : Steinberg::Vst::Event::kNoteOffEvent;
        event.sampleOffset = on ? 1 : 0;
        event.noteOn.pitch = pitch;  // noteOff.pitch shares the place
        event.noteOn.velocity = 100.0f / 127.0f;
        event.noteOn.noteId = -1;
        mLoader.mImpl->mInputEvents->addEvent(event);
    }

    // Renders one block; returns its peak over both channels.
    float Block()
    {
        mLoader.mImpl->doProcess(kBlock);
        float peak = 0.0f;
        for (int i = 0; i < kBlock; ++i)
            peak = std::max({peak, std::fabs(mLeft[i]), std::fabs(mRight[i])});
        // Checked for every block, which is why FirstFrame can look at the left channel alone.
        EXPECT_TRUE(std::equal(mLeft.begin(), mLeft.end(), mRight.begin()));
        return peak;
    }

    std::vector<float> Blocks(int count)
    {
        std::vector<float> peaks;
        for (int i = 0; i < count; ++i)
            peaks.push_back(Block());
        return peaks;
    }

    // Index 1, because Note places a note-on at sample offset 1.
    float FirstFrame() const { return mLeft[1]; }

private:
    // Both buffers are declared before mLoader and so are destroyed after it: the wrapper holds
    // pointers to them from setup on.
    std::array<float, kBlock> mLeft{};
    std::array<float, kBlock> mRight{};
    CVST3Loader mLoader;
    Orvane::WrapperLib::IBaseController* mExtension = nullptr;
};

// Peaks of 0, 0, 0.3, 0.1 give 2; a list with no peak above zero gives nullopt.
std::optional<int> FirstSounding(const std::vector<float>& peaks)
{
    const auto found = std::find_if(peaks.begin(), peaks.end(), [](float p) { return p > 0.0f; });
    if (found == peaks.end())
        return std::nullopt;
    return static_cast<int>(found - peaks.begin());
}

// Searches from the back and turns the reverse iterator into a forward index: for 0, 0.3, 0.1, 0
// the distance to rend is 3, so the result is 2.
std::optional<int> LastSounding(const std::vector<float>& peaks)
{
    const auto found = std::find_if(peaks.rbegin(), peaks.rend(), [](float p) { return p > 0.0f; });
    if (found == peaks.rend())
        return std::nullopt;
    return static_cast<int>(peaks.rend() - found) - 1;
}

// Rounds up, so a partly filled block counts: 2 seconds are 88200 frames, or 86.1 blocks, giving
// 87.
int Blocks(double seconds)
{
    return static_cast<int>(std::ceil(seconds * kRate / kBlock));
}

// A preset applied, one note played (and released at mNoteOffBlock), the blocks
// that sound.
struct SShapeCase
{
    const char* mName;
    std::map<std::string, float> mParameters;
    int mNoteOffBlock;  // -1: never
    int mBlocks;
    // nullopt demands silence in all rendered blocks.
    std::optional<int> mFirstSounding;
    std::optional<int> mLastSoundingAtMost;  // nullopt with mFirstSounding set: sounds to the end
    bool mFirstFrameSounds = false;
};

// Each case gets a newly loaded plug-in, so no voice or parameter is left from the case before.
// The note-on is queued before the first block and therefore falls into block 0.
void ExpectShape(const SShapeCase& c)
{
    SCOPED_TRACE(c.mName);
    CStandInHost host;
    ASSERT_TRUE(host.Ready());
    host.Apply(c.mParameters);
    host.Note(true);
    std::vector<float> peaks;
    for (int b = 0; b < c.mBlocks; ++b)
    {
        // The note-off is queued before block b is rendered, so the release begins at that block's
        // first frame. With -1 this never matches and the note stays held.
        if (b == c.mNoteOffBlock)
            host.Note(false);
        peaks.push_back(host.Block());
        if (b == 0 && c.mFirstFrameSounds)
        {
            EXPECT_NE(host.FirstFrame(), 0.0f);
        }
    }
    EXPECT_EQ(FirstSounding(peaks), c.mFirstSounding);
    if (c.mLastSoundingAtMost)
    {
        EXPECT_LE(LastSounding(peaks).value_or(-1), *c.mLastSoundingAtMost);
    }
    else if (c.mFirstSounding)
    {
        // Without an upper bound the very last block rendered must still sound.
        EXPECT_EQ(LastSounding(peaks), c.mBlocks - 1);
    }
}
}

TEST(StandIn, SilentBeforeANoteSoundingAfterItSilentAtLevelZero)
{
    CStandInHost host;
    ASSERT_TRUE(host.Ready());
    for (float peak : host.Blocks(4))
        EXPECT_EQ(peak, 0.0f);

    host.Note(true);
    EXPECT_GT(host.Block(), 0.1f);

    // The first note was never released, so the level has to silence it as well as the new one.
    host.Apply({{Orvane::StandIn::kLevel, 0.0f}});
    host.Note(true, 64);
    for (float peak : host.Blocks(4))
        EXPECT_EQ(peak, 0.0f);
}

TEST(StandIn, PresetsShapeTheSoundAsTheirParametersSay)
{
    using namespace Orvane::StandIn;
    // 200 blocks are 204800 frames, about 4.64 seconds. Used as the delay, this makes block 200
    // the first of the 210 that sounds.
    const double startAt200 = 200.0 * kBlock / kRate;
    // The upper bound for a released note is its note-off block, plus the release time rounded up
    // to whole blocks, plus one block of slack. The endless release is followed for 900 blocks,
    // about 21 seconds.
    const SShapeCase cases[] = {
        {"defaults: sound from block 0, gone after the release", {}, 10, 60, 0, 10 + Blocks(kDefaultRelease) + 1},
        {"no attack: the first frame sounds", {{kAttack, 0.0f}}, -1, 2, 0, std::nullopt, true},
        {"dies away within two seconds while held", {{kDecay, 1.5f}, {kSustain, 0.0f}}, -1, 200, 0, Blocks(2.0)},
        {"endless release never dies away", {{kRelease, -1.0f}}, 5, 900, 0, std::nullopt},
        {"starts at a chosen block", {{kDelay, static_cast<float>(startAt200)}, {kAttack, 0.0f}}, -1, 210, 200,
         std::nullopt},
        {"level 0 is silent", {{kLevel, 0.0f}}, 5, 20, std::nullopt, std::nullopt},
    };
    for (const SShapeCase& c : cases)
        ExpectShape(c);
}

TEST(StandIn, TimesThatAreHugeOrNotANumberStayInRange)
{
    using namespace Orvane::StandIn;
    // Just below the largest float, so multiplying it by the sample rate overflows a float, and
    // the product is far beyond any integer frame count.
    constexpr float kHuge = 3.4e38f;
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const int afterDefaultRelease = 5 + Blocks(kDefaultRelease) + 1;
    // Sounding means a peak above exactly zero, so even an endless attack has to yield some
    // non-zero sample in block 0. Rows with a value that is not a number expect the same bounds as
    // the default time would give.
    const SShapeCase cases[] = {
        {"huge delay: silent", {{kDelay, kHuge}}, -1, 20, std::nullopt, std::nullopt},
        {"infinite delay: silent", {{kDelay, kInfinite}}, -1, 20, std::nullopt, std::nullopt},
        {"delay not a number: the default", {{kDelay, kNaN}, {kAttack, 0.0f}}, -1, 2, 0, std::nullopt, true},
        {"huge attack: rises from block 0", {{kAttack, kHuge}}, -1, 20, 0, std::nullopt},
        {"infinite attack: rises from block 0", {{kAttack, kInfinite}}, -1, 20, 0, std::nullopt},
        {"attack not a number: the default", {{kAttack, kNaN}}, 5, 20, 0, afterDefaultRelease},
        {"huge decay: held without dying away", {{kDecay, kHuge}, {kSustain, 0.0f}}, -1, 200, 0, std::nullopt},
        {"infinite decay: held without dying away", {{kDecay, kInfinite}, {kSustain, 0.0f}}, -1, 200, 0,
         std::nullopt},
        {"decay not a number: the default", {{kDecay, kNaN}, {kSustain, 0.0f}}, -1, 40, 0,
         Blocks(kDefaultAttack + kDefaultDecay) + 1},
        {"huge release: still sounding", {{kRelease, kHuge}}, 5, 100, 0, std::nullopt},
        {"infinite release: still sounding", {{kRelease, kInfinite}}, 5, 100, 0, std::nullopt},
        {"minus infinite release: endless", {{kRelease, -kInfinite}}, 5, 100, 0, std::nullopt},
        {"release not a number: the default", {{kRelease, kNaN}}, 5, 40, 0, afterDefaultRelease},
        {"minus infinite delay, attack and decay: straight to the sustain",
         {{kDelay, -kInfinite}, {kAttack, -kInfinite}, {kDecay, -kInfinite}}, -1, 4, 0, std::nullopt, true},
    };
    for (const SShapeCase& c : cases)
        ExpectShape(c);
}

TEST(StandIn, ThreeNotesAtFullLevelStayWithinFullScale)
{
    using namespace Orvane::StandIn;
    CStandInHost host;
    ASSERT_TRUE(host.Ready());
    // Full sustain with no attack holds the three voices at their loudest, the worst case for
    // their sum.
    host.Apply({{kLevel, 1.0f}, {kAttack, 0.0f}, {kSustain, 1.0f}});
    for (int16_t pitch : {60, 64, 67})
        host.Note(true, pitch);
    // All three start at their crest in the same frame.
    const std::vector<float> peaks = host.Blocks(40);
    // The lower bound keeps the test from passing on near silence.
    EXPECT_GT(peaks.front(), 0.5f);
    EXPECT_LE(*std::max_element(peaks.begin(), peaks.end()), 1.0f);
}

TEST(StandIn, LoadsAndUnloadsCleanlyOverAndOver)
{
    const std::string code = std::string(ORVANE_STANDIN_BUNDLE) + "/Contents/x86_64-linux/Mirexa.so";
    for (int round = 0; round < 20; ++round)
    {
        {
            // Destroyed at the closing brace with its note still held, so unloading is also tried
            // while a voice sounds.
            CStandInHost host;
            ASSERT_TRUE(host.Ready());
            host.Note(true);
            EXPECT_GT(host.Block(), 0.0f);
        }
        EXPECT_EQ(dlopen(code.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr) << "round " << round;
    }
}
