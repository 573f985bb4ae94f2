/*
 * Compares the writer's output character by character with fixed archive texts. A default preset
 * gives the base text; its beginning, up to the maps, is joined with the expected map text for
 * records with parameters. Further tests cover float formatting, non-finite values, an unusual
 * global locale and the place where the string map's class information appears.
 */
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArchiveText.h"

using namespace Orvane::JuceOrvaneLib;
using ArchiveText::kHead;
using ArchiveText::Write;

namespace
{
const std::string kDefaultPreset =
    "22 serialization::archive 10 0 7 0 7 0  0  0 0  7 Unknown 0 0 0 0 0 0 0  0 0  0 0 0 0 -1 0 0 0  0 0 0 0 0 0 0 7 "
    "0 0 0 0 0 0 0 0 0 0";
// The default preset up to and including mPartLists.
const std::string kDefaultPresetBeforeMaps = kDefaultPreset.substr(0, kDefaultPreset.size() - std::string("0 0 0 0 0 0").size());

struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would print 1234567 as 1.234.567 and
    // 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(ArchiveWrite, DefaultPresetGivesTheReferenceText)
{
    PresetData pd;
    EXPECT_EQ(Write(pd), kDefaultPreset);
}

TEST(ArchiveWrite, ParameterMapEntryCarriesMapAndPairClassInformation)
{
    PresetData pd;
    pd.mParameters["A"] = 0.5f;
    // Class information 0 0, count 1, item version 0, 0 0 for the pair type, the entry, then 0 0
    // for the empty string map.
    EXPECT_EQ(Write(pd), kDefaultPresetBeforeMaps + "0 0 1 0 0 0 1 A 0.5 0 0");
}

TEST(ArchiveWrite, FloatsUseGeneralNotationAtEightDigits)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},          {1.0f / 3.0f, "0.33333334"}, {1e-7f, "1e-07"}, {0.0f, "0"},
        {1.0f, "1"},            {-2.25f, "-2.25"},           {1e8f, "1e+08"},  {123456789.0f, "1.2345679e+08"},
        {0.1f, "0.1"},          {16777216.0f, "16777216"},
    };
    // Exponent form starts at nine digits before the point: 16777216 has eight and stays plain,
    // while 123456789 is rounded to eight digits with an exponent.
    for (const auto& c : cases)
    {
        PresetData pd;
        pd.mParameters["A"] = c.value;
        EXPECT_EQ(Write(pd), kDefaultPresetBeforeMaps + "0 0 1 0 0 0 1 A " + c.text + " 0 0") << c.text;
    }
}

TEST(ArchiveWrite, NonFiniteParametersAreWrittenAsZeroAndZeroedInTheRecord)
{
    PresetData pd;
    pd.mParameters["a"] = std::numeric_limits<float>::quiet_NaN();
    pd.mParameters["b"] = std::numeric_limits<float>::infinity();
    pd.mParameters["c"] = -std::numeric_limits<float>::infinity();
    pd.mParameters["d"] = 0.75f;
    EXPECT_EQ(Write(pd), kDefaultPresetBeforeMaps + "0 0 4 0 0 0 1 a 0 1 b 0 1 c 0 1 d 0.75 0 0");
    EXPECT_EQ(pd.mParameters["a"], 0.0f);
    EXPECT_EQ(pd.mParameters["b"], 0.0f);
    EXPECT_EQ(pd.mParameters["c"], 0.0f);
    EXPECT_EQ(pd.mParameters["d"], 0.75f);
}

TEST(ArchiveWrite, NumbersIgnoreTheProgramLocale)
{
    // Set before the streams are made, because a new stream takes the global locale, and put back
    // before the checks so that later tests do not inherit it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    PresetData pd;
    pd.mParameters["A"] = 1234.5f;
    pd.mId.mNumber64 = 1234567;
    const std::string text = Write(pd);
    const PresetData back = ArchiveText::ReadPreset(text);
    std::locale::global(previous);

    EXPECT_NE(text.find(" 1234567 "), std::string::npos) << text;
    EXPECT_NE(text.find(" 1234.5 "), std::string::npos) << text;
    EXPECT_EQ(back, pd);
}

TEST(ArchiveWrite, HeaderMetadataTypeIntroducesTheStringParameterMap)
{
    PresetData pd;
    pd.mId.mArtist = "Ann";
    pd.mStringParameters["k"] = "v";
    const std::string text = Write(pd);
    // Metadata map: class information, one entry with the pair's class information.
    EXPECT_NE(text.find(" 0 0 1 0 0 0 6 Artist 3 Ann 0 0 0 7"), std::string::npos) << text;
    // mStringParameters: no class information of its own, and the pair type is known.
    EXPECT_EQ(text.substr(text.size() - 12), " 1 0 1 k 1 v");
}
