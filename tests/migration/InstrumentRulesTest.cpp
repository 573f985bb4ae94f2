/*
 * Checks the rules that rewrite parameters of particular instruments, the default macro names and
 * the dry/wet correction of the host. Most rules act on factory presets and are run through one
 * parameterised test, with a suite of rows for each group of rules. Many of them read a missing
 * parameter as 0 and leave it behind with that value, so the expected maps tell a key that was
 * read, listed as 0.0, from one that was never touched, listed as kAbsent. That makes the rows
 * sensitive to the order in which a rule reads its parameters and to the point where it stops.
 * Macro names and dry/wet have fixtures of their own, since they also depend on part ids, kind and
 * version.
 */
#include "MigrationTestSupport.h"

#include "InstrumentIds.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{
using namespace MigrationTest;
namespace J = Orvane::JuceOrvaneLib;

// In an expected map this demands that the key does not exist, which is stricter than a value of
// 0.0.
constexpr std::nullopt_t kAbsent = std::nullopt;

struct RuleCase
{
    const char* name;
    PresetDataId header;
    Floats input;
    // Holds just the keys that matter to the row. Other keys may be created or changed without
    // failing it, so an effect that must not happen has to be listed.
    ExpectedFloats expected;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class InstrumentRuleTest : public ::testing::TestWithParam<RuleCase>
{
};

// Part 0 selects the main preset, so the parameter keys carry no slot prefix. The body is shared
// by all the suites below, and the instrument id in the header picks the rule.
TEST_P(InstrumentRuleTest, RewritesFactoryPresetParameters)
{
    PresetData preset = Preset(GetParam().header, GetParam().input);
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    ExpectFloats(preset, GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<RuleCase>& info)
{
    return info.param.name;
}

// The same instrument without the factory flag, for rows showing that a rule leaves user presets
// alone.
PresetDataId UserHeader(J::InstrumentId id)
{
    return Header(id, false);
}

// The step sequencer rule also looks at the bank name, which the common Header helper does not
// take.
PresetDataId FactoryHeaderInBank(J::InstrumentId id, const char* bank)
{
    PresetDataId header = Header(id, true);
    header.mBank = bank;
    return header;
}

// The rule looks for input 0.53333336 together with output 0.31428573 in one slot and adds that
// route if it is missing. Inputs of slots 1 to 8 are read, which creates them at 0.0, while slot 0
// is not part of the search. An output is read only where the input matches, as with slot 6 in
// LastInputAtPointEightWins, whose output reads 0.0 and so is no match. The new route goes into
// the last slot with input 0.8, here 5 and not 2, or into slot 0 if there is none.
INSTANTIATE_TEST_SUITE_P(
    ModulationRoute, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"RouteAlreadyThere",
                 Header(J::kTaskel3),
                 {{"MODULATION03_INPUT", 0.53333336f}, {"MODULATION03_OUTPUT", 0.31428573f}},
                 {{"MODULATION00_INPUT", kAbsent}, {"MODULATION01_INPUT", 0.0f}, {"MODULATION08_INPUT", 0.0f},
                  {"MODULATION01_OUTPUT", kAbsent}}},
        RuleCase{"NoFreeInputUsesSlotZero",
                 Header(J::kTaskel3),
                 {},
                 {{"MODULATION00_INPUT", 0.53333336f}, {"MODULATION00_AMOUNT", 0.5f},
                  {"MODULATION00_OUTPUT", 0.31428573f}, {"MODULATION08_INPUT", 0.0f}}},
        RuleCase{"LastInputAtPointEightWins",
                 Header(J::kTaskel3),
                 {{"MODULATION02_INPUT", 0.8f}, {"MODULATION05_INPUT", 0.8f}, {"MODULATION06_INPUT", 0.53333336f}},
                 {{"MODULATION05_INPUT", 0.53333336f}, {"MODULATION05_AMOUNT", 0.5f},
                  {"MODULATION05_OUTPUT", 0.31428573f}, {"MODULATION02_INPUT", 0.8f}, {"MODULATION06_OUTPUT", 0.0f},
                  {"MODULATION00_INPUT", kAbsent}}},
        RuleCase{"UserPresetUntouched", UserHeader(J::kTaskel3), {}, {{"MODULATION00_INPUT", kAbsent}, {"MODULATION01_INPUT", kAbsent}}}),
    CaseName);

