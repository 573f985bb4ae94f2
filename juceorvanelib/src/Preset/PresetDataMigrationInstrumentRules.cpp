/*
 * Adjusts the float parameters of factory presets with one rule per instrument, chosen by the id
 * being processed, and applies a separate dry/wet correction to host presets whether or not they
 * are factory ones. Most rules follow one pattern: look for a sign that the setting is already in
 * use, and write fixed values only when it is not. They share the preset's parameter map through a
 * small wrapper whose reads can create entries. The macro name writer at the end works on the
 * string map and serves one of the rules.
 */
#include "PresetDataMigrationRules.h"

#include "InstrumentIds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <optional>
#include <string>
#include <utility>

namespace Orvane::JuceOrvaneLib::Migration
{
namespace
{
std::string Key(const char* head, int number, const char* tail)
{
    return head + std::to_string(number) + tail;
}

// Every read and write below is read-or-create: a missing switch reads 0 and stays in the map.
class Parameters
{
public:
    explicit Parameters(PresetData& preset) : mMap(preset.mParameters) {}

    float Get(const std::string& key) { return mMap[key]; }
    // Exact float comparison, so the constants passed in must match the stored value to the last
    // bit; a nearby value counts as different.
    bool Is(const std::string& key, float value) { return mMap[key] == value; }
    void Set(const std::string& key, float value) { mMap[key] = value; }
    // Returns null for a missing key and does not create it. Rules that must tell "absent" from
    // "stored as 0" need this instead of Get or Is.
    const float* Find(const std::string& key) const
    {
        const auto found = mMap.find(key);
        return found == mMap.end() ? nullptr : &found->second;
    }
    float* Find(const std::string& key)
    {
        const auto found = mMap.find(key);
        return found == mMap.end() ? nullptr : &found->second;
    }

private:
    FloatParameters& mMap;
};

void AddModulationRoute(Parameters& p)
{
    constexpr float kInput = 0.53333336f;
    constexpr float kOutput = 0.31428573f;
    bool found = false;
    int slot = 0;
    // All eight slots are scanned before anything is written, because a matching route may sit
    // behind a slot that could be reused.
    for (int k = 1; k <= 8; ++k)
    {
        const std::string input = Key("MODULATION0", k, "_INPUT");
        if (p.Is(input, kInput) && p.Is(Key("MODULATION0", k, "_OUTPUT"), kOutput))
            found = true;
        // The last match wins: with 0.8 on the inputs of slots 3 and 6, slot 6 is the one
        // overwritten.
        if (p.Is(input, 0.8f))
            slot = k;
    }
    if (found)
        return;
    p.Set(Key("MODULATION0", slot, "_INPUT"), kInput);
    p.Set(Key("MODULATION0", slot, "_AMOUNT"), 0.5f);
    p.Set(Key("MODULATION0", slot, "_OUTPUT"), kOutput);
}

void EnableEqualizerShelves(Parameters& p)
{
    for (const char* shelf : {"Equalizer Low Shelf", "Equalizer High Shelf"})
    {
        const std::string active = std::string(shelf) + " Active";
        // A shelf that is already on keeps its stored gain; one that is off, or has no entry, is
        // switched on with the gain replaced by 0.5.
        if (p.Is(active, 0.0f))
        {
            p.Set(active, 1.0f);
            p.Set(std::string(shelf) + " Gain", 0.5f);
        }
    }
}

// When `onOff` reads 0, both dependent controls go to 0.
void ZeroWhenOff(Parameters& p, const char* onOff, const char* first, const char* second)
{
    if (p.Is(onOff, 0.0f))
    {
        p.Set(first, 0.0f);
        p.Set(second, 0.0f);
    }
}

void ResetPreampAndAddPanPedal(Parameters& p)
{
    constexpr float kStereoPan = 0.6f;
    // This reset does not depend on the keyboard model or on the pedals, so it has to come before
    // the early returns below.
    if (p.Is("Preamp Vibrato On", 0.0f))
    {
        p.Set("Preamp Vibrato Intensity", 0.0f);
        p.Set("Preamp Vibrato Speed", 0.5f);
    }
    const float model = p.Get("Keyboard Model");
    // An existing pan pedal in one of the four slots ends the rule, which prevents a second one
    // from being added.
    for (int k = 4; k >= 1; --k)
        if (p.Is(Key("Heddra_Pedal", k, "_ModuleType"), kStereoPan))
            return;
    if (model != 0.0f)
        return;
    // Fills the highest-numbered empty slot: with 1 and 2 occupied, the pedal goes into 4 and 3
    // stays empty. When all four are occupied nothing is added.
    for (int k = 4; k >= 1; --k)
    {
        if (!p.Is(Key("Heddra_Pedal", k, "_ModuleType"), 0.0f))
            continue;
        p.Set(Key("Heddra_Pedal", k, "_ModuleType"), kStereoPan);
        p.Set(Key("Heddra_Pedal", k, "_StereoPan_LFO_MidiSync"), 1.0f);
        p.Set(Key("Heddra_Pedal", k, "_StereoPan_RateSync"), 0.625f);
        p.Set(Key("Heddra_Pedal", k, "_Wet"), 0.0f);
        return;
    }
}

// Connects at most one input, the first unused one in the order FM2, FM3, then FM1 or RM1. The
// last two exclude each other: RM1 is considered only when SELECT_FILTRE1 is 0 or 1, FM1 only for
// other values. If the candidates are all in use, the routing stays as it is.
void RouteFilterInputAndFixBands(Parameters& p)
{
    constexpr float kInput = 0.5974843f;
    if (p.Is("IN_FM2_FILTRE1", 0.0f))
    {
        p.Set("IN_FM2_FILTRE1", kInput);
        p.Set("AMOUNT_FM2_FILTRE1", 0.5f);
    }
    else if (p.Is("IN_FM3_FILTRE1", 0.0f))
    {
        p.Set("IN_FM3_FILTRE1", kInput);
        p.Set("AMOUNT_FM3_FILTRE1", 0.5f);
    }
    else if (p.Is("IN_FM1_FILTRE1", 0.0f) && !p.Is("SELECT_FILTRE1", 0.0f) && !p.Is("SELECT_FILTRE1", 1.0f))
    {
        p.Set("IN_FM1_FILTRE1", kInput);
        p.Set("AMOUNT_FM1_FILTRE1", 0.5f);
    }
    else if (p.Is("IN_RM1_FILTRE1", 0.0f) && (p.Is("SELECT_FILTRE1", 0.0f) || p.Is("SELECT_FILTRE1", 1.0f)))
    {
        p.Set("IN_RM1_FILTRE1", kInput);
        p.Set("AMOUNT_RES_FILTRE1", 0.5f);
    }

    // Independent of the routing above. With 0, 1, 0 in the first three and 1 in the fourth, the
    // fourth becomes 0.5; a single 0.5 among the first three prevents the change.
    if (!p.Is("TRANCHE2U_1", 0.5f) && !p.Is("TRANCHE2U_2", 0.5f) && !p.Is("TRANCHE2U_3", 0.5f) &&
        p.Is("TRANCHE2U_4", 1.0f))
        p.Set("TRANCHE2U_4", 0.5f);
}

void EnableVoiceOneVibrato(Parameters& p)
{
    // All four values must be 0. One non-zero value means vibrato is already set up in some way,
    // and the preset is left alone.
    if (p.Is("Vibrato_Amp", 0.0f) && p.Is("Voice1_Osc1_Vibrato", 0.0f) && p.Is("Voice1_Osc2_Vibrato", 0.0f) &&
        p.Is("Voice1_Filter_Vibrato", 0.0f))
    {
        p.Set("Voice1_Osc1_Vibrato", 1.0f);
        p.Set("Voice1_Osc2_Vibrato", 1.0f);
        p.Set("Voice1_Filter_Vibrato", 1.0f);
    }
}

void SetVoiceVibratoSpeed(Parameters& p)
{
    for (int n = 1; n <= 10; ++n)
    {
        const std::string speed = Key("Voice", n, "_Pendrox_Voice_VibratoSpeed");
        // Each voice is judged by itself, so one voice that uses vibrato does not keep the other
        // nine from getting the new speed.
        if (p.Is(Key("Voice", n, "_Pendrox_Voice_VibratoToFilter"), 0.0f) &&
            p.Is(Key("Voice", n, "_Pendrox_Voice_VibratoToLevel"), 0.0f) && p.Is(speed, 0.0f))
            p.Set(speed, 0.62f);
    }
}

void SetResonatorBank(Parameters& p)
{
    // Any mode other than 0 keeps its stored bank. For mode 0 all six values are replaced,
    // whatever they were, and only the first gain is left above 0.
    if (!p.Is("Resonator Mode", 0.0f))
        return;
    p.Set("Resonator Cutoff 1", 0.83f);
    p.Set("Resonator Cutoff 2", 0.83f);
    p.Set("Resonator Cutoff 3", 0.83f);
    p.Set("Resonator Gain 1", 1.0f);
    p.Set("Resonator Gain 2", 0.0f);
    p.Set("Resonator Gain 3", 0.0f);
}

void RaiseIndexEnvelopeSustain(Parameters& p)
{
    for (int k = 1; k <= 2; ++k)
    {
        const std::string sustain = Key("Index Envelope Sustain ", k, "");
        // Both conditions are needed: a sustain the preset has already raised is kept, and so is a
        // 0 whose partial modulation is in use.
        if (p.Is(Key("Partial Modulation ", k, ""), 0.0f) && p.Is(sustain, 0.0f))
            p.Set(sustain, 1.0f);
    }
}

void ProgramModulationEnvelopeFive(Parameters& p)
{
    // Read before the table below is written, because that table gives envelope 5 a destination
    // and the sum at the end would then never be 0.
    float destinations[5];
    for (int k = 1; k <= 5; ++k)
        destinations[k - 1] = p.Get(Key("ModEnvelope_", k, "_FunctionGenerator_Destination"));
    if (!p.Is("ModEnvelope_5_FunctionGenerator_Destination", 0.0f))
        return;

    // The four points draw one full cycle: from the middle at 0 up to 1 at a quarter, down to 0 at
    // three quarters and back to the middle at the end.
    static constexpr struct
    {
        const char* suffix;
        float value;
    } kEnvelope[] = {
        {"Destination", 0.35714287f}, {"Amount", 0.5f},  {"RateSynced", 0.4f}, {"RateUnSynced", 0.4f},
        {"Mode", 1.0f},               {"PointX1", 0.0f}, {"PointY1", 0.5f},    {"PointX2", 0.25f},
        {"PointY2", 1.0f},            {"PointX3", 0.75f}, {"PointY3", 0.0f},   {"PointX4", 1.0f},
        {"PointY4", 0.5f},            {"LastActivePointIndex", 0.2f},
    };
    for (const auto& entry : kEnvelope)
        p.Set(std::string("ModEnvelope_5_FunctionGenerator_") + entry.suffix, entry.value);

    // Uses the destinations as they were on entry. If envelope 2 had 0.5, the sum is 0.5 and the
    // switch keeps its value; it is turned on only when the sum is 0.
    const float sum = (((destinations[1] + destinations[0]) + destinations[2]) + destinations[3]) + destinations[4];
    if (sum == 0.0f)
        p.Set("Ombrel_ModEnvelopes_OnOff", 1.0f);
}

void AddModulationSlot(Parameters& p)
{
    constexpr float kDestination = 0.30769232f;
    // True while source value 1.0 is used neither by the three fixed selectors nor by one of the
    // eight slots.
    bool free = !(p.Is("VCF Modulation Source", 1.0f) || p.Is("VCO1 Modulation Source", 1.0f) ||
                  p.Is("VCO2 Modulation Source", 1.0f));
    for (int k = 1; free && k <= 8; ++k)
        free = !p.Is(Key("Modulation ", k, " Source"), 1.0f);

    // The destination counts as served if the VCF selector reads 0.5, or if a single slot holds
    // both source 0.875 and this destination; the two values in different slots do not count.
    bool taken = p.Is("VCF Modulation Source", 0.5f);
    for (int k = 1; !taken && k <= 8; ++k)
        taken = p.Is(Key("Modulation ", k, " Source"), 0.875f) && p.Is(Key("Modulation ", k, " Destination"), kDestination);

    if (!free || taken)
        return;
    // Takes the lowest slot whose source is 0 and leaves the preset unchanged if there is none.
    for (int k = 1; k <= 8; ++k)
    {
        if (!p.Is(Key("Modulation ", k, " Source"), 0.0f))
            continue;
        p.Set(Key("Modulation ", k, " Source"), 1.0f);
        p.Set(Key("Modulation ", k, " Amount"), 0.5f);
        p.Set(Key("Modulation ", k, " Destination"), kDestination);
        return;
    }
}

// Outputs are numbered from 0 here while the "Param" keys start at 1, so output 0 belongs to
// Param1. That is why the callers add 1 for the latter.
std::string GroupAmountKey(int source, int output)
{
    return "GroupModulations_Src" + std::to_string(source) + "_Out" + std::to_string(output) + "_Amount";
}

void LinkStepSequencer(Parameters& p)
{
    constexpr float kStepSequencerDestination = 0.08695652f;
    // Just off the neutral 0.5, so the tests in this function see the output as used while the
    // amount hardly moves.
    constexpr float kLinkAmount = 0.501f;

    bool blocked = false;
    bool sourceOneUsed = false;
    // Source 1 is in use as soon as one stored amount differs from 0.5. Absent amounts are
    // skipped, not read as 0, which would look like a real modulation.
    for (int k = 0; k <= 3 && !sourceOneUsed; ++k)
        if (const float* amount = p.Find(GroupAmountKey(1, k)))
            sourceOneUsed = *amount != 0.5f;
    if (sourceOneUsed)
    {
        bool allNeutral = true;
        // A missing step reads as 0 and therefore counts as not neutral, which blocks the link.
        for (int j = 1; j <= 32 && allNeutral; ++j)
            allNeutral = p.Is(Key("GroupModulations_StepSeq_StepVal", j, ""), 0.5f);
        if (allNeutral)
        {
            // With a flat sequence, source 1 changes nothing that is stored in the steps, so its
            // amounts are cleared. The outputs they occupied can then pass the search for a free
            // output below.
            for (int k = 0; k <= 3; ++k)
                if (float* amount = p.Find(GroupAmountKey(1, k)))
                    *amount = 0.5f;
        }
        blocked = !allNeutral;
    }

    if (p.Is("Sequencer_KeyboardTranspose", 1.0f) || blocked)
        return;

    bool linked = false;
    for (int k = 0; k <= 3; ++k)
    {
        if (!p.Is(Key("Param", k + 1, "_ModDest"), kStepSequencerDestination))
            continue;
        linked = true;
        // An amount that is already stored is kept, even a neutral one; only a missing one gets
        // the link value.
        if (!p.Find(GroupAmountKey(2, k)))
            p.Set(GroupAmountKey(2, k), kLinkAmount);
    }
    if (linked)
        return;

    // Takes the first output whose six sources are absent or at 0.5. If output 0 has 0.7 from
    // source 3 and output 1 is unused, Param2 gets the destination and source 2 on output 1 gets
    // 0.501.
    for (int j = 0; j <= 3; ++j)
    {
        bool free = true;
        for (int s = 1; s <= 6 && free; ++s)
            if (const float* amount = p.Find(GroupAmountKey(s, j)))
                free = *amount == 0.5f;
        if (!free)
            continue;
        p.Set(Key("Param", j + 1, "_ModDest"), kStepSequencerDestination);
        p.Set(GroupAmountKey(2, j), kLinkAmount);
        return;
    }
}

// Selector position 0 to 12 the way the saved value converts: toward zero, NaN as 0, saturated.
int SelectorPosition(float selector)
{
    // Examples: 0.7 gives 9.1 and so position 9, while 1.0 gives 13 and is clamped to 12. The
    // range tests come before the cast because converting an out-of-range or NaN float to an
    // integer is undefined in C++.
    const float scaled = selector * 13.0f;
    std::int32_t position = 0;
    if (std::isnan(scaled))
        position = 0;
    else if (scaled >= 2147483648.0f)
        position = INT32_MAX;
    else if (scaled <= -2147483648.0f)
        position = INT32_MIN;
    else
        position = static_cast<std::int32_t>(scaled);
    return std::clamp<std::int32_t>(position, 0, 12);
}
} // namespace

void ApplyInstrumentRules(const RuleContext& context)
{
    if (!context.main.mIsFactory)
        return;
    Parameters p(context.preset);
    switch (context.processed.mInstrumentId)
    {
    case kTaskel3: AddModulationRoute(p); break;
    case kOskane2: EnableEqualizerShelves(p); break;
    case kHoldramonic:
        ZeroWhenOff(p, "Tremolo On/Off", "Tremolo Depth", "Tremolo Rate");
        ZeroWhenOff(p, "Vibrato On/Off", "Vibrato Depth", "Vibrato Rate");
        break;
    case kZabrel2: ResetPreampAndAddPanPedal(p); break;
    case kYolvet2:
        if (p.Is("Chorus Upper", 0.0f))
            p.Set("Organ Chorus Type", 0.0f);
        break;
    case kBrevon: RouteFilterInputAndFixBands(p); break;
    case kKelmora:
        ZeroWhenOff(p, "Tremolo On/Off", "Tremolo Rate", "Tremolo Ratio");
        ZeroWhenOff(p, "AR Env On/Off", "AR Env Attack", "AR Env Release");
        break;
    case kJaswel: EnableVoiceOneVibrato(p); break;
    case kPendrox: SetVoiceVibratoSpeed(p); break;
    case kRilbex: SetResonatorBank(p); break;
    case kNuvrel: RaiseIndexEnvelopeSustain(p); break;
    case kOmbrel: ProgramModulationEnvelopeFive(p); break;
    case kDorlet2: AddModulationSlot(p); break;
    case kZiventa:
        // Presets of the bank named "Factory" are left out, although the check above has already
        // limited the switch to factory presets.
        if (context.main.mBank != "Factory")
            LinkStepSequencer(p);
        break;
    case kSolvank: PresetData::RenameMacrosNameParameters(context.preset, std::nullopt, PresetData::kDefaultMacroNames); break;
    default: break;
    }
}

void ApplyHostDryWetRule(const RuleContext& context)
{
    const PresetDataId& main = context.main;
    // Doubling is not repeatable, so it is tied to part 0, which is processed once per conversion.
    if (context.part != 0 || main.mInstrumentId != kTonebay5 || main.mKind != 1)
        return;
    // Both ends of the version window are included.
    if (!AtOrBelow(context.processedVersion, "5.4.3.B") || !AtOrBelow("5.4.1", context.processedVersion))
        return;
    Parameters p(context.preset);
    for (const auto& [selectorKey, dryWetKey] : {std::pair{"FX1_SELECTOR", "FX1_Dry_Wet"},
                                                  std::pair{"FX2_SELECTOR", "FX2_Dry_Wet"}})
    {
        const float* selector = p.Find(selectorKey);
        float* dryWet = p.Find(dryWetKey);
        // Only position 9 is corrected: 0.3 becomes 0.6, and 0.7 stops at 1. If either key is
        // missing, that effect is skipped and no entry is created.
        if (selector && dryWet && SelectorPosition(*selector) == 9)
            *dryWet = std::fmin(2.0f * *dryWet, 1.0f);
    }
}
} // namespace Orvane::JuceOrvaneLib::Migration

