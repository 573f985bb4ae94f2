/*
 * Runs the migration of one preset: ids are converted, some part lists are dropped, and the
 * parameter rules run once for the main id and once for each part that remains. Each parameter
 * pass hands the rule groups a context that refers to the preset, so they edit its maps in place
 * and a later group sees what an earlier one wrote. The version comparisons the rules depend on
 * are here too, one pair on three plain numbers and one through Orvane::Version.
 */
#include "PresetData.h"
#include "PresetDataMigrationRules.h"

#include "InstrumentIds.h"
#include "stlutils/utils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace Orvane::JuceOrvaneLib
{
namespace
{
// The C text-to-int conversion: blanks, a sign, digits up to the first other character; 0 when
// there are none. Saturates where the C conversion's result is undefined.
std::int32_t ReadLeadingInt(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    // One above the largest 32-bit value, so the negated result can reach -2147483648 while the
    // positive path takes one off again. Capping at each digit also keeps a long run of digits
    // from overflowing the 64-bit sum.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])); ++position)
        value = std::min(value * 10 + (text[position] - '0'), kLimit);
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

// Missing pieces count as 0 and whatever follows the third number is dropped: "0.90.1.B" gives {0,
// 90, 1}, and "5.4" equals "5.4.0". Numbers are compared, not text, so 4.9.0 sorts below 4.90.0.
std::tuple<std::int32_t, std::int32_t, std::int32_t> VersionTriple(std::string_view text)
{
    std::int32_t minor = 0;
    std::int32_t patch = 0;
    const std::size_t firstDot = text.find('.');
    if (firstDot != std::string_view::npos)
    {
        const std::string_view afterFirst = text.substr(firstDot + 1);
        minor = ReadLeadingInt(afterFirst);
        const std::size_t secondDot = afterFirst.find('.');
        if (secondDot != std::string_view::npos)
            patch = ReadLeadingInt(afterFirst.substr(secondDot + 1));
    }
    return {ReadLeadingInt(text), minor, patch};
}

void PruneHostPartLists(PresetData& preset)
{
    const PresetDataId& main = preset.mId;
    // With mParts emptied here, the caller's loop over the parts has nothing left to do for such a
    // preset.
    if (main.mInstrumentId == kVarnix4 && main.mKind == 0)
    {
        preset.mPartLists.clear();
        preset.mParts.clear();
        return;
    }
    if (main.mInstrumentId == kTonebay5 && main.mKind == 1 && preset.mParts.size() >= 2 &&
        preset.mPartLists.size() >= 2)
    {
        for (std::size_t i = 0; i < 2; ++i)
            if (preset.mParts[i].mInstrumentId == kVarnix4)
                preset.mPartLists[i].clear();
    }
}
} // namespace

bool LessThanVersion(std::string_view a, std::string_view b)
{
    return VersionTriple(a) < VersionTriple(b);
}

bool LessOrEqualThanVersion(std::string_view a, std::string_view b)
{
    return VersionTriple(a) <= VersionTriple(b);
}

bool PresetData::ConvertAllDeprecatedStuff(PresetData& preset)
{
    ConvertAllDeprecatedStuff(preset.mId);
    ConvertDeprecatedParamValues(preset, 0);
    // Part ids must be converted before the pruning, which tests their instrument, and before the
    // per-part passes, which choose rules by it.
    for (PresetDataId& part : preset.mParts)
        ConvertAllDeprecatedStuff(part);
    PruneHostPartLists(preset);
    for (std::size_t part = 1; part <= preset.mParts.size(); ++part)
        ConvertDeprecatedParamValues(preset, static_cast<unsigned int>(part));
    return true;
}

// `part` is 0 for the main id, otherwise a 1-based position in mParts: with two parts, 0, 1 and 2
// are valid and 3 throws.
void PresetData::ConvertDeprecatedParamValues(PresetData& preset, unsigned int part)
{
    if (part > preset.mParts.size())
        throw std::out_of_range("vector");
    const PresetDataId& processed = part == 0 ? preset.mId : preset.mParts[part - 1];
    const Migration::RuleContext context{preset,
                                         preset.mId,
                                         processed,
                                         processed.mVersion,
                                         part == 0 ? std::string() : GetMultiPrefix(part, kTonebay5).first,
                                         part};
    // An empty part skips the whole pass, including the rules that look only at the main id.
    if (processed.mInstrumentId == kNoInstrument)
        return;

    Migration::ApplyFrameRules(context);
    Migration::ApplyInstrumentRules(context);
    Migration::ApplyMacroSlotRules(context);
    Migration::ApplyHostDryWetRule(context);
}

namespace Migration
{
// Throws on a missing key where operator[] would insert a 0 and hide the gap.
float& StrictAccess(FloatParameters& parameters, const std::string& key)
{
    const auto found = parameters.find(key);
    if (found == parameters.end())
        throw std::out_of_range("map::at:  key not found");
    return found->second;
}

bool AtOrBelow(std::string_view version, std::string_view bound)
{
    return Orvane::Version(version) <= Orvane::Version(bound);
}
} // namespace Migration
} // namespace Orvane::JuceOrvaneLib
