/*
 * Compares the instrument registry with the reference tables in CatalogueTables.h. The reference
 * text is split by the TableText helpers, and each row is then looked up through the registry's
 * functions and maps. Row counts are asserted first, so an empty or cut-off table cannot pass by
 * looping over nothing. Further cases with literal values cover ids past the end and the wording
 * of the slot prefixes.
 */
#include "CatalogueTables.h"
#include "InstrumentIds.h"
#include "TableText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

using namespace Orvane::JuceOrvaneLib;
using TableText::Number;
using TableText::Numbers;
using TableText::Rows;
using TableText::Text;
using TableText::Texts;

// The fixed 32-bit underlying type makes a cast from any std::uint32_t well defined, which the
// tests rely on when they pass ids that have no row.
static_assert(std::is_same_v<std::underlying_type_t<InstrumentId>, std::uint32_t>);
static_assert(sizeof(InstrumentCategory) == 4);

namespace
{
// Converts without a range check, so that ids outside the table can be passed on purpose.
InstrumentId Id(std::uint32_t value)
{
    return static_cast<InstrumentId>(value);
}
} // namespace

TEST(InstrumentRegistry, EveryRowMatchesTheTable)
{
    const auto rows = Rows(CatalogueTables::kInstrumentTable);
    ASSERT_EQ(rows.size(), 111u);
    for (std::uint32_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // The first column must equal the row's position, since the registry is queried by i and
        // not by the number in the table. It is fatal because the comparisons below would
        // otherwise be against the wrong row.
        ASSERT_EQ(Number(row.at(0)), i);
        const InstrumentInfo& info = GetInstrumentInfo(i);
        EXPECT_EQ(info.name, Text(row.at(1)));
        EXPECT_EQ(info.version, static_cast<std::int32_t>(Number(row.at(2))));
        EXPECT_EQ(info.code, Text(row.at(3)));
        EXPECT_EQ(static_cast<std::uint32_t>(info.category), Number(row.at(4)));
        // Text returns an empty string for a cell without quotes, so a row with a blank suffix
        // cell expects an empty suffix.
        EXPECT_EQ(info.suffix, Text(row.at(5)));
        EXPECT_EQ(info.hyphenatedId, Text(row.at(6)));
    }
}

TEST(InstrumentRegistry, CategoriesNameTheirRows)
{
    const auto rows = Rows(CatalogueTables::kCategoryTable);
    ASSERT_EQ(rows.size(), 11u);
    std::uint32_t total = 0;
    for (const auto& row : rows)
    {
        const auto category = static_cast<InstrumentCategory>(Number(row.at(0)));
        SCOPED_TRACE(Text(row.at(1)));
        EXPECT_EQ(GetInstrumentCategoryName(category), Text(row.at(1)));
        const auto members = Numbers(row.at(2));
        // The table states the member count in a column of its own, which catches an id list that
        // was edited without its count.
        EXPECT_EQ(members.size(), Number(row.at(3)));
        for (const std::uint32_t id : members)
            EXPECT_EQ(GetInstrumentInfo(id).category, category) << "id " << id;
        total += static_cast<std::uint32_t>(members.size());
    }
    // An id has one category, so listing it under a second one already fails in the loop. The sum
    // then has to reach the 111 rows of the instrument table.
    EXPECT_EQ(total, 111u);
    EXPECT_THROW(GetInstrumentCategoryName(static_cast<InstrumentCategory>(11)), std::out_of_range);
}

