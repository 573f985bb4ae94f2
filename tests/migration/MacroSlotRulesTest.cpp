/*
 * Checks how preset migration renumbers the slot numbers held in macro mapping strings. Small
 * builders make a preset with a chosen instrument, version and set of strings, and a SlotCase
 * pairs it with the strings expected afterwards. The parameterized test runs the full conversion
 * on each case, so the choice of rule by instrument, version and factory state is tested along
 * with the arithmetic. The tests at the end skip that choice: one counts log notices, the others
 * call the remap and rebase functions directly with a hand-built context.
 */
#include "MigrationTestSupport.h"
#include "PresetDataMigrationRules.h"

#include "InstrumentIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace MigrationTest;
namespace J = Orvane::JuceOrvaneLib;

// One row of the parameterized test. Keys left out of the expected map are not compared, so a row
// has to list an untouched key explicitly to prove that it stays the same.
struct SlotCase
{
    const char* name;
    PresetData preset;
    ExpectedStrings expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

class MacroSlotRuleTest : public ::testing::TestWithParam<SlotCase>
{
};

// Runs the whole driver, so rules that look at the main header run once per part as well.
TEST_P(MacroSlotRuleTest, RenumbersSlotValues)
{
    // The conversion edits the preset in place and GetParam returns a const reference, so the test
    // works on a copy.
    PresetData preset = GetParam().preset;
    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));
    ExpectStrings(preset, GetParam().expected);
}

// Becomes the last part of the test name, so each case name must be unique within its
// instantiation and consist of ASCII letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<SlotCase>& info)
{
    return info.param.name;
}

// Builds one preset that surrounds the range 108 to 132 with edge cases: both ends, the neighbours
// 107 and 133, and 0xFFFFFFFF. It also holds a string shorter than four bytes, one with extra
// bytes after the number, and keys that nearly match the "__Mapped__" prefix. The same strings
// serve the cases where the rule must not run, so only the header differs.
PresetData UserMappings(J::InstrumentId id, const char* version, bool factory = false)
{
    PresetData preset = Preset(Header(id, factory, version), {},
                               {{"__Mapped__a", Slot(120)},
                                {"__Mapped__b", Slot(107)},
                                {"__Mapped__c", Slot(133)},
                                {"__Mapped__d", Slot(0xFFFFFFFFu)},
                                {"__Mapped__e", Slot(108)},
                                {"__Mapped__f", Slot(132)},
                                {"__Mapped__g", "x"},
                                {"__Mapped__h", Slot(120) + "tail"},
                                {"__Mapped_x", Slot(120)},
                                {"__Mapped", Slot(120)},
                                {"Macro1_Mapped1", Slot(120)}});
    // Parts that the driver migrates afterwards must not shift the values a second time.
    preset.mParts = {Header(J::kMirexa, false, version), Header(J::kMirexa, false, version)};
    return preset;
}

// Holds just keys whose values lie inside the range, as those would change if the rule ran by
// mistake. The values outside it would look the same either way.
const ExpectedStrings kUnchangedMappings = {{"__Mapped__a", Slot(120)}, {"__Mapped__e", Slot(108)},
                                            {"__Mapped__f", Slot(132)}};

