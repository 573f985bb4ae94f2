/*
 * Runs the whole migration of a preset through ConvertAllDeprecatedStuff and checks what it does
 * beyond single rules. The driver prunes parts and part lists, migrates the main header and its
 * parameters, and then goes on to the parts, whose parameter keys carry a "_SlotN_" prefix. A
 * missing key that a rule requires ends the run with an exception, and changes made up to that
 * point stay in the preset. The last test calls ConvertDeprecatedParamValues directly with a part
 * number that is too high.
 */
#include "MigrationTestSupport.h"

#include "InstrumentIds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace MigrationTest;
namespace J = Orvane::JuceOrvaneLib;

// Builds a host preset whose part lists hold two headers each, so a list of size 0 after migration
// can only have been emptied by it.
PresetData HostPreset(J::InstrumentId mainId, std::int32_t kind, const std::vector<J::InstrumentId>& partIds,
                      std::size_t listCount, std::string version = "6.0.0")
{
    PresetData preset = Preset(Header(mainId, true, std::move(version)));
    preset.mId.mKind = kind;
    for (const J::InstrumentId id : partIds)
        preset.mParts.push_back(Header(id, true, "1.0.0"));
    for (std::size_t i = 0; i < listCount; ++i)
        preset.mPartLists.push_back({Header(J::kMirexa), Header(J::kMirexa)});
    return preset;
}

struct PruneCase
{
    const char* name;
    J::InstrumentId mainId;
    std::int32_t kind;
    std::vector<J::InstrumentId> partIds;
    std::size_t listCount;
    std::size_t partsAfter;
    std::vector<std::size_t> listSizesAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PruneCase& c, std::ostream* os)
{
    *os << c.name;
}

class DriverPruneTest : public ::testing::TestWithParam<PruneCase>
{
};

TEST_P(DriverPruneTest, PrunesHostPartLists)
{
    const PruneCase& c = GetParam();
    PresetData preset = HostPreset(c.mainId, c.kind, c.partIds, c.listCount);
    EXPECT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));
    // Both size checks are fatal, because the loop below indexes the lists by the expected count.
    ASSERT_EQ(preset.mParts.size(), c.partsAfter);
    ASSERT_EQ(preset.mPartLists.size(), c.listSizesAfter.size());
    for (std::size_t i = 0; i < c.listSizesAfter.size(); ++i)
        EXPECT_EQ(preset.mPartLists[i].size(), c.listSizesAfter[i]) << "list " << i;
}

// A list is emptied when the part at the same position is kVarnix4, and only if the host is
// kTonebay5 with kind 1 and has at least two parts and two lists. In HostEmptiesBothLists parts 0
// and 1 match, so sizes 2, 2, 2 become 0, 0, 2. The last three rows each break one of these
// conditions. The parts themselves stay, except under a kVarnix4 main id with kind 0, where parts
// and lists all go.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverPruneTest,
    ::testing::Values(
        // A part of id 25 without its "Algorithm" entry would throw if it were still migrated.
        PruneCase{"Id58Kind0DropsEverything", J::kVarnix4, 0, {J::kHalvex, J::kMirexa, J::kHalvex}, 3, 0, {}},
        PruneCase{"Id58Kind1KeepsParts", J::kVarnix4, 1, {J::kMirexa, J::kMirexa}, 2, 2, {2, 2}},
        PruneCase{"HostEmptiesFirstList", J::kTonebay5, 1, {J::kVarnix4, J::kMirexa}, 2, 2, {0, 2}},
        PruneCase{"HostEmptiesSecondList", J::kTonebay5, 1, {J::kMirexa, J::kVarnix4}, 2, 2, {2, 0}},
        PruneCase{"HostEmptiesBothLists", J::kTonebay5, 1, {J::kVarnix4, J::kVarnix4, J::kMirexa}, 3, 3, {0, 0, 2}},
        PruneCase{"HostWithOneListKeepsIt", J::kTonebay5, 1, {J::kVarnix4, J::kVarnix4}, 1, 2, {2}},
        PruneCase{"HostWithOnePartKeepsLists", J::kTonebay5, 1, {J::kVarnix4}, 2, 1, {2, 2}},
        PruneCase{"HostKind0KeepsLists", J::kTonebay5, 0, {J::kVarnix4, J::kVarnix4}, 2, 2, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the second part has the Algorithm rule, so only "_Slot2_Algorithm" changes: 0.5 is 16/32
// and becomes 16/31, or 0.51612902. The unprefixed key belongs to the main id, which is 0 here and
// gets no rules.
TEST(DriverTest, MigratesEveryHeaderAndPartWithItsPrefix)
{
    PresetData preset = HostPreset(J::kNoInstrument, 0, {J::kMirexa, J::kHalvex}, 0);
    preset.mParameters["Algorithm"] = 0.5f;
    preset.mParameters["_Slot2_Algorithm"] = 0.5f;

    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));

    // Headers are category-migrated even when the main id is 0: an empty type takes the legacy one.
    EXPECT_EQ(preset.mId.mType, "Unknown");
    EXPECT_EQ(preset.mParts[0].mType, "Unknown");
    EXPECT_EQ(preset.mParts[1].mType, "Unknown");
    ExpectFloats(preset, {{"Algorithm", 0.5f}, {"_Slot2_Algorithm", 0.51612902f}});
}

