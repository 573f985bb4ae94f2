#pragma once

// Preset parameters the stand-in synthesizer reads from PresetData::mParameters when
// a preset is applied. A name a preset does not hold takes its default; every
// applied preset sets all of them again. Each note plays one sine voice at the
// note's pitch with the envelope
//     note-on -> delay (silent) -> attack (0 to 1) -> decay (1 to sustain)
//     -> sustain while held -> release (to 0) after note-off,
// all segments linear, the whole scaled by level and the note's velocity.
// Times are in seconds and are rounded to whole frames at the processing rate.
// A time longer than kMaxTime counts as kMaxTime, a negative one as 0 (for the
// release: endless), and one that is not a number takes its default.

namespace Orvane::StandIn
{
// Output gain of a voice, 0 .. 1 (values outside are clamped). 0 makes the preset silent.
// At 1 a voice peaks at a third of full scale, so three notes together stay within it.
inline constexpr const char* kLevel = "StandIn_Level";
// Silence between the note-on and the start of the attack, >= 0.
inline constexpr const char* kDelay = "StandIn_Delay";
// Rise from 0 to full level, >= 0; 0 sounds at full level from the note's first frame.
inline constexpr const char* kAttack = "StandIn_Attack";
// Fall from full level to the sustain level, >= 0.
inline constexpr const char* kDecay = "StandIn_Decay";
// Level held while the note is down, 0 .. 1 of full level. With 0 the note dies
// away by itself at the end of the decay.
inline constexpr const char* kSustain = "StandIn_Sustain";
// Fall from the current level to 0 after the note-off. A negative value is an
// endless release: the note keeps sounding at its level after the note-off.
inline constexpr const char* kRelease = "StandIn_Release";

inline constexpr float kDefaultLevel = 0.5f;
inline constexpr float kDefaultDelay = 0.0f;
inline constexpr float kDefaultAttack = 0.005f;
inline constexpr float kDefaultDecay = 0.2f;
inline constexpr float kDefaultSustain = 0.6f;
inline constexpr float kDefaultRelease = 0.3f;

// An hour: longer than any sample, and its frame count at any usual rate is far
// from overflowing.
inline constexpr float kMaxTime = 3600.0f;
}