// These rules bring settings in line with a switch that is off, where a missing switch counts as
// off. Each control is judged alone: an active low shelf keeps its gain of 0.2 while the high
// shelf is still turned on at 0.5. A switch need not be at 1.0 to count as on, since 0.5 is enough
// for "AR Env On/Off" and "Resonator Mode". When the control is on, its dependent keys are not
// even read and stay absent. For kNuvrel a sustain is raised to 1.0 only if both it and the
// partial modulation of the same number are 0.
INSTANTIATE_TEST_SUITE_P(
    SwitchedOffControls, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"ShelvesTurnedOn",
                 Header(J::kOskane2),
                 {},
                 {{"Equalizer Low Shelf Active", 1.0f}, {"Equalizer Low Shelf Gain", 0.5f},
                  {"Equalizer High Shelf Active", 1.0f}, {"Equalizer High Shelf Gain", 0.5f}}},
        RuleCase{"ActiveShelfKeepsGain",
                 Header(J::kOskane2),
                 {{"Equalizer Low Shelf Active", 1.0f}, {"Equalizer Low Shelf Gain", 0.2f}},
                 {{"Equalizer Low Shelf Gain", 0.2f}, {"Equalizer High Shelf Gain", 0.5f}}},
        RuleCase{"ShelvesOfUserPresetStayOff", UserHeader(J::kOskane2), {}, {{"Equalizer Low Shelf Active", kAbsent}}},
        RuleCase{"OrganTremoloOff",
                 Header(J::kHoldramonic),
                 {{"Tremolo Depth", 0.4f}, {"Tremolo Rate", 0.3f}, {"Vibrato On/Off", 1.0f}, {"Vibrato Depth", 0.4f}},
                 {{"Tremolo Depth", 0.0f}, {"Tremolo Rate", 0.0f}, {"Tremolo On/Off", 0.0f}, {"Vibrato Depth", 0.4f},
                  {"Vibrato Rate", kAbsent}}},
        RuleCase{"ChorusUpperOff", Header(J::kYolvet2), {{"Organ Chorus Type", 0.5f}}, {{"Organ Chorus Type", 0.0f}}},
        RuleCase{"ChorusUpperOn",
                 Header(J::kYolvet2),
                 {{"Chorus Upper", 1.0f}, {"Organ Chorus Type", 0.5f}},
                 {{"Organ Chorus Type", 0.5f}}},
        RuleCase{"TremoloAndEnvelopeOff",
                 Header(J::kKelmora),
                 {{"Tremolo Rate", 0.4f}, {"Tremolo Ratio", 0.3f}, {"AR Env On/Off", 0.5f}, {"AR Env Attack", 0.2f}},
                 {{"Tremolo Rate", 0.0f}, {"Tremolo Ratio", 0.0f}, {"AR Env Attack", 0.2f}, {"AR Env Release", kAbsent}}},
        RuleCase{"VoiceOneVibratoOn",
                 Header(J::kJaswel),
                 {},
                 {{"Voice1_Osc1_Vibrato", 1.0f}, {"Voice1_Osc2_Vibrato", 1.0f}, {"Voice1_Filter_Vibrato", 1.0f}}},
        RuleCase{"VibratoAmpSetStopsReading",
                 Header(J::kJaswel),
                 {{"Vibrato_Amp", 0.5f}},
                 {{"Voice1_Osc1_Vibrato", kAbsent}, {"Voice1_Filter_Vibrato", kAbsent}}},
        RuleCase{"ResonatorOff",
                 Header(J::kRilbex),
                 {{"Resonator Gain 2", 0.7f}},
                 {{"Resonator Cutoff 1", 0.83f}, {"Resonator Cutoff 2", 0.83f}, {"Resonator Cutoff 3", 0.83f},
                  {"Resonator Gain 1", 1.0f}, {"Resonator Gain 2", 0.0f}, {"Resonator Gain 3", 0.0f}}},
        RuleCase{"ResonatorOn",
                 Header(J::kRilbex),
                 {{"Resonator Mode", 0.5f}, {"Resonator Gain 2", 0.7f}},
                 {{"Resonator Gain 2", 0.7f}, {"Resonator Cutoff 1", kAbsent}}},
        RuleCase{"UnmodulatedPartialSustainRaised",
                 Header(J::kNuvrel),
                 {{"Partial Modulation 2", 0.3f}},
                 {{"Index Envelope Sustain 1", 1.0f}, {"Index Envelope Sustain 2", kAbsent}}},
        RuleCase{"SustainAlreadySet",
                 Header(J::kNuvrel),
                 {{"Index Envelope Sustain 1", 0.4f}},
                 {{"Index Envelope Sustain 1", 0.4f}, {"Index Envelope Sustain 2", 1.0f}}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    PreampAndPedals, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"OtherKeyboardModelGetsNoPedal",
                 Header(J::kZabrel2),
                 {{"Keyboard Model", 1.0f}, {"Preamp Vibrato Intensity", 0.7f}},
                 {{"Preamp Vibrato Intensity", 0.0f}, {"Preamp Vibrato Speed", 0.5f},
                  {"Heddra_Pedal4_ModuleType", 0.0f}, {"Heddra_Pedal4_Wet", kAbsent}}},
        RuleCase{"FirstFreePedalFromTheTop",
                 Header(J::kZabrel2),
                 {{"Preamp Vibrato On", 1.0f}, {"Preamp Vibrato Intensity", 0.7f},
                  {"Heddra_Pedal4_ModuleType", 0.2f}, {"Heddra_Pedal3_ModuleType", 0.3f}},
                 {{"Preamp Vibrato Intensity", 0.7f}, {"Preamp Vibrato Speed", kAbsent},
                  {"Heddra_Pedal2_ModuleType", 0.6f}, {"Heddra_Pedal2_StereoPan_LFO_MidiSync", 1.0f},
                  {"Heddra_Pedal2_StereoPan_RateSync", 0.625f}, {"Heddra_Pedal2_Wet", 0.0f},
                  {"Heddra_Pedal1_ModuleType", 0.0f}, {"Heddra_Pedal1_Wet", kAbsent},
                  {"Heddra_Pedal4_ModuleType", 0.2f}}},
        RuleCase{"PanPedalAlreadyThere",
                 Header(J::kZabrel2),
                 {{"Heddra_Pedal1_ModuleType", 0.6f}},
                 {{"Heddra_Pedal4_Wet", kAbsent}, {"Heddra_Pedal1_Wet", kAbsent}}},
        RuleCase{"NoFreePedal",
                 Header(J::kZabrel2),
                 {{"Heddra_Pedal1_ModuleType", 0.1f}, {"Heddra_Pedal2_ModuleType", 0.1f},
                  {"Heddra_Pedal3_ModuleType", 0.1f}, {"Heddra_Pedal4_ModuleType", 0.1f}},
                 {{"Heddra_Pedal1_Wet", kAbsent}, {"Heddra_Pedal4_Wet", kAbsent}}}),
    CaseName);

