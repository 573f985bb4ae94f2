/*
 * Holds one constant table per legacy type, turning a characteristic into a subtype name.
 * MakeConstMap builds them during compilation, so a repeated key or a table of more than 32
 * entries stops the build. Keys match exactly, including case, and find returns end() for a
 * characteristic the table lacks.
 */
#pragma once

#include "stlutils/ConstMap.h"

// Subtype of an older preset derived from its first characteristic found in
// the table of its legacy type.
namespace Orvane::JuceOrvaneLib::DeprecatedPresets
{
inline constexpr auto kBassCharacsConversionTable = stlutils::MakeConstMap({
    {"Aggressive", "Hard Bass"},
    {"Dark", "Sub Bass"},
    {"Digital", "Digital Bass"},
    {"Hard", "Hard Bass"},
    {"Quiet", "Sub Bass"},
    {"Short", "Plucked Bass"},
});

inline constexpr auto kLeadCharacsConversionTable = stlutils::MakeConstMap({
    {"Aggressive", "Hard Lead"},
    {"Ambient", "Soft Lead"},
    {"Dark", "Soft Lead"},
    {"Ensemble", "Poly Lead"},
    {"Funky", "Solo Lead"},
    {"Hard", "Hard Lead"},
    {"Quiet", "Soft Lead"},
    {"Short", "Plucked Lead"},
    {"Simple", "Solo Lead"},
    {"Soft", "Soft Lead"},
});

// The 14 entries get 64 hash buckets, the next power of two from 14 * 4 = 56.
inline constexpr auto kPadCharacsConversionTable = stlutils::MakeConstMap({
    {"Acid", "Bright Pad"},
    {"Aggressive", "Bright Pad"},
    {"Ambient", "Ambient Pad"},
    {"Bizarre", "Evolving Pad"},
    {"Bright", "Bright Pad"},
    {"Complex", "Evolving Pad"},
    {"Dark", "Ambient Pad"},
    {"Digital", "Bright Pad"},
    {"Hard", "Bright Pad"},
    {"Long", "Ambient Pad"},
    {"Quiet", "Ambient Pad"},
    {"Simple", "Ambient Pad"},
    {"Soft", "Ambient Pad"},
    {"Soundtrack", "Evolving Pad"},
});

// "Noise" and "Soundtrack" map to themselves so that a lookup finds them; the pad table turns
// "Soundtrack" into "Evolving Pad" instead, so the table must be chosen by type first.
inline constexpr auto kSFXCharacsConversionTable = stlutils::MakeConstMap({
    {"Ambient", "Ambient SFX"},
    {"Noise", "Noise"},
    {"Soundtrack", "Soundtrack"},
});

inline constexpr auto kStringsCharacsConversionTable = stlutils::MakeConstMap({
    {"Ensemble", "String Ensemble"},
    {"Long", "Bowed Strings"},
    {"Short", "Plucked Strings"},
});
} // namespace Orvane::JuceOrvaneLib::DeprecatedPresets
