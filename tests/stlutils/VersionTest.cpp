/*
 * Checks how Version reads a text into three numbers, which notice it logs on the way, and how two
 * versions compare. The parse cases come from a table and run under a fixture that captures the
 * log; the comparisons need no capture.
 */
#include "LogCapture.h"
#include "stlutils/utils.h"

#include <gtest/gtest.h>

namespace
{
using Orvane::Version;

struct ParseCase
{
    const char* name;
    std::string text;
    int32_t major, minor, patch;
    // Empty means that nothing at all may be logged.
    std::string notice;
};

class VersionParseTest : public ::testing::TestWithParam<ParseCase>
{
protected:
    // Built before the test body runs, so what the Version constructor logs is already captured.
    CLogCapture mLog{{"common", kLogNotice}};
};

std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info)
{
    return info.param.name;
}

TEST_P(VersionParseTest, ReadsFirstThreeNumbers)
{
    const ParseCase& c = GetParam();
    const Version version(c.text);
    EXPECT_EQ(version.major, c.major);
    EXPECT_EQ(version.minor, c.minor);
    EXPECT_EQ(version.patch, c.patch);
    if (c.notice.empty())
        EXPECT_EQ(mLog.Text(), "");
    else
        EXPECT_NE(mLog.Text().find("| " + c.notice + "\n"), std::string::npos) << mLog.Text();
}

const std::string kMoreThanThree =
    "Version provided with more than 3 numbers. Be careful, comparison is only performed on the 3 first numbers";

// Empty parts are skipped, so "..2..3" reads as 2, 3, 0. Digits before a letter count, so "2b" is
// 2, while a part without leading digits is 0. A number beyond int32_t stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, VersionParseTest,
                         ::testing::Values(ParseCase{"Empty", "", 0, 0, 0, "Empty version"},
                                           ParseCase{"MajorOnly", "1", 1, 0, 0, ""},
                                           ParseCase{"LeadingDots", "..2..3", 2, 3, 0, ""},
                                           ParseCase{"FourthPartNotice", "5.4.3.B", 5, 4, 3, kMoreThanThree},
                                           ParseCase{"FourthPartNoticeWithZeros", "0.90.0.B", 0, 90, 0, kMoreThanThree},
                                           ParseCase{"DigitsBeforeLetter", "1.2b.3", 1, 2, 3, ""},
                                           ParseCase{"LetterCountsAsZero", "B.1", 0, 1, 0, ""},
                                           ParseCase{"SignsAndBlank", " -1.+2.3", -1, 2, 3, ""},
                                           ParseCase{"SaturatesAtIntMax", "99999999999.1", 2147483647, 1, 0, ""}),
                         CaseName);

TEST(VersionCompareTest, OnlyThreeNumbersCount)
{
    // Parts compare as numbers: 9 is below 10, though "9" sorts after "10" as text.
    EXPECT_LT(Version("1.9.9"), Version("1.10.0"));
    EXPECT_EQ(Version("2.1.1"), Version("2.1.1.7"));
    EXPECT_LT(Version("-1.0.0"), Version("0.0.0"));
    // Absent parts count as zero, so "4.90" and "4.90.0" are equal.
    EXPECT_LE(Version("4.89"), Version("4.90.0"));
    EXPECT_LE(Version("4.90.0"), Version("4.90"));
    EXPECT_FALSE(Version("4.90.1") <= Version("4.90.0"));
}
}
