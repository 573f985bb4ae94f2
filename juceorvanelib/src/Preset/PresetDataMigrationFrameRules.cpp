/*
 * Applies the first group of parameter rules in a pass: value rescaling for two instruments, then
 * renaming and removal of macro entries in host presets. The rescaling rules are chosen by the id
 * being processed, the macro rules by the main id. The two macro rules touch different keys, so
 * neither undoes the other.
 */
#include "PresetDataMigrationRules.h"

#include "InstrumentIds.h"
#include "logger/CLog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane::JuceOrvaneLib::Migration
{
namespace
{
constexpr float kOneThirtyFirst = 0.032258064f;

// Algorithm selector: 32 steps became 31.
void RescaleAlgorithmSelector(const RuleContext& context)
{
    if (context.processed.mInstrumentId != kHalvex)
        return;
    FloatParameters& parameters = context.preset.mParameters;
    const std::string name = context.prefix + "Algorithm";
    const float value = StrictAccess(parameters, name);

    // A value on the old grid is a whole number here: 0.5 gives 16 and is stored as 16/31, about
    // 0.516. A converted value such as 16/31 gives about 16.5, so a further run does not shift it
    // again.
    const float on32Steps = value * 32.0f;
    if (on32Steps == std::trunc(on32Steps))
        StrictAccess(parameters, name) = std::trunc(on32Steps) * kOneThirtyFirst;
    // Tests the value as first read, not the one just written. This matters for 1.0, which is
    // whole on both grids: the first step stores 32/31, and this one brings it back to about 1.0.
    const float on31Steps = value * 31.0f;
    if (on31Steps == std::trunc(on31Steps))
        StrictAccess(parameters, name) = std::trunc(on31Steps) * kOneThirtyFirst;
}

void RescaleInputGainAndVibrato(const RuleContext& context)
{
    if (context.processed.mInstrumentId != kBelmuth)
        return;
    FloatParameters& parameters = context.preset.mParameters;
    const std::string& version = context.main.mVersion;

    if (LessOrEqualThanVersion(version, "0.90.1.B"))
    {
        for (const char* name : {"FX1_Compressor_InputGain", "FX2_Compressor_InputGain", "FX3_Compressor_InputGain"})
        {
            float& gain = parameters[name];
            // Stretches the middle half of the range over the whole: 0.25 becomes 0, 0.5 stays 0.5
            // and 0.75 becomes 1. A missing gain is created as 0 and stays 0.
            gain = std::fmin(std::fmax(2.0f * gain - 0.5f, 0.0f), 1.0f);
        }
    }
    if (LessOrEqualThanVersion(version, "0.90.5.B"))
    {
        float& depth = parameters["Vibrato_Depth"];
        const float v = depth;
        // An S-shaped curve in two exponential halves that meet at v = 0.5, where y is 0.5.
        const float y = v > 0.5f ? 1.0155689f - 0.51556885f * std::exp(3.5f - 7.0f * v)
                                 : 0.51556885f * std::exp(7.0f * v - 3.5f) - 0.015568852f;
        // Solves y = (exp(6.5 * depth) - 1) / 664.14 for the new depth. The ends stay at about 0
        // and 1, while 0.5 becomes about 0.894.
        depth = std::log(1.0f + 664.14166f * y) * 0.15384616f;
    }
}

void HideOldHostMacros(const RuleContext& context)
{
    const InstrumentId mainId = context.main.mInstrumentId;
    if ((mainId != kTonebay5 && mainId != kTonebay4) || !LessThanVersion(context.main.mVersion, "4.90.0"))
        return;
    FloatParameters& parameters = context.preset.mParameters;
    StringParameters& strings = context.preset.mStringParameters;
    for (int i = 1; i <= 4; ++i)
    {
        const std::string macro = "Macro" + std::to_string(i);
        if (const auto found = parameters.find(macro); found != parameters.end())
        {
            // The value is copied out before the erase, which invalidates `found`. An existing
            // "__" entry is overwritten, and later passes find no plain key left to move.
            const float value = found->second;
            parameters.erase(found);
            parameters["__" + macro] = value;
        }
        if (const auto found = strings.find(macro + "_Name"); found != strings.end())
        {
            std::string text = std::move(found->second);
            strings.erase(found);
            strings["__" + macro + "_Name"] = std::move(text);
        }
    }
}

// Applies only while at least one of the two instrument fields is empty; with both filled, the
// assignments stay. Erasing a slot that is not there does nothing.
void RemoveSingleHostMacroAssignments(const RuleContext& context)
{
    const PresetDataId& main = context.main;
    if (context.part != 0 || main.mInstrumentId != kTonebay5 || main.mKind != 1 ||
        (main.mInstrumentPart1 != kNoInstrument && main.mInstrumentPart2 != kNoInstrument))
        return;
    CSingleton<CLog>::getInstance()->buildLog("common", kLogNotice, "Remove macros on slot 0 on tonebay single preset");
    StringParameters& strings = context.preset.mStringParameters;
    for (int i = 1; i <= 4; ++i)
        for (unsigned int j = 1; j <= kMacroSlotCount; ++j)
            strings.erase("Macro" + std::to_string(i) + "_Mapped" + std::to_string(j));
}
} // namespace

void ApplyFrameRules(const RuleContext& context)
{
    RescaleAlgorithmSelector(context);
    RescaleInputGainAndVibrato(context);
    HideOldHostMacros(context);
    RemoveSingleHostMacroAssignments(context);
}
} // namespace Orvane::JuceOrvaneLib::Migration