// The rule tries the inputs FM2, FM3, FM1 and RM1 in that order and takes the first one at 0. FM1
// is passed over when SELECT_FILTRE1 is 1.0, even if it is free. The amount for RM1 is stored
// under AMOUNT_RES_FILTRE1, not under a key named after the input. The band step runs whether or
// not an input was free: it changes TRANCHE2U_4 from 1.0 to 0.5, unless an earlier band is at 0.5.
// That ends the search, so with band 2 at 0.5 band 3 is never read.
INSTANTIATE_TEST_SUITE_P(
    FilterInput, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"Fm2Free",
                 Header(J::kBrevon),
                 {},
                 {{"IN_FM2_FILTRE1", 0.5974843f}, {"AMOUNT_FM2_FILTRE1", 0.5f}, {"IN_FM3_FILTRE1", kAbsent},
                  {"TRANCHE2U_4", 0.0f}}},
        RuleCase{"Fm3Free",
                 Header(J::kBrevon),
                 {{"IN_FM2_FILTRE1", 0.1f}},
                 {{"IN_FM3_FILTRE1", 0.5974843f}, {"AMOUNT_FM3_FILTRE1", 0.5f}, {"AMOUNT_FM2_FILTRE1", kAbsent}}},
        RuleCase{"Fm1FreeWithOtherFilterMode",
                 Header(J::kBrevon),
                 {{"IN_FM2_FILTRE1", 0.1f}, {"IN_FM3_FILTRE1", 0.1f}, {"SELECT_FILTRE1", 0.5f}},
                 {{"IN_FM1_FILTRE1", 0.5974843f}, {"AMOUNT_FM1_FILTRE1", 0.5f}, {"IN_RM1_FILTRE1", kAbsent}}},
        RuleCase{"Fm1FreeButModeOneUsesRm1",
                 Header(J::kBrevon),
                 {{"IN_FM2_FILTRE1", 0.1f}, {"IN_FM3_FILTRE1", 0.1f}, {"SELECT_FILTRE1", 1.0f}},
                 {{"IN_FM1_FILTRE1", 0.0f}, {"AMOUNT_FM1_FILTRE1", kAbsent}, {"IN_RM1_FILTRE1", 0.5974843f},
                  {"AMOUNT_RES_FILTRE1", 0.5f}}},
        RuleCase{"Fm1BusyUsesRm1",
                 Header(J::kBrevon),
                 {{"IN_FM2_FILTRE1", 0.1f}, {"IN_FM3_FILTRE1", 0.1f}, {"IN_FM1_FILTRE1", 0.1f}},
                 {{"IN_RM1_FILTRE1", 0.5974843f}, {"AMOUNT_RES_FILTRE1", 0.5f}, {"SELECT_FILTRE1", 0.0f}}},
        RuleCase{"AllInputsBusyFixesFourBands",
                 Header(J::kBrevon),
                 {{"IN_FM2_FILTRE1", 0.1f}, {"IN_FM3_FILTRE1", 0.1f}, {"IN_FM1_FILTRE1", 0.1f},
                  {"IN_RM1_FILTRE1", 0.1f}, {"TRANCHE2U_4", 1.0f}},
                 {{"IN_FM2_FILTRE1", 0.1f}, {"IN_RM1_FILTRE1", 0.1f}, {"AMOUNT_RES_FILTRE1", kAbsent},
                  {"TRANCHE2U_4", 0.5f}}},
        RuleCase{"BandAtHalfKeepsFourthBand",
                 Header(J::kBrevon),
                 {{"TRANCHE2U_2", 0.5f}, {"TRANCHE2U_4", 1.0f}},
                 {{"TRANCHE2U_4", 1.0f}, {"TRANCHE2U_3", kAbsent}}}),
    CaseName);

