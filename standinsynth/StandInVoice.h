#pragma once

#include <cstdint>

namespace Orvane::StandIn
{
// Envelope and level of every voice, in frames at the processing rate.
struct SVoiceShape
{
    float mLevel = 0.0f;
    int64_t mDelayFrames = 0;
    int64_t mAttackFrames = 0;
    int64_t mDecayFrames = 0;
    float mSustain = 0.0f;
    // Negative: endless release.
    int64_t mReleaseFrames = 0;
};

// One sine note with a delay-attack-decay-sustain-release envelope.
class CStandInVoice
{
public:
    void Start(int16_t pitch, float velocity, double sampleRate);
    void Release();
    bool IsActive() const { return mActive; }
    bool IsHeld() const { return mActive && !mReleased; }
    int16_t Pitch() const { return mPitch; }
    int64_t Age() const { return mAge; }

    // Adds `frames` frames of this voice to out; the voice ends when its release has.
    void Render(const SVoiceShape& shape, float* out, int32_t frames);

private:
    float EnvelopeAt(const SVoiceShape& shape);

    bool mActive = false;
    bool mReleased = false;
    int16_t mPitch = 0;
    float mVelocity = 0.0f;
    double mPhase = 0.0;
    double mPhaseStep = 0.0;
    int64_t mAge = 0;
    int64_t mReleaseAge = 0;
    float mReleaseStart = 0.0f;
};
}