namespace Orvane::JuceOrvaneLib
{
// Outside the hosts, an existing plain name is overwritten and a missing one is written under its
// "__" key. Hosts always get the "__" form behind the part prefix, which stays empty when no slot
// is given or found.
void PresetData::RenameMacrosNameParameters(PresetData& preset, std::optional<std::uint64_t> slot,
                                            const std::array<std::string, 4>& names)
{
    const PresetDataId& main = preset.mId;
    const InstrumentId id = main.mInstrumentId;
    const bool host = id == kTonebay4 || id == kQuellix || id == kTonebay5;

    std::string prefix;
    if (host)
    {
        const bool bothParts = main.mInstrumentPart1 != kNoInstrument && main.mInstrumentPart2 != kNoInstrument;
        const bool multiHost = main.mKind == 1 && (id == kTonebay4 || id == kTonebay5) && bothParts;
        // A slot passed by the caller wins. Otherwise the first filled instrument field decides,
        // then the first filled entry of mParts; a host with both parts filled gets no slot, since
        // neither could be preferred.
        if (!multiHost && !slot)
        {
            if (main.mInstrumentPart1 != kNoInstrument)
                slot = 1;
            else if (main.mInstrumentPart2 != kNoInstrument)
                slot = 2;
            else if (preset.mParts.size() >= 2 && preset.mParts[0].mInstrumentId != kNoInstrument)
                slot = 1;
            else if (preset.mParts.size() >= 2 && preset.mParts[1].mInstrumentId != kNoInstrument)
                slot = 2;
        }
        if (slot)
        {
            // GetMultiPrefix is called with an unsigned int, so a larger number would be cut down
            // to a different slot without this check.
            if (*slot > UINT_MAX)
                throw std::out_of_range("macro slot");
            prefix = GetMultiPrefix(static_cast<unsigned int>(*slot), id).first;
        }
    }

    Migration::StringParameters& strings = preset.mStringParameters;
    for (int i = 1; i <= 4; ++i)
    {
        const std::string name = "Macro" + std::to_string(i) + "_Name";
        if (const auto found = strings.find(name); !host && found != strings.end())
            found->second = names[i - 1];
        else
            strings[prefix + "__" + name] = names[i - 1];
    }
}
} // namespace Orvane::JuceOrvaneLib
