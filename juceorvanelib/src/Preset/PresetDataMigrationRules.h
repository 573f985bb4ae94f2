#pragma once

// Shared by the parameter-migration sources only; not part of the preset library's interface.

#include "PresetData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::JuceOrvaneLib
{
// Version texts as three numbers read with the C text-to-int conversion; the rest is ignored.
bool LessThanVersion(std::string_view a, std::string_view b);
bool LessOrEqualThanVersion(std::string_view a, std::string_view b);
} // namespace Orvane::JuceOrvaneLib

namespace Orvane::JuceOrvaneLib::Migration
{
using FloatParameters = decltype(PresetData::mParameters);
using StringParameters = decltype(PresetData::mStringParameters);

// What the rules of one ConvertDeprecatedParamValues call see.
struct RuleContext
{
    PresetData& preset;
    const PresetDataId& main;
    const PresetDataId& processed;
    const std::string processedVersion;
    // "" for the preset itself, "_SlotN_" for part N.
    const std::string prefix;
    const unsigned int part;
};

// Read-or-create is operator[] and lookup is find(); this is the third way, which never inserts.
float& StrictAccess(FloatParameters& parameters, const std::string& key);

// At or below the bound by Orvane::Version; both texts are parsed on every call.
bool AtOrBelow(std::string_view version, std::string_view bound);

void ApplyFrameRules(const RuleContext& context);       // rules 1 to 4
void ApplyInstrumentRules(const RuleContext& context);  // rules 5 to 19
void ApplyMacroSlotRules(const RuleContext& context);   // rules 20 to 22
void ApplyHostDryWetRule(const RuleContext& context);   // rule 23

// Macro-slot values are the 4 bytes of a 32-bit number, least significant first.
inline constexpr std::uint32_t kUnassignedSlot = 0xFFFFFFFFu;
inline constexpr std::uint32_t kSlotIndexFlag = 0x80000000u;
inline constexpr unsigned int kMacroSlotCount = 36;

// Empty for a value shorter than 4 bytes; bytes beyond the fourth are ignored.
std::optional<std::uint32_t> ReadSlotValue(std::string_view bytes);
std::string SlotValueBytes(std::uint32_t value);

void RebaseMacroSlots(const RuleContext& context, std::string_view macro, std::vector<std::uint32_t> list,
                      std::uint32_t base);
void RemapMacroSlots(const RuleContext& context, std::string_view macro, const std::vector<std::uint32_t>& thresholds,
                     const std::vector<std::uint32_t>& increments);
} // namespace Orvane::JuceOrvaneLib::Migration