// A speed of 0.62 is written to a voice that has neither a vibrato level nor a speed. Voice 2
// keeps its own 0.3, and voice 3 has a level of 0.1, so its speed is not even read. Voices 10 and
// 11 mark the upper end of the loop.
INSTANTIATE_TEST_SUITE_P(
    VoiceVibrato, InstrumentRuleTest,
    ::testing::Values(RuleCase{"SpeedOnVoicesWithoutVibrato",
                               Header(J::kPendrox),
                               {{"Voice2_Pendrox_Voice_VibratoSpeed", 0.3f},
                                {"Voice3_Pendrox_Voice_VibratoToLevel", 0.1f}},
                               {{"Voice1_Pendrox_Voice_VibratoSpeed", 0.62f},
                                {"Voice2_Pendrox_Voice_VibratoSpeed", 0.3f},
                                {"Voice3_Pendrox_Voice_VibratoSpeed", kAbsent},
                                {"Voice10_Pendrox_Voice_VibratoSpeed", 0.62f},
                                {"Voice11_Pendrox_Voice_VibratoSpeed", kAbsent}}}),
    CaseName);

// The full set of values the rule writes when it fills envelope 5, kept here because two rows
// expect it. The four points run from 0.5 up to 1.0, down to 0.0 and back to 0.5, with X going
// from 0 to 1.
const ExpectedFloats kEnvelopeFive = {
    {"ModEnvelope_5_FunctionGenerator_Destination", 0.35714287f},
    {"ModEnvelope_5_FunctionGenerator_Amount", 0.5f},
    {"ModEnvelope_5_FunctionGenerator_RateSynced", 0.4f},
    {"ModEnvelope_5_FunctionGenerator_RateUnSynced", 0.4f},
    {"ModEnvelope_5_FunctionGenerator_Mode", 1.0f},
    {"ModEnvelope_5_FunctionGenerator_PointX1", 0.0f},
    {"ModEnvelope_5_FunctionGenerator_PointY1", 0.5f},
    {"ModEnvelope_5_FunctionGenerator_PointX2", 0.25f},
    {"ModEnvelope_5_FunctionGenerator_PointY2", 1.0f},
    {"ModEnvelope_5_FunctionGenerator_PointX3", 0.75f},
    {"ModEnvelope_5_FunctionGenerator_PointY3", 0.0f},
    {"ModEnvelope_5_FunctionGenerator_PointX4", 1.0f},
    {"ModEnvelope_5_FunctionGenerator_PointY4", 0.5f},
    {"ModEnvelope_5_FunctionGenerator_LastActivePointIndex", 0.2f},
};

// Merges two expected maps, with the entries of the second winning on a duplicate key. The first
// is taken by value, so shared constants such as kEnvelopeFive are not changed. Both arguments
// must have the same type, which is why callers name ExpectedFloats or ExpectedStrings explicitly.
template <class Expected>
Expected With(Expected expected, const Expected& more)
{
    for (const auto& [key, value] : more)
        expected[key] = value;
    return expected;
}

