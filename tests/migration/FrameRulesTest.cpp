/*
 * Checks the migration rules that depend on the saved version, the preset kind or a single
 * instrument id. Most tests build a preset from a header and a few parameters, call
 * ConvertDeprecatedParamValues for part 0, which is the main preset without a key prefix, and
 * compare selected keys. The single-host rule goes through ConvertAllDeprecatedStuff instead,
 * because it must act once even when parts are migrated too. In the expected maps std::nullopt
 * means that the key must not exist, and keys that are not listed are not compared.
 */
#include "MigrationTestSupport.h"

#include "InstrumentIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <ostream>
#include <string>

namespace
{
using namespace MigrationTest;
namespace J = Orvane::JuceOrvaneLib;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FloatRuleCase
{
    const char* name;
    PresetDataId header;
    Floats input;
    ExpectedFloats expected;
};

void PrintTo(const FloatRuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Becomes part of the test name, so the case names must be unique within a suite and made of
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<FloatRuleCase>& info)
{
    return info.param.name;
}

class AlgorithmRuleTest : public ::testing::TestWithParam<FloatRuleCase>
{
};

TEST_P(AlgorithmRuleTest, RescalesToThirtyOneSteps)
{
    PresetData preset = Preset(GetParam().header, GetParam().input);
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    ExpectFloats(preset, GetParam().expected);
}

// A value on the 32-step grid keeps its step number and is divided by 31 instead: 0.5 is step 16,
// and 16/31 is 0.51612902. The ends 0 and 1 stay in place. 0.3 would be step 9.6, so it lies off
// the grid and is left alone, as is NaN. The rule applies to factory and user presets alike, but
// only to kHalvex.
INSTANTIATE_TEST_SUITE_P(
    Values, AlgorithmRuleTest,
    ::testing::Values(FloatRuleCase{"HalfOn32Grid", Header(J::kHalvex), {{"Algorithm", 0.5f}}, {{"Algorithm", 0.51612902f}}},
                      FloatRuleCase{"One", Header(J::kHalvex), {{"Algorithm", 1.0f}}, {{"Algorithm", 1.0f}}},
                      FloatRuleCase{"Zero", Header(J::kHalvex), {{"Algorithm", 0.0f}}, {{"Algorithm", 0.0f}}},
                      FloatRuleCase{"OffGrid", Header(J::kHalvex), {{"Algorithm", 0.3f}}, {{"Algorithm", 0.3f}}},
                      FloatRuleCase{"NaNStays", Header(J::kHalvex), {{"Algorithm", kNaN}}, {{"Algorithm", kNaN}}},
                      FloatRuleCase{"UserPresetToo", Header(J::kHalvex, false), {{"Algorithm", 0.5f}},
                                    {{"Algorithm", 0.51612902f}}},
                      FloatRuleCase{"OtherInstrument", Header(J::kMirexa), {{"Algorithm", 0.5f}}, {{"Algorithm", 0.5f}}}),
    CaseName);

// Unlike rules that treat a missing parameter as 0, this one requires the key. The "_Slot1_" key
// belongs to a part and must not stand in for the main preset's own key.
TEST(AlgorithmRuleErrorTest, MissingAlgorithmFails)
{
    PresetData preset = Preset(Header(J::kHalvex), {{"_Slot1_Algorithm", 0.5f}});
    try
    {
        PresetData::ConvertDeprecatedParamValues(preset, 0);
        FAIL() << "expected an out-of-range error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
    // count() is used because operator[] would create the very key whose absence is checked.
    EXPECT_EQ(preset.mParameters.count("Algorithm"), 0u);
}

class GainAndVibratoRuleTest : public ::testing::TestWithParam<FloatRuleCase>
{
};

// Two rules for the same instrument end at different versions, so the header version of a row
// decides whether both, only the vibrato rule or neither runs.
TEST_P(GainAndVibratoRuleTest, RescalesByMainVersion)
{
    PresetData preset = Preset(GetParam().header, GetParam().input);
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    ExpectFloats(preset, GetParam().expected);
}

// Version 0.90.1 still gets the gain rule, whatever its fourth field says; 0.90.5 gets only the
// vibrato rule and 0.90.6 none. Gains spread away from 0.5 and are clamped, so 0.75 ends at 1.0,
// 0.1 at 0.0, and 0.5 stays. A missing gain is created at 0.0 and NaN also ends at 0.0.
// OnlyVibratoAfterGainFix leaves Vibrato_Depth out of its expected map, since the curve is
// compared with a tolerance in its own test.
INSTANTIATE_TEST_SUITE_P(
    Versions, GainAndVibratoRuleTest,
    ::testing::Values(
        FloatRuleCase{"GainsClampAndMissingOnesAreCreated",
                      Header(J::kBelmuth, true, "0.90.1.B"),
                      {{"FX1_Compressor_InputGain", 0.75f}, {"FX2_Compressor_InputGain", 0.1f}},
                      {{"FX1_Compressor_InputGain", 1.0f},
                       {"FX2_Compressor_InputGain", 0.0f},
                       {"FX3_Compressor_InputGain", 0.0f}}},
        FloatRuleCase{"GainInRangeAndNaN",
                      Header(J::kBelmuth, false, "0.90.1.2234"),
                      {{"FX1_Compressor_InputGain", 0.5f}, {"FX2_Compressor_InputGain", kNaN},
                       {"FX3_Compressor_InputGain", 0.9f}},
                      {{"FX1_Compressor_InputGain", 0.5f},
                       {"FX2_Compressor_InputGain", 0.0f},
                       {"FX3_Compressor_InputGain", 1.0f}}},
        FloatRuleCase{"OnlyVibratoAfterGainFix",
                      Header(J::kBelmuth, true, "0.90.5"),
                      {{"FX1_Compressor_InputGain", 0.75f}, {"Vibrato_Depth", 1.0f}},
                      {{"FX1_Compressor_InputGain", 0.75f}, {"FX2_Compressor_InputGain", std::nullopt}}},
        FloatRuleCase{"NothingAfterVibratoFix",
                      Header(J::kBelmuth, true, "0.90.6"),
                      {{"FX1_Compressor_InputGain", 0.75f}, {"Vibrato_Depth", 0.5f}},
                      {{"FX1_Compressor_InputGain", 0.75f}, {"Vibrato_Depth", 0.5f}}}),
    CaseName);

struct VibratoCase
{
    const char* name;
    float depth;
    float expected;
    // Set per row, because the result near 0 is so small that a common tolerance would hide its
    // sign.
    float tolerance;
};

void PrintTo(const VibratoCase& c, std::ostream* os)
{
    *os << "depth " << c.depth;
}

class VibratoCurveTest : public ::testing::TestWithParam<VibratoCase>
{
};

TEST_P(VibratoCurveTest, MapsDepthOntoNewCurve)
{
    // This version is past the gain rule but still inside the vibrato rule, so the curve is the
    // rule under test.
    PresetData preset = Preset(Header(J::kBelmuth, true, "0.90.5.B"), {{"Vibrato_Depth", GetParam().depth}});
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    EXPECT_NEAR(preset.mParameters.at("Vibrato_Depth"), GetParam().expected, GetParam().tolerance);
}

// The curve rises steeply: 0.5 already maps to about 0.8936. At depth 0 it gives a tiny negative
// number that is not clamped. The tolerance of 0.0000005 is smaller than 0.0000022, so a result of
// exactly 0 would fail.
INSTANTIATE_TEST_SUITE_P(Depths, VibratoCurveTest,
                         ::testing::Values(VibratoCase{"Zero", 0.0f, -0.0000022f, 0.0000005f},
                                           VibratoCase{"Half", 0.5f, 0.8936f, 0.0005f},
                                           VibratoCase{"Full", 1.0f, 1.0f, 0.000001f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing depth is read as 0 and written back with the curve applied, so the key exists
// afterwards. NaN passes through the formula and stays NaN.
TEST(VibratoCurveTest, MissingOrNaNDepthTakesTheLowerBranch)
{
    PresetData created = Preset(Header(J::kBelmuth, true, ""));
    PresetData nan = Preset(Header(J::kBelmuth, true, ""), {{"Vibrato_Depth", kNaN}});
    PresetData::ConvertDeprecatedParamValues(created, 0);
    PresetData::ConvertDeprecatedParamValues(nan, 0);
    EXPECT_NEAR(created.mParameters.at("Vibrato_Depth"), -0.0000022f, 0.0000005f);
    // NaN is unequal to itself, so a plain comparison could not confirm it.
    EXPECT_TRUE(std::isnan(nan.mParameters.at("Vibrato_Depth")));
}

// Values and names are separate maps in a preset, and the rule moves each on its own. A row can
// therefore have a name without a value, or a value without a name.
struct MacroMoveCase
{
    const char* name;
    PresetDataId header;
    Floats floats;
    Strings strings;
    ExpectedFloats expectedFloats;
    ExpectedStrings expectedStrings;
};

void PrintTo(const MacroMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class OldHostMacroRuleTest : public ::testing::TestWithParam<MacroMoveCase>
{
};

TEST_P(OldHostMacroRuleTest, MovesMacrosOfOldHostPresets)
{
    const MacroMoveCase& c = GetParam();
    PresetData preset = Preset(c.header, c.floats, c.strings);
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    ExpectFloats(preset, c.expectedFloats);
    ExpectStrings(preset, c.expectedStrings);
}

// Hosts older than 4.90.0 have Macro1 to Macro4 moved to keys with a leading "__". In
// OlderHostMoves the value of Macro3, 0.1, overwrites the 0.9 already stored in __Macro3, and
// __Macro1 is not created because there was no Macro1 value, although its name moves. Macro5 is
// outside the range and stays. The bound itself is excluded, so 4.90.0 changes nothing, and the
// same holds for an instrument that is not a host.
INSTANTIATE_TEST_SUITE_P(
    Versions, OldHostMacroRuleTest,
    ::testing::Values(
        MacroMoveCase{"AtBoundNothingMoves",
                      Header(J::kTonebay5, true, "4.90.0"),
                      {{"Macro2", 0.3f}},
                      {{"Macro2_Name", "Wide"}},
                      {{"Macro2", 0.3f}, {"__Macro2", std::nullopt}},
                      {{"Macro2_Name", "Wide"}, {"__Macro2_Name", std::nullopt}}},
        MacroMoveCase{"OlderHostMoves",
                      Header(J::kTonebay5, false, "4.89"),
                      {{"Macro2", 0.3f}, {"__Macro3", 0.9f}, {"Macro3", 0.1f}, {"Macro5", 0.2f}},
                      {{"Macro1_Name", "Wide"}, {"Macro4_Name", ""}},
                      {{"Macro2", std::nullopt},
                       {"__Macro2", 0.3f},
                       {"__Macro3", 0.1f},
                       {"__Macro1", std::nullopt},
                       {"Macro5", 0.2f}},
                      {{"Macro1_Name", std::nullopt}, {"__Macro1_Name", "Wide"}, {"__Macro4_Name", ""}}},
        MacroMoveCase{"OlderFirstHostMoves",
                      Header(J::kTonebay4, true, "2.0.0"),
                      {{"Macro4", 0.7f}},
                      {},
                      {{"Macro4", std::nullopt}, {"__Macro4", 0.7f}},
                      {}},
        MacroMoveCase{"OtherInstrumentKeeps",
                      Header(J::kMirexa, true, "1.0.0"),
                      {{"Macro2", 0.3f}},
                      {},
                      {{"Macro2", 0.3f}, {"__Macro2", std::nullopt}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SingleHostCase
{
    const char* name;
    std::int32_t kind;
    J::InstrumentId part1;
    J::InstrumentId part2;
    bool erases;
};

void PrintTo(const SingleHostCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleHostMacroRuleTest : public ::testing::TestWithParam<SingleHostCase>
{
};

TEST_P(SingleHostMacroRuleTest, ErasesUnprefixedAssignmentsOnce)
{
    const SingleHostCase& c = GetParam();
    // The keys sit at the edges of the erased range, macros 1 to 4 with mappings 1 to 36. Macro5
    // and Mapped37 are one step outside it, and the "_Slot1_" key belongs to a part.
    PresetData preset = Preset(Header(J::kTonebay5, true, "6.0.0"), {},
                               {{"Macro1_Mapped1", Slot(3)},
                                {"Macro4_Mapped36", Slot(4)},
                                {"Macro5_Mapped1", Slot(5)},
                                {"Macro1_Mapped37", Slot(6)},
                                {"_Slot1_Macro1_Mapped1", Slot(7)}});
    preset.mId.mKind = c.kind;
    // The rule goes by these two ids in the main header and not by mParts, which is filled with
    // two parts in every row.
    preset.mId.mInstrumentPart1 = c.part1;
    preset.mId.mInstrumentPart2 = c.part2;
    // With two parts the driver migrates more than the main preset, so the log count below would
    // show it if the rule fired again for a part.
    preset.mParts = {Header(J::kMirexa, true, "6.0.0"), Header(J::kMirexa, true, "6.0.0")};
    LogCapture log;

    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));

    // Turns a surviving value into an expected absence when the row erases.
    const auto kept = [&](std::uint32_t value) { return c.erases ? std::nullopt : std::optional(Slot(value)); };
    ExpectStrings(preset, {{"Macro1_Mapped1", kept(3)},
                           {"Macro4_Mapped36", kept(4)},
                           {"Macro5_Mapped1", Slot(5)},
                           {"Macro1_Mapped37", Slot(6)},
                           {"_Slot1_Macro1_Mapped1", Slot(7)}});
    // The notice is counted as well as the result, because erasing the same keys twice would look
    // no different in the parameters.
    EXPECT_EQ(log.Count("Remove macros on slot 0 on tonebay single preset"), c.erases ? 1u : 0u) << log.Text();
}

// A preset of kind 1 counts as single as soon as either part id is missing. With both ids set, or
// with kind 0, the assignments stay.
INSTANTIATE_TEST_SUITE_P(Headers, SingleHostMacroRuleTest,
                         ::testing::Values(SingleHostCase{"NoParts", 1, J::kNoInstrument, J::kNoInstrument, true},
                                           SingleHostCase{"SecondPartMissing", 1, J::kMirexa, J::kNoInstrument, true},
                                           SingleHostCase{"FirstPartMissing", 1, J::kNoInstrument, J::kMirexa, true},
                                           SingleHostCase{"BothParts", 1, J::kMirexa, J::kMirexa, false},
                                           SingleHostCase{"Kind0", 0, J::kNoInstrument, J::kNoInstrument, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