INSTANTIATE_TEST_SUITE_P(
    UserMappingRanges, MacroSlotRuleTest,
    ::testing::Values(
        SlotCase{"RangeShiftedOnce",
                 UserMappings(J::kHoldramonic, "2.5.1"),
                 {{"__Mapped__a", Slot(kFlag | 12)},
                  {"__Mapped__b", Slot(107)},
                  {"__Mapped__c", Slot(133)},
                  {"__Mapped__d", Slot(0xFFFFFFFFu)},
                  {"__Mapped__e", Slot(kFlag | 0)},
                  {"__Mapped__f", Slot(kFlag | 24)},
                  {"__Mapped__g", "x"},
                  {"__Mapped__h", Slot(kFlag | 12)},
                  {"__Mapped_x", Slot(120)},
                  {"__Mapped", Slot(120)},
                  {"Macro1_Mapped1", Slot(120)}}},
        SlotCase{"FourNumberVersionAtBound", UserMappings(J::kHoldramonic, "2.5.1.9"), {{"__Mapped__a", Slot(kFlag | 12)}}},
        SlotCase{"OlderVersion", UserMappings(J::kHoldramonic, "1.0"), {{"__Mapped__a", Slot(kFlag | 12)}}},
        SlotCase{"NewerVersion", UserMappings(J::kHoldramonic, "2.5.2"), kUnchangedMappings},
        SlotCase{"FactoryPreset", UserMappings(J::kHoldramonic, "2.5.1", true), kUnchangedMappings},
        SlotCase{"OtherInstrument", UserMappings(J::kMirexa, "1.0.0"), kUnchangedMappings},
        SlotCase{"OrganRange", Preset(Header(J::kYolvet2, false, "2.1.1"), {}, {{"__Mapped__", Slot(386)}, {"__Mapped__1", Slot(368)}}),
                 {{"__Mapped__", Slot(kFlag | 17)}, {"__Mapped__1", Slot(368)}}},
        SlotCase{"SynthRange", Preset(Header(J::kGorvin3, false, "3.5.1"), {}, {{"__Mapped__1", Slot(1004)}, {"__Mapped__2", Slot(1010)}}),
                 {{"__Mapped__1", Slot(kFlag | 0)}, {"__Mapped__2", Slot(1010)}}},
        SlotCase{"EnvelopeSynthRange", Preset(Header(J::kOmbrel, false, "1.5.1"), {}, {{"__Mapped__1", Slot(256)}}),
                 {{"__Mapped__1", Slot(kFlag | 2)}}}),
    CaseName);

// The header is marked as factory, unlike the user presets above, whose range rule leaves factory
// presets alone.
PresetData SlotsOf(J::InstrumentId id, const char* version, const Strings& strings)
{
    return Preset(Header(id, true, version), {}, strings);
}

// Here the input must already carry kFlag, and its number must be one the rule knows for that
// macro: flagged 10466 under Macro3 becomes 24, but plain 10466, flagged 10467 and the same number
// under Macro1 stay. Mapping keys count from 1 to 36, so Mapped37 is left alone. kFandrel has
// separate results for Macro1 and Macro4. The kHalvex cases call Preset directly because they also
// need an "Algorithm" parameter, which SlotsOf cannot set.
INSTANTIATE_TEST_SUITE_P(
    Rebase, MacroSlotRuleTest,
    ::testing::Values(
        SlotCase{"SamplerListB",
                 SlotsOf(J::kCrastel, "1.4.0",
                         {{"Macro3_Mapped1", Slot(kFlag | 10466)},
                          {"Macro3_Mapped2", Slot(10466)},
                          {"Macro3_Mapped3", Slot(kFlag | 10467)},
                          {"Macro3_Mapped36", Slot(kFlag | 10862)},
                          {"Macro3_Mapped37", Slot(kFlag | 10466)},
                          {"Macro3_Mapped4", Slot(0xFFFFFFFFu)},
                          {"Macro3_Mapped5", "ab"},
                          {"Macro1_Mapped1", Slot(kFlag | 10466)}}),
                 {{"Macro3_Mapped1", Slot(kFlag | 24)},
                  {"Macro3_Mapped2", Slot(10466)},
                  {"Macro3_Mapped3", Slot(kFlag | 10467)},
                  {"Macro3_Mapped36", Slot(kFlag | (6 + 414))},
                  {"Macro3_Mapped37", Slot(kFlag | 10466)},
                  {"Macro3_Mapped4", Slot(0xFFFFFFFFu)},
                  {"Macro3_Mapped5", "ab"},
                  {"Macro1_Mapped1", Slot(kFlag | 10466)}}},
        SlotCase{"SamplerNewerVersion", SlotsOf(J::kCrastel, "1.4.1", {{"Macro3_Mapped1", Slot(kFlag | 10466)}}),
                 {{"Macro3_Mapped1", Slot(kFlag | 10466)}}},
        SlotCase{"AlgorithmSynthAtBound",
                 Preset(Header(J::kHalvex, true, "1.8.0"), {{"Algorithm", 0.0f}}, {{"Macro1_Mapped36", Slot(kFlag | 11390)}}),
                 {{"Macro1_Mapped36", Slot(kFlag | 0)}}},
        SlotCase{"AlgorithmSynthNewer",
                 Preset(Header(J::kHalvex, true, "1.8.1"), {{"Algorithm", 0.0f}}, {{"Macro1_Mapped1", Slot(kFlag | 11390)}}),
                 {{"Macro1_Mapped1", Slot(kFlag | 11390)}}},
        SlotCase{"WavetableSynth", SlotsOf(J::kZiventa, "1.4.0", {{"Macro4_Mapped2", Slot(kFlag | 11033)}}),
                 {{"Macro4_Mapped2", Slot(kFlag | 23)}}},
        SlotCase{"DigitalSynth", SlotsOf(J::kNuvrel, "2.8.0", {{"Macro3_Mapped9", Slot(kFlag | 10514)}}),
                 {{"Macro3_Mapped9", Slot(kFlag | 0)}}},
        SlotCase{"VocalSynthBothLists",
                 SlotsOf(J::kFandrel, "1.1.1",
                         {{"Macro1_Mapped1", Slot(kFlag | 10579)},
                          {"Macro4_Mapped1", Slot(kFlag | 10545)},
                          {"Macro4_Mapped2", Slot(kFlag | 10453)},
                          {"Macro4_Mapped3", Slot(kFlag | 10447)}}),
                 {{"Macro1_Mapped1", Slot(kFlag | 13)},
                  {"Macro4_Mapped1", Slot(kFlag | 123)},
                  {"Macro4_Mapped2", Slot(kFlag | 31)},
                  {"Macro4_Mapped3", Slot(kFlag | 10447)}}}),
    CaseName);

