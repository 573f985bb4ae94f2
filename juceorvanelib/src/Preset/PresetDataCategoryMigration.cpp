// Upgrade of the type, subtype and characteristics of one header to the current tag vocabulary.

#include "DeprecatedPresets.h"
#include "InstrumentIds.h"
#include "PresetData.h"
#include "PresetTags.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::JuceOrvaneLib
{
namespace
{
// Exact, case-sensitive match of a whole word.
bool Contains(const std::vector<std::string>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Changes A to Z and leaves other bytes alone, so the result does not depend on the locale and
// multi-byte characters stay intact.
std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The first characteristic that the table knows decides the subtype.
template <std::size_t N> void SubtypeFromCharacteristics(const stlutils::ConstMap<N>& table, PresetDataId& id)
{
    // The order of the preset's own words decides, not the order of the table. If the table knows
    // none of them, the subtype stays as it was.
    for (const auto& word : id.mCharacteristics)
    {
        const auto entry = table.find(word);
        if (entry != table.end())
        {
            id.mSubtype = entry->second;
            return;
        }
    }
}

void Set(PresetDataId& id, const char* type, const char* subtype)
{
    id.mType = type;
    id.mSubtype = subtype;
}

// Products whose presets all share one type; false for any other product.
bool DeriveFromInstrument(PresetDataId& id)
{
    // Returning true makes the caller skip the rules for the legacy type and for effects.
    switch (id.mInstrumentId)
    {
    case kQuimble2:
    case kZabrel1:
        Set(id, "Electric Piano", "Classic EP");
        return true;
    case kHoldramonic:
    case kKelmora:
        Set(id, "Organ", "Combo Organ");
        return true;
    case kYolvet1:
    case kYolvet2:
        Set(id, "Organ", "Tonewheel Organ");
        return true;
    case kDabrin:
        Set(id, "Electric Piano", "Clavinet");
        return true;
    case kOskane1:
    case kOskane2:
    {
        // The type is settled even when no variation can be found. With index -1, no map entry or
        // another label, the subtype stays empty and true is still returned.
        id.mType = "Piano";
        const auto variation = sInstrumentVariationMap.find(id.mInstrumentId);
        // Index 0 takes the first label. An index past the list makes at() throw
        // std::out_of_range, which nothing in this conversion catches.
        if (variation != sInstrumentVariationMap.end() && id.mVariationIdx != -1)
        {
            // A negative index other than -1 is out of range as well.
            const std::string& label =
                variation->second.labels.at(static_cast<std::size_t>(id.mVariationIdx));
            if (label == "Piano Upright")
                id.mSubtype = "Acoustic Upright";
            else if (label == "Piano Grand")
                id.mSubtype = "Acoustic Grand";
        }
        return true;
    }
    default:
        return false;
    }
}

// Mostly fills in the subtype, since ConvertAllDeprecatedStuff has already copied the legacy word
// into an empty mType. "Brass" and "SFX" also replace the type. A legacy word without a branch
// here changes nothing.
void DeriveFromLegacyType(PresetDataId& id)
{
    using namespace DeprecatedPresets;
    const std::string& legacy = id.mLegacyType;
    if (legacy == "Bass")
        SubtypeFromCharacteristics(kBassCharacsConversionTable, id);
    else if (legacy == "Brass")
        Set(id, "Brass & Winds", "Synth Brass");
    else if (legacy == "Keys")
        id.mSubtype = Contains(id.mCharacteristics, "Funky") ? "Plucked Keys" : "Classic Synth Keys";
    else if (legacy == "Lead")
        SubtypeFromCharacteristics(kLeadCharacsConversionTable, id);
    else if (legacy == "Pad")
        SubtypeFromCharacteristics(kPadCharacsConversionTable, id);
    else if (legacy == "Organ")
        id.mSubtype = "Synth Organ";
    else if (legacy == "Sequence")
    {
        // The name is tested before the words: "Dark ARP 2" is lowered to "dark arp 2" and becomes
        // "Arpeggio" even if "Noise" is among its characteristics.
        if (AsciiLower(id.mName).find("arp") != std::string::npos)
            id.mSubtype = "Arpeggio";
        else if (Contains(id.mCharacteristics, "Noise"))
            id.mSubtype = "Noise Sequence";
    }
    else if (legacy == "SFX")
    {
        id.mType = "Sound Effects";
        SubtypeFromCharacteristics(kSFXCharacsConversionTable, id);
    }
    else if (legacy == "Strings")
        SubtypeFromCharacteristics(kStringsCharacsConversionTable, id);
}

// Goes by the product alone. An effect without a case keeps the type and subtype it came with.
void DeriveFromEffect(PresetDataId& id)
{
    switch (id.mInstrumentId)
    {
    case kFilterTaskel:
    case kFilterDorlet:
    case kFilterJaswel:
        Set(id, "Filter", "Sequenced Filter");
        break;
    case kPreKovrim:
    case kPreNolvar:
    case kPreGessik:
        Set(id, "EQ", "Classic EQ");
        break;
    case kCompBraxel:
    case kCompMoltra:
    case kCompSivren:
        Set(id, "Dynamics", "Compressor");
        break;
    case kRevFaldren:
        Set(id, "Reverb", "Room");
        break;
    case kDelayGrelbin:
        Set(id, "Delay", "Tape Delay");
        break;
    case kDelayVentril:
        Set(id, "Delay", "Digital Delay");
        break;
    case kDelayHuskol:
        Set(id, "Delay", "Analog Delay");
        break;
    case kRevPelkor:
        Set(id, "Reverb", "Spring");
        break;
    case kRevTormik:
        Set(id, "Reverb", "Plate");
        break;
    case kChorusPalvera:
    case kChorusOstrik:
        Set(id, "Modulation", "Chorus");
        break;
    case kFlangerTrisko:
        Set(id, "Modulation", "Flanger");
        break;
    case kPhaserLavrin:
        Set(id, "Modulation", "Phaser");
        break;
    default:
        break;
    }
}

void DeriveTypeAndSubtype(PresetDataId& id, bool effect)
{
    // The product rule comes first. After it, a non-effect needs at least one characteristic for
    // its legacy word to be used, even for words such as "Organ" whose rule reads none.
    if (!DeriveFromInstrument(id))
    {
        if (!id.mCharacteristics.empty() && !effect)
            DeriveFromLegacyType(id);
        else if (effect)
            DeriveFromEffect(id);
    }

    // An unknown type word is kept as the subtype; a type equal to the legacy word stays.
    const TagCatalogue& types = effect ? GetTypesFX() : GetTypesGenerators();
    // For example, type "Wobble" with legacy type "Lead", known to neither table, ends as type
    // "Custom" and subtype "Wobble", replacing a subtype derived above. A type name assigned by
    // the rules above must therefore be in the catalogue or in sTypesDeprecatedMap, or it is moved
    // in the same way.
    if (id.mType != id.mLegacyType && !types.contains(id.mType) && !sTypesDeprecatedMap.contains(id.mType))
    {
        id.mSubtype = id.mType;
        id.mType = id.mFallbackType;
    }
}

// Products on which old brass and wind presets keep the renamed subtype itself.
bool KeepsRenamedWindSubtype(InstrumentId instrument)
{
    switch (instrument)
    {
    case kMirexa:
    case kPendrox:
    case kCrastel:
    case kSterrik:
    case kSfzEngine:
    case kUlverin:
    case kOndrelStrings:
    case kOndrelVoices:
    case kOndrelGrandPiano:
    case kOndrelBrass:
        return true;
    default:
        // Ids from 86 up qualify by their number, so a product added later does too. The cases
        // above are the lower ids that also qualify.
        return instrument > kRevSeldra;
    }
}

// Looks up the type first and the old subtype within it. The outer keys are matched against the
// type after its own renaming, so this must run after that step.
void RenameFactorySubtype(PresetDataId& id)
{
    const auto type = sSubTypesDeprecatedMap.find(id.mType);
    if (type == sSubTypesDeprecatedMap.end())
        return;
    const auto renamed = type->second.find(id.mSubtype);
    if (renamed == type->second.end())
        return;
    const std::string& replacement = renamed->second;
    // On other products the new name is reduced to one of two: a replacement containing "Brass"
    // gives "Brass Synth", anything else "Winds Synth".
    if (id.mType == "Brass & Winds" && !KeepsRenamedWindSubtype(id.mInstrumentId))
        id.mSubtype = replacement.find("Brass") != std::string::npos ? "Brass Synth" : "Winds Synth";
    else
        id.mSubtype = replacement;
}

// Leaves the list sorted and without duplicates or dropped words.
void RenameFactoryCharacteristics(PresetDataId& id)
{
    // The set merges words that were renamed to the same new word. A word missing from the table
    // is kept, and one mapped to an empty string is left out.
    std::set<std::string> renamed;
    for (const auto& word : id.mCharacteristics)
    {
        const auto entry = sCharacsDeprecatedMap.find(word);
        if (entry == sCharacsDeprecatedMap.end())
            renamed.insert(word);
        else if (!entry->second.empty())
            renamed.insert(entry->second);
    }
    id.mCharacteristics.assign(renamed.begin(), renamed.end());
}

void FileCharacteristicsByGroup(PresetDataId& id, bool effect)
{
    // Groups read from the metadata stand as they are. This also keeps a second run from filing
    // the same words twice.
    if (!id.mCharacteristicsByType.empty())
        return;
    const TagCatalogue& groups = effect ? GetCharacteristicsFX() : GetCharacteristicsGenerators();
    for (const auto& word : id.mCharacteristics)
    {
        // The first group in catalogue order that lists the word takes it, so a word is filed
        // under one group.
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&word](const auto& entry) { return Contains(entry.second, word); });
        // Words unknown to the catalogue are gathered under the group name "Characteristics",
        // which TidyFactoryCharacteristicsGroup looks for afterwards.
        id.mCharacteristicsByType[group == groups.end() ? "Characteristics" : group->first].push_back(word);
    }
}

void TidyFactoryCharacteristicsGroup(PresetDataId& id)
{
    const auto group = id.mCharacteristicsByType.find("Characteristics");
    if (group == id.mCharacteristicsByType.end())
        return;
    auto& words = group->second;
    // The group stays in the map even if this was its last word.
    if (const auto vintage = std::find(words.begin(), words.end(), "Vintage Factory"); vintage != words.end())
        words.erase(vintage);
    // Searched anew after the erase, since erasing from a vector invalidates iterators from that
    // point on.
    if (const auto release = std::find(words.begin(), words.end(), "Long Release"); release != words.end())
        *release = "Long";
}
} // namespace