TEST(DriverTest, PartWithoutItsPrefixedKeyFails)
{
    PresetData preset = HostPreset(J::kTonebay5, 0, {J::kMirexa, J::kHalvex}, 0);
    preset.mParameters["Algorithm"] = 0.5f;
    try
    {
        PresetData::ConvertAllDeprecatedStuff(preset);
        FAIL() << "expected an out-of-range error";
    }
    catch (const std::out_of_range& error)
    {
        // The standard does not fix the text of this exception, so the literal is tied to the
        // standard library in use.
        EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
    // The unprefixed key is no substitute for the missing one, and the failed lookup must not have
    // created the prefixed key.
    ExpectFloats(preset, {{"Algorithm", 0.5f}, {"_Slot2_Algorithm", std::nullopt}});
}

TEST(DriverTest, FailureLeavesEarlierChangesAndSkipsTheRest)
{
    PresetData preset = HostPreset(J::kHalvex, 0, {J::kMirexa}, 0);
    try
    {
        PresetData::ConvertAllDeprecatedStuff(preset);
        FAIL() << "expected an out-of-range error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
    // The main header is finished before its rules throw, while the part after it is never
    // reached. There is no rollback.
    EXPECT_EQ(preset.mId.mType, "Unknown");
    EXPECT_EQ(preset.mParts[0].mType, "");
    EXPECT_TRUE(preset.mParameters.empty());
}

TEST(DriverTest, PartOfIdZeroIsSkipped)
{
    // Rule 20 runs in every call whose processed id is not 0 and parses the saved
    // four-number version each time, so the notices count the migrated calls.
    PresetData preset = HostPreset(J::kHoldramonic, 0, {J::kNoInstrument, J::kHalvex}, 0, "2.5.1.7");
    preset.mId.mIsFactory = false;
    preset.mParameters["_Slot2_Algorithm"] = 0.5f;
    LogCapture log;

    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));

    // One notice comes from the main preset and one from the second part. The skipped part would
    // make it three. It still counts for numbering, so kHalvex keeps the prefix "_Slot2_".
    EXPECT_EQ(log.Count(kMoreThanThreeNumbers), 2u) << log.Text();
    ExpectFloats(preset, {{"_Slot2_Algorithm", 0.51612902f}});
}

TEST(DriverTest, MainIdZeroGetsNoRules)
{
    PresetData preset = Preset(Header(J::kNoInstrument), {{"Algorithm", 0.5f}});
    preset.mId.mKind = 1;
    ASSERT_TRUE(PresetData::ConvertAllDeprecatedStuff(preset));
    ExpectFloats(preset, {{"Algorithm", 0.5f}});
}

// With two parts, 3 is the first invalid part number. The main id has the Algorithm rule and a
// value that it would rescale, so the untouched 0.5 shows that the part is looked up before any
// rule runs.
TEST(FrameTest, PartBeyondThePartsFailsBeforeAnyChange)
{
    PresetData preset = HostPreset(J::kHalvex, 0, {J::kHalvex, J::kHalvex}, 0);
    preset.mParameters["Algorithm"] = 0.5f;
    try
    {
        PresetData::ConvertDeprecatedParamValues(preset, 3);
        FAIL() << "expected an out-of-range error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "vector");
    }
    ExpectFloats(preset, {{"Algorithm", 0.5f}});
}
} // namespace