// Envelope 5 is filled only if it has no destination yet. The global switch
// Ombrel_ModEnvelopes_OnOff is turned on only when no envelope had a destination. If envelope 1 is
// in use, the switch is left as it was, so here it stays absent.
INSTANTIATE_TEST_SUITE_P(
    ModulationEnvelope, InstrumentRuleTest,
    ::testing::Values(RuleCase{"NoDestinationAnywhere", Header(J::kOmbrel), {},
                               With(kEnvelopeFive, ExpectedFloats{{"Ombrel_ModEnvelopes_OnOff", 1.0f}})},
                      RuleCase{"OtherEnvelopeInUse",
                               Header(J::kOmbrel),
                               {{"ModEnvelope_1_FunctionGenerator_Destination", 0.2f}},
                               With(kEnvelopeFive, ExpectedFloats{{"Ombrel_ModEnvelopes_OnOff", kAbsent}})},
                      RuleCase{"EnvelopeFiveInUse",
                               Header(J::kOmbrel),
                               {{"ModEnvelope_5_FunctionGenerator_Destination", 0.1f}},
                               {{"ModEnvelope_5_FunctionGenerator_Destination", 0.1f},
                                {"ModEnvelope_5_FunctionGenerator_Amount", kAbsent},
                                {"Ombrel_ModEnvelopes_OnOff", kAbsent}}}),
    CaseName);

// The new route goes into the first slot whose source is 0, but only if no oscillator or filter
// modulation source is in use and the route does not exist yet. An existing route is recognised by
// source 0.875 with destination 0.30769232, while a new one is written with source 1.0. The source
// alone is not enough: with destination 0.2 in slot 1 the search goes on and slot 2 is filled.
// Destinations are read only for a matching source, so slot 4 gets none in RouteAlreadyThere. With
// all eight sources set, nothing is written.
INSTANTIATE_TEST_SUITE_P(
    ModulationSlot, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"FirstSlotTaken",
                 Header(J::kDorlet2),
                 {},
                 {{"Modulation 1 Source", 1.0f}, {"Modulation 1 Amount", 0.5f},
                  {"Modulation 1 Destination", 0.30769232f}, {"Modulation 2 Amount", kAbsent}}},
        RuleCase{"FirstZeroSourceTaken",
                 Header(J::kDorlet2),
                 {{"Modulation 1 Source", 0.2f}},
                 {{"Modulation 1 Source", 0.2f}, {"Modulation 1 Amount", kAbsent}, {"Modulation 2 Source", 1.0f},
                  {"Modulation 2 Destination", 0.30769232f}}},
        RuleCase{"OscillatorSourceInUse",
                 Header(J::kDorlet2),
                 {{"VCO2 Modulation Source", 1.0f}},
                 {{"Modulation 1 Amount", kAbsent}, {"Modulation 1 Source", 0.0f}}},
        RuleCase{"FilterSourceAtHalf",
                 Header(J::kDorlet2),
                 {{"VCF Modulation Source", 0.5f}},
                 {{"Modulation 1 Amount", kAbsent}}},
        RuleCase{"RouteAlreadyThere",
                 Header(J::kDorlet2),
                 {{"Modulation 8 Source", 0.875f}, {"Modulation 8 Destination", 0.30769232f}},
                 {{"Modulation 1 Amount", kAbsent}, {"Modulation 4 Destination", kAbsent}}},
        RuleCase{"SourceMatchesWithOtherDestination",
                 Header(J::kDorlet2),
                 {{"Modulation 1 Source", 0.875f}, {"Modulation 1 Destination", 0.2f}},
                 {{"Modulation 2 Source", 1.0f}, {"Modulation 2 Amount", 0.5f}}},
        RuleCase{"NoZeroSource",
                 Header(J::kDorlet2),
                 {{"Modulation 1 Source", 0.2f}, {"Modulation 2 Source", 0.2f}, {"Modulation 3 Source", 0.2f},
                  {"Modulation 4 Source", 0.2f}, {"Modulation 5 Source", 0.2f}, {"Modulation 6 Source", 0.2f},
                  {"Modulation 7 Source", 0.2f}, {"Modulation 8 Source", 0.2f}},
                 {{"Modulation 1 Amount", kAbsent}, {"Modulation 8 Amount", kAbsent}}}),
    CaseName);

// Expected result of linking output 0. Parameters count from 1 and outputs from 0, so
// Param1_ModDest goes with Out0 and Param2_ModDest with Out1.
const ExpectedFloats kLinkedOutputZero = {{"Param1_ModDest", 0.08695652f},
                                          {"GroupModulations_Src2_Out0_Amount", 0.501f}};

// Sets all 32 steps to the middle value 0.5, because a missing step would be read as 0.0 instead.
Floats NeutralSteps()
{
    Floats steps;
    for (int j = 1; j <= 32; ++j)
        steps["GroupModulations_StepSeq_StepVal" + std::to_string(j)] = 0.5f;
    return steps;
}

// Works on its own copy of the map, so it can wrap the result of NeutralSteps() directly inside a
// table row.
Floats WithSourceOneAt(Floats floats, float amount)
{
    floats["GroupModulations_Src1_Out2_Amount"] = amount;
    return floats;
}

