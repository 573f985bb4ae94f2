/*
 * Rewrites the parameter numbers that macro slots hold as four-byte strings, for presets saved
 * when an instrument numbered its parameters differently. Three steps run in each pass: user
 * mappings become relative to a range, known numbers move to a new base, and numbers behind
 * inserted parameters are shifted up. All three decode a string, compute the new number and encode
 * it again, leaving entries that are too short as they are.
 */
#include "PresetDataMigrationRules.h"

#include "InstrumentIds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::JuceOrvaneLib::Migration
{
namespace
{
std::string SlotKey(const RuleContext& context, std::string_view macro, unsigned int slot)
{
    std::string key = context.prefix;
    key += macro;
    key += "_Mapped";
    key += std::to_string(slot);
    return key;
}

// `max` is inclusive, and `versionBound` is the newest version that still gets the conversion.
struct SlotRange
{
    InstrumentId instrument;
    const char* versionBound;
    std::uint32_t base;
    std::uint32_t max;
};

// User presets of these instruments stored absolute parameter indices in "__Mapped__" entries.
void RelativizeUserMappings(const RuleContext& context)
{
    static constexpr SlotRange kRanges[] = {
        {kYolvet2, "2.1.1", 369, 386},
        {kGorvin3, "3.5.1", 1004, 1009},
        {kHoldramonic, "2.5.1", 108, 132},
        {kOmbrel, "1.5.1", 254, 256},
    };
    const PresetDataId& main = context.main;
    if (main.mIsFactory)
        return;
    for (const SlotRange& range : kRanges)
    {
        if (main.mInstrumentId != range.instrument)
            continue;
        if (!AtOrBelow(main.mVersion, range.versionBound))
            return;
        constexpr std::string_view kMappedPrefix = "__Mapped__";
        StringParameters& strings = context.preset.mStringParameters;
        // The map is sorted, so the matching keys lie together and the loop can stop at the first
        // other one. Only values change, which keeps the iterator valid.
        for (auto entry = strings.lower_bound(std::string(kMappedPrefix));
             entry != strings.end() && entry->first.starts_with(kMappedPrefix); ++entry)
        {
            const std::optional<std::uint32_t> value = ReadSlotValue(entry->second);
            // For kYolvet2, 372 becomes 3 with the flag set, while 368 and 387 lie outside the
            // range and are kept.
            if (value && range.base <= *value && *value <= range.max)
                entry->second = SlotValueBytes((*value - range.base) | kSlotIndexFlag);
        }
        return;
    }
}

// Gives 36 numbers: 10444, 10445, 10446, then 10453 and so on up to 10545. The first must stay the
// smallest, since the rebasing measures distances from it.
std::vector<std::uint32_t> EveryNinthTriple()
{
    std::vector<std::uint32_t> list;
    for (std::uint32_t t = 0; t < 12; ++t)
        for (std::uint32_t u = 0; u < 3; ++u)
            list.push_back(10444 + 9 * t + u);
    return list;
}

// Gives 24 numbers from 10448 to 10862.
std::vector<std::uint32_t> EveryEighteenth()
{
    std::vector<std::uint32_t> list;
    for (std::uint32_t k = 0; k < 24; ++k)
        list.push_back(10448 + 18 * k);
    return list;
}

// Goes by the id and version being processed, not the main ones, so a part inside a host is
// converted by its own version.
void RebaseRenumberedSlots(const RuleContext& context)
{
    const std::string& version = context.processedVersion;
    switch (context.processed.mInstrumentId)
    {
    case kHalvex:
        if (AtOrBelow(version, "1.8.0"))
            RebaseMacroSlots(context, "Macro1", {11390}, 0);
        break;
    case kZiventa:
        if (AtOrBelow(version, "1.4.0"))
            RebaseMacroSlots(context, "Macro4", {11030, 11031, 11032, 11033}, 20);
        break;
    case kNuvrel:
        if (AtOrBelow(version, "2.8.0"))
            RebaseMacroSlots(context, "Macro3", {10514}, 0);
        break;
    case kFandrel:
        if (AtOrBelow(version, "1.1.1"))
        {
            RebaseMacroSlots(context, "Macro1", {10566, 10567, 10579}, 0);
            RebaseMacroSlots(context, "Macro4", EveryNinthTriple(), 22);
        }
        break;
    case kCrastel:
        if (AtOrBelow(version, "1.4.0"))
            RebaseMacroSlots(context, "Macro3", EveryEighteenth(), 6);
        break;
    default: break;
    }
}

void RemapInsertedParameters(const RuleContext& context)
{
    const std::string& version = context.processedVersion;
    const InstrumentId id = context.processed.mInstrumentId;
    if (id == kYerbil && AtOrBelow(version, "0.90.0.B"))
    {
        for (const char* macro : {"Macro1", "Macro2", "Macro3", "Macro4"})
            RemapMacroSlots(context, macro, {92, 136, 269, 402}, {2, 1, 1, 1});
    }
    else if (id == kRastimo && AtOrBelow(version, "0.90.1.2234"))
    {
        for (const char* macro : {"Macro1", "Macro2", "Macro3", "Macro4"})
            RemapMacroSlots(context, macro, {91}, {5});
    }
}
} // namespace

// The lowest byte comes first: 2C 01 00 00 reads as 300. Bytes after the fourth are ignored.
std::optional<std::uint32_t> ReadSlotValue(std::string_view bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::string SlotValueBytes(std::uint32_t value)
{
    // Always four bytes, zeros included, so the result must be handled by length and not as a C
    // string.
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return bytes;
}

// Keeps the distances inside the list: with {11030, 11031, 11032, 11033} and base 20, a slot
// holding 11032 ends up as 22. The flag is part of the comparison, so a number stored without it
// does not match.
void RebaseMacroSlots(const RuleContext& context, std::string_view macro, std::vector<std::uint32_t> list,
                      std::uint32_t base)
{
    StringParameters& strings = context.preset.mStringParameters;
    for (unsigned int slot = 1; slot <= kMacroSlotCount; ++slot)
    {
        const auto entry = strings.find(SlotKey(context, macro, slot));
        if (entry == strings.end())
            continue;
        const std::optional<std::uint32_t> value = ReadSlotValue(entry->second);
        // The empty-list test also protects list.front() below.
        if (!value || *value == kUnassignedSlot || list.empty())
            continue;
        for (const std::uint32_t index : list)
        {
            if ((index | kSlotIndexFlag) != *value)
                continue;
            entry->second = SlotValueBytes((base + index - list.front()) | kSlotIndexFlag);
            break;
        }
    }
}

void RemapMacroSlots(const RuleContext& context, std::string_view macro, const std::vector<std::uint32_t>& thresholds,
                     const std::vector<std::uint32_t>& increments)
{
    if (thresholds.size() != increments.size())
        return;
    StringParameters& strings = context.preset.mStringParameters;
    for (unsigned int slot = 1; slot <= kMacroSlotCount; ++slot)
    {
        const auto entry = strings.find(SlotKey(context, macro, slot));
        if (entry == strings.end())
            continue;
        const std::optional<std::uint32_t> value = ReadSlotValue(entry->second);
        if (!value || thresholds.empty() || *value == kUnassignedSlot)
            continue;
        std::uint32_t raised = *value;
        // Each threshold is compared with the number as already raised, so the thresholds must
        // ascend and count the earlier insertions. With {92, 136, 269, 402} and {2, 1, 1, 1}, 134
        // becomes 136 and then 137, while 133 stops at 135.
        for (std::size_t i = 0; i < thresholds.size(); ++i)
            if (raised >= thresholds[i])
                raised += increments[i];
        // A shift that lands on the unassigned marker is not stored, as it would turn a used slot
        // into an empty one.
        if (raised != *value && raised != kUnassignedSlot)
            entry->second = SlotValueBytes(raised);
    }
}

// The second and third steps cover different instruments, so no slot is both rebased and shifted
// in the same pass.
void ApplyMacroSlotRules(const RuleContext& context)
{
    RelativizeUserMappings(context);
    RebaseRenumberedSlots(context);
    RemapInsertedParameters(context);
}
} // namespace Orvane::JuceOrvaneLib::Migration