// Remapping raises a number by an amount that grows with the thresholds it reaches: for kYerbil 91
// stays, 100 gains 2, 135 gains 3 and 400 gains 5. The comparison is unsigned, so a flagged 5 lies
// above them all and becomes a flagged 10. 0xFFFFFFFA must stay, since adding 5 would turn it into
// 0xFFFFFFFF, a value that is itself kept. For kRastimo the single step starts at 91 and adds 5.
INSTANTIATE_TEST_SUITE_P(
    Remap, MacroSlotRuleTest,
    ::testing::Values(
        SlotCase{"AnalogSynthThresholds",
                 SlotsOf(J::kYerbil, "0.90.0",
                         {{"Macro1_Mapped1", Slot(100)},
                          {"Macro2_Mapped2", Slot(135)},
                          {"Macro3_Mapped3", Slot(400)},
                          {"Macro4_Mapped4", Slot(91)},
                          {"Macro1_Mapped5", Slot(kFlag | 5)},
                          {"Macro1_Mapped6", Slot(0xFFFFFFFFu)},
                          {"Macro1_Mapped7", Slot(0xFFFFFFFAu)},
                          {"Macro1_Mapped8", "abc"}}),
                 {{"Macro1_Mapped1", Slot(102)},
                  {"Macro2_Mapped2", Slot(138)},
                  {"Macro3_Mapped3", Slot(405)},
                  {"Macro4_Mapped4", Slot(91)},
                  {"Macro1_Mapped5", Slot(kFlag | 10)},
                  {"Macro1_Mapped6", Slot(0xFFFFFFFFu)},
                  {"Macro1_Mapped7", Slot(0xFFFFFFFAu)},
                  {"Macro1_Mapped8", "abc"}}},
        SlotCase{"AnalogSynthNewer", SlotsOf(J::kYerbil, "0.90.1", {{"Macro1_Mapped1", Slot(100)}}),
                 {{"Macro1_Mapped1", Slot(100)}}},
        SlotCase{"DigitalSynthOneThreshold",
                 SlotsOf(J::kRastimo, "0.90.1.7", {{"Macro1_Mapped1", Slot(91)}, {"Macro4_Mapped36", Slot(90)}}),
                 {{"Macro1_Mapped1", Slot(96)}, {"Macro4_Mapped36", Slot(90)}}},
        SlotCase{"DigitalSynthNewer", SlotsOf(J::kRastimo, "0.90.2", {{"Macro1_Mapped1", Slot(91)}}),
                 {{"Macro1_Mapped1", Slot(91)}}}),
    CaseName);