// The bank is compared exactly, so "Factory" stops the rule while "Factory " with a trailing blank
// does not. Source 1 in use with real steps, or keyboard transpose on, also stops it; with neutral
// steps the amount of source 1 is put back to 0.5 and the rule goes on. An amount of 0.5 counts as
// unused, so in BusyOutputSkipped it is source 6 at 0.2 that blocks output 0, and output 1 is
// linked. If links already exist, only a missing amount is filled in: output 1 gets 0.501 and
// output 3 keeps 0.3.
INSTANTIATE_TEST_SUITE_P(
    StepSequencer, InstrumentRuleTest,
    ::testing::Values(
        RuleCase{"FactoryBankUntouched",
                 FactoryHeaderInBank(J::kZiventa, "Factory"),
                 {},
                 {{"Param1_ModDest", kAbsent}, {"Sequencer_KeyboardTranspose", kAbsent}}},
        RuleCase{"BankWithTrailingBlankRuns", FactoryHeaderInBank(J::kZiventa, "Factory "), {}, kLinkedOutputZero},
        RuleCase{"UserBankRuns", FactoryHeaderInBank(J::kZiventa, "User"), {}, kLinkedOutputZero},
        RuleCase{"UserPresetUntouched", UserHeader(J::kZiventa), {}, {{"Param1_ModDest", kAbsent}}},
        RuleCase{"SourceOneInUseWithSteps",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 {{"GroupModulations_Src1_Out2_Amount", 0.7f}, {"GroupModulations_StepSeq_StepVal2", 0.2f}},
                 {{"GroupModulations_Src1_Out2_Amount", 0.7f}, {"GroupModulations_StepSeq_StepVal1", 0.0f},
                  {"GroupModulations_StepSeq_StepVal3", kAbsent}, {"Param1_ModDest", kAbsent}}},
        RuleCase{"SourceOneWithNeutralStepsIsReset",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 WithSourceOneAt(NeutralSteps(), 0.7f),
                 With(kLinkedOutputZero, ExpectedFloats{{"GroupModulations_Src1_Out2_Amount", 0.5f},
                                          {"GroupModulations_Src1_Out0_Amount", kAbsent}})},
        RuleCase{"TransposeOn",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 {{"Sequencer_KeyboardTranspose", 1.0f}},
                 {{"Param1_ModDest", kAbsent}}},
        RuleCase{"AlreadyLinkedGetsMissingAmount",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 {{"Param2_ModDest", 0.08695652f}, {"Param4_ModDest", 0.08695652f},
                  {"GroupModulations_Src2_Out3_Amount", 0.3f}},
                 {{"GroupModulations_Src2_Out1_Amount", 0.501f}, {"GroupModulations_Src2_Out3_Amount", 0.3f},
                  {"Param1_ModDest", 0.0f}, {"GroupModulations_Src2_Out0_Amount", kAbsent}}},
        RuleCase{"BusyOutputSkipped",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 {{"GroupModulations_Src6_Out0_Amount", 0.2f}, {"GroupModulations_Src1_Out0_Amount", 0.5f}},
                 {{"Param1_ModDest", 0.0f}, {"Param2_ModDest", 0.08695652f},
                  {"GroupModulations_Src2_Out1_Amount", 0.501f}, {"GroupModulations_Src2_Out0_Amount", kAbsent}}},
        RuleCase{"NoFreeOutput",
                 FactoryHeaderInBank(J::kZiventa, "User"),
                 {{"GroupModulations_Src3_Out0_Amount", 0.2f}, {"GroupModulations_Src3_Out1_Amount", 0.2f},
                  {"GroupModulations_Src3_Out2_Amount", 0.2f}, {"GroupModulations_Src3_Out3_Amount", 0.2f}},
                 {{"Param1_ModDest", 0.0f}, {"Param4_ModDest", 0.0f}, {"GroupModulations_Src2_Out0_Amount", kAbsent}}}),
    CaseName);

// Carries a whole preset instead of a header, because the slot prefix depends on the kind, the
// part ids and the part headers together.
struct MacroNameCase
{
    const char* name;
    PresetData preset;
    // Number of the part to migrate, counted from 1; 0 stands for the main preset.
    unsigned int part;
    ExpectedStrings expected;
};

