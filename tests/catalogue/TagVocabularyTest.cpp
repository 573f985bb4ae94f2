/*
 * Compares the tag vocabulary with the reference tables: the type and characteristic catalogues,
 * the maps from deprecated names to current ones, and the per-type conversion tables. Rows of
 * reference text drive the lookups, and separate size checks catch entries that the text does not
 * list. The conversion tables differ in type, so they are first wrapped in a common view and
 * collected under their names. Other cases pin the iteration order of the catalogues and show that
 * lookups neither trim nor fold case.
 */
#include "CatalogueTables.h"
#include "DeprecatedPresets.h"
#include "PresetTags.h"
#include "TableText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace Orvane::JuceOrvaneLib;
using TableText::Number;
using TableText::Rows;
using TableText::Text;
using TableText::Texts;

namespace
{
// Collects the keys in the catalogue's own iteration order, which is what the order test compares.
std::vector<std::string> Keys(const TagCatalogue& catalogue)
{
    std::vector<std::string> keys;
    for (const auto& [key, values] : catalogue)
        keys.push_back(key);
    return keys;
}

struct CatalogueCase
{
    const char* label;
    // A function pointer and not a reference, so the catalogue is fetched when the test runs and
    // not while this array is initialized.
    const TagCatalogue& (*get)();
    std::string_view table;
    // When set, column 1 holds the number of values and the values move to column 2. Otherwise
    // they are in column 1.
    bool withCountColumn;
    std::size_t keyCount;
    // Total over all keys, which also notices a change made to the table and the catalogue alike.
    std::size_t valueCount;
};

const CatalogueCase kCatalogueCases[] = {
    {"instrument types", &GetTypesGenerators, CatalogueTables::kGeneratorTypeTable, false, 15, 76},
    {"effect types", &GetTypesFX, CatalogueTables::kEffectTypeTable, false, 19, 139},
    {"instrument characteristics", &GetCharacteristicsGenerators,
     CatalogueTables::kGeneratorCharacteristicTable, true, 3, 122},
    {"effect characteristics", &GetCharacteristicsFX, CatalogueTables::kEffectCharacteristicTable, true, 3,
     117},
};
} // namespace

TEST(TagVocabulary, CataloguesMatchTheTables)
{
    for (const auto& c : kCatalogueCases)
    {
        SCOPED_TRACE(c.label);
        const TagCatalogue& catalogue = c.get();
        const auto rows = Rows(c.table);
        ASSERT_EQ(rows.size(), c.keyCount);
        // With the same number of keys on both sides and each row's key found below, the catalogue
        // can hold no key that the table lacks, provided the table repeats none.
        ASSERT_EQ(catalogue.size(), c.keyCount);
        std::size_t valueCount = 0;
        for (const auto& row : rows)
        {
            const std::string key = Text(row.at(0));
            SCOPED_TRACE(key);
            const auto expected = Texts(row.at(c.withCountColumn ? 2 : 1));
            if (c.withCountColumn)
            {
                EXPECT_EQ(expected.size(), Number(row.at(1)));
            }
            // Fatal, because at would throw for an absent key and end the test without a clear
            // message.
            ASSERT_TRUE(catalogue.contains(key));
            EXPECT_EQ(catalogue.at(key), expected);
            valueCount += catalogue.at(key).size();
        }
        EXPECT_EQ(valueCount, c.valueCount);
    }
}

TEST(TagVocabulary, KeysIterateInByteOrder)
{
    // The order goes by character code and not by alphabet: "EQ" comes before "Experimental"
    // because 'Q' (81) is below 'x' (120), and "FX Chain" comes before "Filter" because 'X' (88)
    // is below 'i' (105). A case-insensitive comparison would swap both pairs.
    const std::vector<std::string> effectTypeStart = {
        "Custom", "Delay", "Distortion", "Drums", "Dynamics", "EQ", "Experimental", "FX Chain", "Filter"};
    const auto effectTypes = Keys(GetTypesFX());
    EXPECT_EQ(std::vector<std::string>(effectTypes.begin(), effectTypes.begin() + 9), effectTypeStart);

    const auto instrumentTypes = Keys(GetTypesGenerators());
    EXPECT_EQ(std::vector<std::string>(instrumentTypes.begin(), instrumentTypes.begin() + 3),
              (std::vector<std::string>{"Bass", "Brass & Winds", "Custom"}));

    const std::vector<std::string> groups = {"Characteristics", "Genres", "Styles"};
    EXPECT_EQ(Keys(GetCharacteristicsGenerators()), groups);
    EXPECT_EQ(Keys(GetCharacteristicsFX()), groups);
}

TEST(TagVocabulary, NoValueIsInTwoGroups)
{
    for (const auto* catalogue : {&GetCharacteristicsGenerators(), &GetCharacteristicsFX()})
    {
        // Created anew for each catalogue, so instruments and effects may share a value, but
        // within one catalogue a value may occur once only. A repeat inside a single group fails
        // as well, since insert reports false for it.
        std::set<std::string> seen;
        for (const auto& [group, values] : *catalogue)
            for (const auto& value : values)
                EXPECT_TRUE(seen.insert(value).second) << value << " in " << group;
    }
}