// Puts the tested instrument second in the part list, behind a part of another instrument, so its
// keys start with "_Slot2_": the prefix counts from 1. The host has its own, newer version.
PresetData HostWithPart(J::InstrumentId partId, const char* partVersion, const Strings& strings)
{
    PresetData preset = Preset(Header(J::kTonebay5, true, "6.0.0"), {}, strings);
    preset.mParts = {Header(J::kMirexa, true, "6.0.0"), Header(partId, true, partVersion)};
    return preset;
}

// Identical values under "_Slot1_" and under no prefix must survive, which shows that a part's
// rule touches that part's keys alone. In the second case the part's 0.90.1 decides, not the
// host's 6.0.0.
INSTANTIATE_TEST_SUITE_P(
    PartPrefix, MacroSlotRuleTest,
    ::testing::Values(
        SlotCase{"RebaseOnlyThatPart",
                 HostWithPart(J::kCrastel, "1.4.0",
                              {{"_Slot2_Macro3_Mapped1", Slot(kFlag | 10466)},
                               {"_Slot1_Macro3_Mapped1", Slot(kFlag | 10466)},
                               {"Macro3_Mapped1", Slot(kFlag | 10466)}}),
                 {{"_Slot2_Macro3_Mapped1", Slot(kFlag | 24)},
                  {"_Slot1_Macro3_Mapped1", Slot(kFlag | 10466)},
                  {"Macro3_Mapped1", Slot(kFlag | 10466)}}},
        SlotCase{"RemapByPartVersion",
                 HostWithPart(J::kRastimo, "0.90.1", {{"_Slot2_Macro2_Mapped3", Slot(91)}, {"Macro2_Mapped3", Slot(91)}}),
                 {{"_Slot2_Macro2_Mapped3", Slot(96)}, {"Macro2_Mapped3", Slot(91)}}}),
    CaseName);

// The preset's own version has three numbers, so the notice comes from the rule's bound. A count
// of 2 for two calls means one notice per call, with nothing remembered in between. The capture
// has to exist before the first call.
TEST(MacroSlotNoticeTest, FourNumberBoundsLogEachEvaluation)
{
    LogCapture log;
    PresetData preset = SlotsOf(J::kYerbil, "0.80.0", {});
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    PresetData::ConvertDeprecatedParamValues(preset, 0);
    EXPECT_EQ(log.Count(kMoreThanThreeNumbers), 2u) << log.Text();
}

// The value 5 is above both thresholds, so applying even the first pair would show up as 6.
TEST(RemapMacroSlotsTest, MismatchedListsChangeNothing)
{
    PresetData preset = Preset(Header(J::kYerbil), {}, {{"Macro1_Mapped1", Slot(5)}});
    const J::Migration::RuleContext context{preset, preset.mId, preset.mId, "", "", 0};
    J::Migration::RemapMacroSlots(context, "Macro1", {1, 2}, {1});
    J::Migration::RemapMacroSlots(context, "Macro1", {}, {});
    ExpectStrings(preset, {{"Macro1_Mapped1", Slot(5)}});
}

// Steps run in order on the running value: 9 reaches 9 and becomes 10, which then reaches 10 and
// becomes 11. Comparing the original value with both thresholds would give 10. The 8 shows that a
// threshold includes its own number but nothing below.
TEST(RemapMacroSlotsTest, EachThresholdSeesTheRaisedValue)
{
    PresetData preset = Preset(Header(J::kYerbil), {}, {{"Macro1_Mapped1", Slot(9)}, {"Macro1_Mapped2", Slot(8)}});
    const J::Migration::RuleContext context{preset, preset.mId, preset.mId, "", "", 0};
    J::Migration::RemapMacroSlots(context, "Macro1", {9, 10}, {1, 1});
    ExpectStrings(preset, {{"Macro1_Mapped1", Slot(11)}, {"Macro1_Mapped2", Slot(8)}});
}

// The value carries kFlag, so the missing list entries are what keeps it unchanged, not a missing
// flag.
TEST(RebaseMacroSlotsTest, EmptyListChangesNothing)
{
    PresetData preset = Preset(Header(J::kCrastel), {}, {{"Macro1_Mapped1", Slot(kFlag | 5)}});
    const J::Migration::RuleContext context{preset, preset.mId, preset.mId, "", "", 0};
    J::Migration::RebaseMacroSlots(context, "Macro1", {}, 3);
    ExpectStrings(preset, {{"Macro1_Mapped1", Slot(kFlag | 5)}});
}
} // namespace