void PrintTo(const MacroNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class MacroNameRuleTest : public ::testing::TestWithParam<MacroNameCase>
{
};

TEST_P(MacroNameRuleTest, WritesDefaultMacroNames)
{
    // Parameters of a test are const, and the conversion changes the preset in place, so it needs
    // a copy.
    PresetData preset = GetParam().preset;
    PresetData::ConvertDeprecatedParamValues(preset, GetParam().part);
    ExpectStrings(preset, GetParam().expected);
}

// Sets the part ids in the main header and the part headers separately, so that a row can leave
// the ids empty and have the slot found through mParts alone.
PresetData HostWithPart(std::int32_t kind, J::InstrumentId part1, J::InstrumentId part2,
                        std::vector<J::InstrumentId> parts)
{
    PresetData preset = Preset(Header(J::kTonebay5, true, "6.0.0"));
    preset.mId.mKind = kind;
    preset.mId.mInstrumentPart1 = part1;
    preset.mId.mInstrumentPart2 = part2;
    for (const J::InstrumentId id : parts)
        preset.mParts.push_back(Header(id, true, "1.0.0"));
    return preset;
}

// The hidden names start with two underscores of their own, so the prefix "_Slot1_" gives
// "_Slot1___Macro1_Name" with three in a row. An empty prefix gives the names used without a slot.
ExpectedStrings PrefixedNames(const std::string& prefix)
{
    return {{prefix + "__Macro1_Name", "Brightness"},
            {prefix + "__Macro2_Name", "Timbre"},
            {prefix + "__Macro3_Name", "Time"},
            {prefix + "__Macro4_Name", "Movement"}};
}

// Without a host, a plain name that exists is overwritten, and a missing one is created under the
// hidden "__" key, so Macro2_Name changes and __Macro2_Name stays absent. For a host, the slot
// comes from the one part id that is set. If neither is set, the part headers are consulted: the
// instrument in second place gives "_Slot2_", while a list with a single part gives no prefix.
// Kind 1 with both part ids set gives no prefix either.
INSTANTIATE_TEST_SUITE_P(
    Presets, MacroNameRuleTest,
    ::testing::Values(
        MacroNameCase{"StandaloneRenamesPlainAndCreatesHidden",
                      Preset(Header(J::kSolvank), {}, {{"Macro2_Name", "Old"}}),
                      0,
                      {{"Macro2_Name", "Timbre"}, {"__Macro1_Name", "Brightness"}, {"__Macro2_Name", std::nullopt},
                       {"__Macro3_Name", "Time"}, {"__Macro4_Name", "Movement"}, {"Macro1_Name", std::nullopt}}},
        MacroNameCase{"UserPresetUntouched",
                      Preset(Header(J::kSolvank, false), {}, {{"Macro2_Name", "Old"}}),
                      0,
                      {{"Macro2_Name", "Old"}, {"__Macro1_Name", std::nullopt}}},
        MacroNameCase{"HostSlotFromFirstPartId", HostWithPart(0, J::kSolvank, J::kNoInstrument, {J::kSolvank}), 1,
                      PrefixedNames("_Slot1_")},
        MacroNameCase{"HostSlotFromSecondPartId", HostWithPart(1, J::kNoInstrument, J::kSolvank, {J::kMirexa, J::kSolvank}),
                      2, PrefixedNames("_Slot2_")},
        MacroNameCase{"HostSlotFromPartHeaders", HostWithPart(0, J::kNoInstrument, J::kNoInstrument, {J::kNoInstrument, J::kSolvank}),
                      2, PrefixedNames("_Slot2_")},
        MacroNameCase{"HostMultiPresetHasNoPrefix", HostWithPart(1, J::kSolvank, J::kMirexa, {J::kSolvank, J::kMirexa}), 1,
                      With(ExpectedStrings{{"_Slot1___Macro1_Name", std::nullopt}}, PrefixedNames(""))},
        MacroNameCase{"HostWithoutAnyPartHasNoPrefix", HostWithPart(0, J::kNoInstrument, J::kNoInstrument, {J::kSolvank}),
                      1, PrefixedNames("")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DryWetCase
{
    const char* name;
    std::string version;
    std::int32_t kind;
    Floats input;
    ExpectedFloats expected;
};

void PrintTo(const DryWetCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostDryWetRuleTest : public ::testing::TestWithParam<DryWetCase>
{
};

// The rule belongs to the host, but the driver converts the preset once for the main header and
// again for each part. The value may be doubled in only one of these calls.
TEST_P(HostDryWetRuleTest, DoublesDryWetOnceForSelectorNine)
{
    const DryWetCase& c = GetParam();
    // Marked as a user preset, so these rows also show that the rule is not limited to factory
    // presets.
    PresetData preset = Preset(Header(J::kTonebay5, false, c.version), c.input);
    preset.mId.mKind = c.kind;
    // Three parts give the rule several chances to fire again. A second doubling would take the
    // 0.3 of the UpperBound row past 0.6 to the limit of 1.0.
    preset.mParts = {Header(J::kMirexa, true, c.version), Header(J::kMirexa, true, c.version),
                     Header(J::kMirexa, true, c.version)};
    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));
    ExpectFloats(preset, c.expected);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The rule covers versions 5.4.1 to 5.4.3 inclusive, ignores a fourth number, and needs kind 1 and
// a selector of 0.7. The result is limited to 1.0, so 0.6 doubles to 1.2 and ends there, and NaN
// ends at 1.0 too. A missing Dry_Wet or selector is not created, unlike in many rules above. The
// selectors NaN, 3.0e9 and -3.0e9 have no 32-bit integer value, so converting them directly would
// be undefined; they must count as some other position and leave Dry_Wet alone.
INSTANTIATE_TEST_SUITE_P(
    Versions, HostDryWetRuleTest,
    ::testing::Values(
        DryWetCase{"UpperBound", "5.4.3", 1, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", 0.3f}}, {{"FX1_Dry_Wet", 0.6f}}},
        DryWetCase{"LowerBound", "5.4.1", 1, {{"FX2_SELECTOR", 0.7f}, {"FX2_Dry_Wet", 0.6f}}, {{"FX2_Dry_Wet", 1.0f}}},
        DryWetCase{"FourNumberVersion", "5.4.3.9", 1, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", 0.25f}},
                   {{"FX1_Dry_Wet", 0.5f}}},
        DryWetCase{"NewerVersion", "5.4.4", 1, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", 0.3f}}, {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"OlderVersion", "5.4.0", 1, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", 0.3f}}, {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"MultiPreset", "5.4.3", 0, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", 0.3f}}, {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"OtherSelector", "5.4.3", 1, {{"FX1_SELECTOR", 0.77f}, {"FX1_Dry_Wet", 0.3f}},
                   {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"SelectorWithoutDryWet", "5.4.3", 1, {{"FX1_SELECTOR", 0.7f}, {"FX2_Dry_Wet", 0.3f}},
                   {{"FX1_Dry_Wet", kAbsent}, {"FX2_Dry_Wet", 0.3f}, {"FX2_SELECTOR", kAbsent}}},
        DryWetCase{"NaNDryWetBecomesOne", "5.4.3", 1, {{"FX1_SELECTOR", 0.7f}, {"FX1_Dry_Wet", kNaN}},
                   {{"FX1_Dry_Wet", 1.0f}}},
        DryWetCase{"NaNSelectorIsPositionZero", "5.4.3", 1, {{"FX1_SELECTOR", kNaN}, {"FX1_Dry_Wet", 0.3f}},
                   {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"HugeSelectorIsLastPosition", "5.4.3", 1, {{"FX1_SELECTOR", 3.0e9f}, {"FX1_Dry_Wet", 0.3f}},
                   {{"FX1_Dry_Wet", 0.3f}}},
        DryWetCase{"NegativeSelectorIsFirstPosition", "5.4.3", 1, {{"FX1_SELECTOR", -3.0e9f}, {"FX1_Dry_Wet", 0.3f}},
                   {{"FX1_Dry_Wet", 0.3f}}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// Calls the renaming directly with a slot number and its own four names, instead of having the
// migration work out the slot and use the default names.
TEST(RenameMacrosNameParametersTest, GivenSlotReplacesTheDerivedOne)
{
    // With kind 1 and both part ids set, no prefix would be derived, so the "_Slot3_" keys can
    // only come from the argument. The plain hidden key must stay absent.
    PresetData host = HostWithPart(1, J::kSolvank, J::kMirexa, {J::kSolvank, J::kMirexa});
    PresetData::RenameMacrosNameParameters(host, 3, {"A", "B", "C", "D"});
    ExpectStrings(host, {{"_Slot3___Macro1_Name", "A"}, {"_Slot3___Macro4_Name", "D"}, {"__Macro1_Name", std::nullopt}});

    // Outside a host the slot number has no effect. The existing Macro1_Name is overwritten and
    // the missing names are created as hidden keys without a prefix.
    PresetData standalone = Preset(Header(J::kSolvank), {}, {{"Macro1_Name", "Old"}});
    PresetData::RenameMacrosNameParameters(standalone, 3, {"A", "B", "C", "D"});
    ExpectStrings(standalone, {{"Macro1_Name", "A"}, {"__Macro2_Name", "B"}, {"_Slot3___Macro2_Name", std::nullopt}});

    // This number would become 0 if it were cut to 32 bits, so the exception shows that the full
    // 64-bit value is checked.
    EXPECT_THROW(PresetData::RenameMacrosNameParameters(host, std::uint64_t{1} << 32, {"A", "B", "C", "D"}),
                 std::out_of_range);
}
} // namespace
