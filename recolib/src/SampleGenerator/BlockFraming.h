#pragma once

#include <cstdint>

namespace Orvane::RecoLib
{
// Decides, block by block, where the rendered sound starts and where its release
// has died away. The caller renders block b, then calls Advance(b, ...) and does
// what the returned actions say; the levels are asked for only when needed.
class CBlockFraming
{
public:
    static constexpr int32_t kBlockFrames = 1024;
    static constexpr int32_t kLastBlock = 1157;
    static constexpr int32_t kRetriggerPeriod = 43;
    static constexpr int32_t kPauses = 12;
    static constexpr int32_t kHoldBlocks = 86;
    static constexpr int32_t kReleaseMeasurements = 861;
    static constexpr float kOnsetThresholdDb = -80.0f;
    static constexpr float kReleaseThresholdDb = -70.0f;
    static constexpr int64_t kShortestSample = 100;

    struct Actions
    {
        bool pause = false;     // wait 250 ms before re-triggering
        bool retrigger = false; // send the note-offs, then the note-ons again
        bool noteOff = false;   // send the note-offs
        bool stop = false;      // the sample is framed; render no further block
    };

    // onsetLevel() measures the window starting at the block just rendered,
    // releaseLevel() the window of the four blocks before it.
    template <typename OnsetLevel, typename ReleaseLevel>
    Actions Advance(int32_t block, OnsetLevel&& onsetLevel, ReleaseLevel&& releaseLevel);

    bool Found() const { return mFound; }
    int32_t OnsetBlock() const { return mOnsetBlock; }
    // Frames of the sample, from the onset block up to the block that stopped the
    // loop; 0 until a stop.
    int64_t Length() const { return mLength; }
    bool HasSound() const { return mLength > kShortestSample; }

private:
    Actions Stop(int32_t block)
    {
        mLength = static_cast<int64_t>(kBlockFrames) * (block - mOnsetBlock);
        Actions actions;
        actions.stop = true;
        return actions;
    }

    bool mFound = false;
    bool mReleasing = false;
    int32_t mOnsetBlock = 0;
    int32_t mHoldCounter = 0;
    int32_t mReleaseCounter = 0;
    int32_t mPausesLeft = kPauses;
    int64_t mLength = 0;
};

template <typename OnsetLevel, typename ReleaseLevel>
CBlockFraming::Actions CBlockFraming::Advance(int32_t block, OnsetLevel&& onsetLevel, ReleaseLevel&& releaseLevel)
{
    Actions actions;
    if (!mFound)
    {
        if (onsetLevel() > kOnsetThresholdDb)
        {
            mOnsetBlock = block;
            mFound = true;
        }
        else if (block != 0 && block % kRetriggerPeriod == 0)
        {
            if (mPausesLeft >= 1)
            {
                actions.pause = true;
                --mPausesLeft;
            }
            actions.retrigger = true;
        }
        return actions;
    }

    if (!mReleasing)
    {
        if (mHoldCounter < kHoldBlocks)
        {
            ++mHoldCounter;
            return actions;
        }
        const float level = releaseLevel();
        if (level < kReleaseThresholdDb)
        {
            actions = Stop(block);
            actions.noteOff = true;
            return actions;
        }
        actions.noteOff = true;
        mReleasing = true;
        return actions;
    }

    if (mReleaseCounter >= kReleaseMeasurements)
        return Stop(block);
    const float level = releaseLevel();
    ++mReleaseCounter;
    if (level < kReleaseThresholdDb)
        return Stop(block);
    return actions;
}
}