TEST(InstrumentRegistry, RowAccessEndsAtTheLastId)
{
    EXPECT_EQ(GetInstrumentInfo(110).name, "Ondrel TOLVAN");
    EXPECT_THROW(GetInstrumentInfo(111), std::out_of_range);
    // The largest id would slip through a bounds check that computes id + 1, because that wraps to
    // 0.
    EXPECT_THROW(GetInstrumentInfo(std::numeric_limits<std::uint32_t>::max()), std::out_of_range);

    // Unlike GetInstrumentInfo, IsEffect accepts ids past the table: 111 and the largest value
    // give false instead of throwing.
    const struct
    {
        std::uint32_t id;
        bool effect;
    } cases[] = {{0, false},  {20, true},   {22, false},  {43, true},
                 {108, true}, {110, false}, {111, false}, {std::numeric_limits<std::uint32_t>::max(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsEffect(c.id), c.effect) << "id " << c.id;
}

TEST(InstrumentRegistry, VariationMapMatchesTheTable)
{
    const auto rows = Rows(CatalogueTables::kVariationTable);
    // Equal sizes together with a successful lookup for each row show that the map has no entries
    // beyond the table, as long as the table repeats no id.
    ASSERT_EQ(sInstrumentVariationMap.size(), rows.size());
    ASSERT_EQ(rows.size(), 24u);
    for (const auto& row : rows)
    {
        const std::uint32_t id = Number(row.at(0));
        SCOPED_TRACE("id " + std::to_string(id));
        const auto it = sInstrumentVariationMap.find(Id(id));
        ASSERT_NE(it, sInstrumentVariationMap.end());
        EXPECT_EQ(it->second.parameterName, Text(row.at(1)));
        EXPECT_EQ(it->second.labels, Texts(row.at(2)));
    }
    for (const std::uint32_t oskane : {16u, 28u, 73u})
        EXPECT_FALSE(sInstrumentVariationMap.contains(Id(oskane)));
}

TEST(InstrumentRegistry, SuccessorMapTakesOneStepPerLookup)
{
    const auto rows = Rows(CatalogueTables::kInstrumentSuccessorTable);
    ASSERT_EQ(rows.size(), 11u);
    ASSERT_EQ(sInstrumentDeprecatedMap.size(), rows.size());
    // at throws when a key is absent, so a missing entry fails the test just as a wrong successor
    // does.
    for (const auto& row : rows)
        EXPECT_EQ(sInstrumentDeprecatedMap.at(Id(Number(row.at(0)))), Id(Number(row.at(1))));
    // A lookup gives the direct successor and does not follow a chain: 16 yields 28, and a caller
    // who wants to go further has to look up 28 in turn. An id without a successor, such as 73,
    // has no entry at all.
    EXPECT_EQ(sInstrumentDeprecatedMap.at(Id(16)), Id(28));
    EXPECT_FALSE(sInstrumentDeprecatedMap.contains(Id(73)));
}

TEST(InstrumentRegistry, NameMapsMatchTheTables)
{
    const auto renamed = Rows(CatalogueTables::kRenamedTable);
    ASSERT_EQ(sInstrumentRenamedMap.size(), 3u);
    ASSERT_EQ(renamed.size(), 3u);
    for (const auto& row : renamed)
        EXPECT_EQ(sInstrumentRenamedMap.at(Text(row.at(0))), Text(row.at(1)));

    const auto displayed = Rows(CatalogueTables::kDisplayedTable);
    ASSERT_EQ(sInstrumentDisplayedMap.size(), 11u);
    ASSERT_EQ(displayed.size(), 11u);
    for (const auto& row : displayed)
        EXPECT_EQ(sInstrumentDisplayedMap.at(Id(Number(row.at(0)))), Text(row.at(1)));
}

TEST(InstrumentRegistry, MultiPrefixPerProduct)
{
    constexpr unsigned int kLargestSlot = std::numeric_limits<std::uint32_t>::max();
    // Three numbering styles meet here. Ids 60 and 50 show the slot itself, and slot 0 gives two
    // empty strings. Ids 4, 13 and 26 show slot + 1 in unsigned arithmetic, so slot 9 reads "Voice
    // 10" and slot 4294967295 wraps round to "Voice 0", while the name keeps the plain slot. Id
    // 105 ignores the slot. Ids without a prefix, including those past the table, give empty
    // strings and do not throw.
    const struct
    {
        unsigned int slot;
        std::uint32_t id;
        const char* name;
        const char* display;
    } cases[] = {
        {0, 60, "", ""},
        {1, 60, "_Slot1_", "Part 1"},
        {2, 50, "_Slot2_", "Part 2"},
        {12, 1, "_Slot12_", "Part 12"},
        {kLargestSlot, 60, "_Slot4294967295_", "Part 4294967295"},
        {0, 4, "Patch0_", "Patch 1"},
        {kLargestSlot, 4, "Patch4294967295_", "Patch 0"},
        {0, 7, "PROG0_", "Upper"},
        {3, 7, "PROG3_", "Lower"},
        {0, 13, "Voice0_", "Voice 1"},
        {9, 26, "Voice9_", "Voice 10"},
        {kLargestSlot, 26, "Voice4294967295_", "Voice 0"},
        {2, 105, "Mode", "Mode "},
        {0, 105, "Mode", "Mode "},
        {1, 0, "", ""},
        {1, 61, "", ""},
        {1, 111, "", ""},
        {1, std::numeric_limits<std::uint32_t>::max(), "", ""},
    };
    for (const auto& c : cases)
    {
        const auto [name, display] = GetMultiPrefix(c.slot, Id(c.id));
        EXPECT_EQ(name, c.name) << "slot " << c.slot << " id " << c.id;
        EXPECT_EQ(display, c.display) << "slot " << c.slot << " id " << c.id;
    }
}