TEST(TagVocabulary, DeprecatedNameMapsMatchTheTables)
{
    const auto types = Rows(CatalogueTables::kDeprecatedTypeTable);
    ASSERT_EQ(types.size(), 6u);
    EXPECT_EQ(sTypesDeprecatedMap.size(), types.size());
    for (const auto& row : types)
        EXPECT_EQ(sTypesDeprecatedMap.at(Text(row.at(0))), Text(row.at(1)));

    const auto subtypes = Rows(CatalogueTables::kDeprecatedSubtypeTable);
    ASSERT_EQ(subtypes.size(), 9u);
    // The subtype map is nested by type, so its own size counts types (2). The inner sizes must be
    // added up to compare with the nine table rows.
    std::size_t subtypeCount = 0;
    for (const auto& [type, inner] : sSubTypesDeprecatedMap)
        subtypeCount += inner.size();
    EXPECT_EQ(sSubTypesDeprecatedMap.size(), 2u);
    EXPECT_EQ(subtypeCount, subtypes.size());
    for (const auto& row : subtypes)
        EXPECT_EQ(sSubTypesDeprecatedMap.at(Text(row.at(0))).at(Text(row.at(1))), Text(row.at(2)));

    const auto characs = Rows(CatalogueTables::kDeprecatedCharacteristicTable);
    ASSERT_EQ(characs.size(), 14u);
    EXPECT_EQ(sCharacsDeprecatedMap.size(), characs.size());
    for (const auto& row : characs)
        EXPECT_EQ(sCharacsDeprecatedMap.at(Text(row.at(0))), Text(row.at(1))) << Text(row.at(0));
}

namespace
{
// ConstMap<N> is a different type for each N, so tables of different lengths cannot share one
// container. This keeps just the size and a lookup function, with the length hidden inside the
// latter.
struct ConversionTable
{
    std::size_t size;
    std::function<std::optional<std::string_view>(std::string_view)> find;
};

// The lambda captures the table by reference, so the table must outlive the returned view. A miss
// becomes std::nullopt, which keeps the end iterator out of the common interface.
template <std::size_t N> ConversionTable View(const Orvane::stlutils::ConstMap<N>& table)
{
    return {table.size(),
            [&table](std::string_view key) -> std::optional<std::string_view>
            {
                const auto it = table.find(key);
                if (it == table.end())
                    return std::nullopt;
                return it->second;
            }};
}

const std::map<std::string, ConversionTable, std::less<>>& ConversionTables()
{
    using namespace DeprecatedPresets;
    // Built once, on the first call. The string keys repeat the variable names because the
    // reference text identifies each table by that name.
    static const std::map<std::string, ConversionTable, std::less<>> tables = {
        {"kBassCharacsConversionTable", View(kBassCharacsConversionTable)},
        {"kLeadCharacsConversionTable", View(kLeadCharacsConversionTable)},
        {"kPadCharacsConversionTable", View(kPadCharacsConversionTable)},
        {"kSFXCharacsConversionTable", View(kSFXCharacsConversionTable)},
        {"kStringsCharacsConversionTable", View(kStringsCharacsConversionTable)},
    };
    return tables;
}
} // namespace

TEST(TagVocabulary, ConversionTablesMatchTheTable)
{
    std::map<std::string, std::size_t> counts;
    std::string current;
    for (const auto& row : Rows(CatalogueTables::kConversionTable))
    {
        // A blank first cell means that the row belongs to the same table as the row above.
        // Otherwise the name runs up to the first space, which cuts off padding and anything
        // written after it.
        const auto name = row.at(0).find_first_not_of(' ') == std::string_view::npos
                              ? current
                              : std::string(row.at(0).substr(0, row.at(0).find(' ')));
        current = name;
        const std::string key = Text(row.at(1));
        SCOPED_TRACE(name + " " + key);
        ++counts[name];
        // at throws for a name that is not registered above. The string behind the expected view
        // is a temporary that lives until the comparison is done.
        EXPECT_EQ(ConversionTables().at(name).find(key), std::optional<std::string_view>(Text(row.at(2))));
    }
    const std::map<std::string, std::size_t> expectedCounts = {
        {"kBassCharacsConversionTable", 6},    {"kLeadCharacsConversionTable", 10},
        {"kPadCharacsConversionTable", 14},    {"kSFXCharacsConversionTable", 3},
        {"kStringsCharacsConversionTable", 3},
    };
    // Comparing whole maps also catches a table name that turns up unexpectedly or not at all.
    // With the sizes checked below, an entry that was added to the code but not to the reference
    // text is noticed too.
    EXPECT_EQ(counts, expectedCounts);
    for (const auto& [name, table] : ConversionTables())
        EXPECT_EQ(table.size, expectedCounts.at(name)) << name;
}

TEST(TagVocabulary, ConversionLookupIsExact)
{
    // Near misses that differ by case, by a space in front or behind, or by the table they are
    // looked up in. Each must come back empty and not fall back to a similar key.
    const struct
    {
        const char* table;
        const char* key;
    } misses[] = {
        {"kBassCharacsConversionTable", "dark"},          {"kBassCharacsConversionTable", " Dark"},
        {"kBassCharacsConversionTable", "Dark "},         {"kBassCharacsConversionTable", ""},
        {"kPadCharacsConversionTable", "SoundTrack"},     {"kLeadCharacsConversionTable", "Digital"},
        {"kSFXCharacsConversionTable", "Noise Sequence"},
    };
    for (const auto& m : misses)
        EXPECT_EQ(ConversionTables().at(m.table).find(m.key), std::nullopt)
            << m.table << " '" << m.key << "'";
}
