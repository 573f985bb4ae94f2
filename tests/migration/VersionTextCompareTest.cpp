/*
 * Checks the two version comparisons, strictly less and less or equal, against one table of text
 * pairs. The fixture runs the single test body once per row, with the row's name in the test name.
 * Together the rows fix how missing, empty, non-numeric, negative and oversized parts count, and
 * that a fourth part has no effect.
 */
#include "PresetDataMigrationRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
using Orvane::JuceOrvaneLib::LessOrEqualThanVersion;
using Orvane::JuceOrvaneLib::LessThanVersion;

struct CompareCase
{
    const char* name;
    std::string a;
    std::string b;
    // Both answers are stored per row, so a pair of equal versions shows as less false and
    // lessOrEqual true.
    bool less;
    bool lessOrEqual;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompareCase; without it a failing row would be printed as raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << "\"" << c.a << "\" vs \"" << c.b << "\"";
}

class VersionTextCompareTest : public ::testing::TestWithParam<CompareCase>
{
};

std::string CaseName(const ::testing::TestParamInfo<CompareCase>& info)
{
    // GoogleTest builds the test name from this, so names must be unique in the table and free of
    // blanks and punctuation.
    return info.param.name;
}

TEST_P(VersionTextCompareTest, ComparesThreeNumbers)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(LessThanVersion(c.a, c.b), c.less) << c.a << " < " << c.b;
    EXPECT_EQ(LessOrEqualThanVersion(c.a, c.b), c.lessOrEqual) << c.a << " <= " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VersionTextCompareTest,
    ::testing::Values(CompareCase{"OlderMinor", "4.89.12", "4.90.0", true, true},
                      CompareCase{"FourthNumberIgnored", "4.90.0.5", "4.90.0", false, true},
                      CompareCase{"NewerMinor", "4.90.0", "4.89.12", false, false},
                      CompareCase{"FourthPartsIgnored", "0.90.1.2234", "0.90.1.B", false, true},
                      CompareCase{"EmptyIsZero", "", "0.90.1.B", true, true},
                      CompareCase{"NewerPatch", "0.90.2", "0.90.1.B", false, false},
                      CompareCase{"TwoNumbers", "4.89", "4.90.0", true, true},
                      // numbers compare as numbers, not as text
                      CompareCase{"NumbersNotText", "1.9.0", "1.10.0", true, true},
                      // a trailing dot leaves minor and patch at 0; non-numeric parts count as 0
                      CompareCase{"TrailingDot", "4.", "4.0.0", false, true},
                      CompareCase{"LettersAreZero", "x.y.z", "0.0.0", false, true},
                      CompareCase{"EmptyMinor", "1..3", "1.0.3", false, true},
                      CompareCase{"LeadingBlank", " 2.1", "2.1.0", false, true},
                      CompareCase{"NegativeMajor", "-1.0.0", "0.0.0", true, true},
                      CompareCase{"LetterAfterDigits", "1.2b.3", "1.2.3", false, true},
                      // beyond the int range the number saturates instead of wrapping
                      CompareCase{"SaturatesAtIntMax", "99999999999.0", "2147483647.0", false, true},
                      CompareCase{"SaturatedIsLarger", "1.0.0", "99999999999.0", true, true}),
    CaseName);
} // namespace