// Brings one header up to date in place. The order matters: an empty type is filled first, a
// missing subtype is derived from it, the type is renamed, factory words are renamed under the new
// type, and the resulting words are filed into groups last.
void PresetData::ConvertAllDeprecatedStuff(PresetDataId& id)
{
    if (id.mType.empty())
        id.mType = id.mLegacyType;
    const bool effect = IsEffect(id.mInstrumentId);

    // A header that already has a subtype, or is named "Default", skips the derivation but still
    // goes through the renaming and filing below.
    if (id.mSubtype.empty() && id.mName != "Default")
        DeriveTypeAndSubtype(id, effect);

    // Runs after the derivation, so a derived type that is itself an old name is also replaced.
    if (const auto type = sTypesDeprecatedMap.find(id.mType); type != sTypesDeprecatedMap.end())
        id.mType = type->second;

    // User presets keep their own subtype and words; the renaming applies to factory content.
    if (id.mIsFactory)
    {
        RenameFactorySubtype(id);
        RenameFactoryCharacteristics(id);
        // Tests the names left by the two renames above: "Ambient Pad" becomes "Atmosphere" if
        // "Soundtrack" is among the words, otherwise "Classic Synth Pad".
        if (id.mSubtype == "Ambient Pad")
        {
            id.mSubtype = "Classic Synth Pad";
            if (Contains(id.mCharacteristics, "Soundtrack"))
                id.mSubtype = "Atmosphere";
        }
    }

    FileCharacteristicsByGroup(id, effect);

    if (id.mIsFactory && !effect)
        TidyFactoryCharacteristicsGroup(id);
}
} // namespace Orvane::JuceOrvaneLib
