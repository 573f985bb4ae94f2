/*
 * Produces one sine note frame by frame. Start resets the phase and the counters, Render adds
 * enveloped samples and advances them, and Release only marks the note, leaving the next rendered
 * frame to fix the level from which it falls. A voice switches itself off once its release has run
 * out or it has decayed to a zero sustain.
 */
#include "StandInVoice.h"

#include <cmath>
#include <numbers>

namespace Orvane::StandIn
{
void CStandInVoice::Start(int16_t pitch, float velocity, double sampleRate)
{
    mActive = true;
    mReleased = false;
    mPitch = pitch;
    mVelocity = velocity;
    // Starting at the crest makes the note's very first frame sound.
    mPhase = std::numbers::pi / 2.0;
    // Each 12 pitches double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    const double frequency = 440.0 * std::exp2((pitch - 69) / 12.0);
    mPhaseStep = 2.0 * std::numbers::pi * frequency / (sampleRate > 0.0 ? sampleRate : 44100.0);
    mAge = 0;
    mReleaseAge = 0;
    mReleaseStart = 0.0f;
}

void CStandInVoice::Release()
{
    if (!mActive || mReleased)
        return;
    mReleased = true;
    mReleaseAge = 0;
    // The release starts from wherever the envelope stands now.
    mReleaseStart = -1.0f;
}

float CStandInVoice::EnvelopeAt(const SVoiceShape& shape)
{
    float held;
    // A stage of zero frames never matches its branch, so no division by zero occurs. With an
    // attack of 240, a decay of 9600 and a sustain of 0.6, t = 120 gives 0.5 and t = 5040 gives
    // 0.8.
    const int64_t t = mAge - shape.mDelayFrames;
    if (t < 0)
        held = 0.0f;
    else if (t < shape.mAttackFrames)
        held = static_cast<float>(t) / static_cast<float>(shape.mAttackFrames);
    else if (t - shape.mAttackFrames < shape.mDecayFrames)
        held = 1.0f - (1.0f - shape.mSustain) * static_cast<float>(t - shape.mAttackFrames) /
                          static_cast<float>(shape.mDecayFrames);
    else
        held = shape.mSustain;

    if (!mReleased)
        return held;
    // Release has no shape to compute the level with, so it leaves -1, which no envelope level can
    // be, and the first frame afterwards stores the real one.
    if (mReleaseStart < 0.0f)
        mReleaseStart = held;
    if (shape.mReleaseFrames < 0)
        return mReleaseStart;
    if (mReleaseAge >= shape.mReleaseFrames)
        return 0.0f;
    return mReleaseStart * (1.0f - static_cast<float>(mReleaseAge) / static_cast<float>(shape.mReleaseFrames));
}

void CStandInVoice::Render(const SVoiceShape& shape, float* out, int32_t frames)
{
    for (int32_t i = 0; i < frames && mActive; ++i)
    {
        const float envelope = EnvelopeAt(shape);
        out[i] += shape.mLevel * mVelocity * envelope * static_cast<float>(std::sin(mPhase));
        mPhase += mPhaseStep;
        // Wrapping keeps the phase small, so a long note loses no precision.
        if (mPhase > 2.0 * std::numbers::pi)
            mPhase -= 2.0 * std::numbers::pi;
        ++mAge;
        if (mReleased)
        {
            ++mReleaseAge;
            // The comparison is strict so that the final zero frame is rendered: a release of 2
            // frames plays at full, half and zero of its starting level, then ends.
            if (shape.mReleaseFrames >= 0 && mReleaseAge > shape.mReleaseFrames)
                mActive = false;
        }
        // A held note that decayed to silence with no sustain is over.
        if (!mReleased && shape.mSustain <= 0.0f && mAge - shape.mDelayFrames >= shape.mAttackFrames + shape.mDecayFrames)
            mActive = false;
    }
}
}
