/*
 * Checks the string helpers replace_all and tokenize with tables of inputs and expected results.
 * Each split case runs through both forms of tokenize, the one filling strings and the one filling
 * views, and both must give the same tokens. The two instantiations cover the two ways of reading
 * the delimiter text: as a set of characters and as one whole string.
 */
#include "stlutils/utils.h"

#include <gtest/gtest.h>

namespace
{
using Orvane::stlutils::kNoTokenLimit;
using Orvane::stlutils::replace_all;
using Orvane::stlutils::tokenize;
using Strings = std::vector<std::string>;

TEST(ReplaceAllTest, InsertedTextIsNotSearchedAgain)
{
    struct Case
    {
        std::string text, from, to, expected;
        bool replaced;
    };
    // In "a/././b" the first "/./" becomes "/" and the search goes on behind it at "./b", which
    // holds no further match, so "a/./b" remains. An empty search text changes nothing and reports
    // false.
    for (const Case& c : {Case{"aaa", "a", "aa", "aaaaaa", true}, Case{"abc", "x", "y", "abc", false},
                          Case{"a/././b", "/./", "/", "a/./b", true}, Case{"say \"hi\"", "\"", "\"\"", "say \"\"hi\"\"", true},
                          Case{"", "a", "b", "", false}, Case{"abc", "", "x", "abc", false}})
    {
        // Starts as the opposite of the expected value, so the check fails if replace_all leaves
        // the flag unwritten.
        bool replaced = !c.replaced;
        EXPECT_EQ(replace_all(c.text, c.from, c.to, replaced), c.expected) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

struct SplitCase
{
    const char* name;
    std::string text;
    std::string delimiters;
    // False splits at any single character of delimiters; true splits only where the complete text
    // occurs.
    bool whole;
    uint64_t maxTokens;
    Strings expected;
};

class TokenizeTest : public ::testing::TestWithParam<SplitCase>
{
};

// Both instantiations have a case called "EmptyText"; the instantiation prefix keeps the full test
// names distinct.
std::string CaseName(const ::testing::TestParamInfo<SplitCase>& info)
{
    return info.param.name;
}

TEST_P(TokenizeTest, BothFormsAgree)
{
    const SplitCase& c = GetParam();
    // The existing entry must survive, because tokenize appends to the strings it is given.
    Strings strings{"kept"};
    tokenize(c.text, strings, c.delimiters, c.whole, c.maxTokens);
    Strings expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(strings, expected);

    std::vector<std::string_view> views;
    tokenize(c.text, views, c.delimiters, c.whole, c.maxTokens);
    EXPECT_EQ(Strings(views.begin(), views.end()), c.expected);
}

// Runs of delimiters collapse and give no empty tokens. A limit drops the rest: "a;b" with a limit
// of one gives "a" alone.
INSTANTIATE_TEST_SUITE_P(
    CharacterSet, TokenizeTest,
    ::testing::Values(SplitCase{"BlanksAndTabsCollapse", " \tLogRotate  3\t", "\t ", false, kNoTokenLimit,
                                {"LogRotate", "3"}},
                      SplitCase{"OnlyDelimiters", "\t \t", "\t ", false, kNoTokenLimit, {}},
                      SplitCase{"LimitOfOne", "a;b", ";", false, 1, {"a"}},
                      SplitCase{"LimitOfZero", "a;b", ";", false, 0, {}},
                      SplitCase{"NoDelimiters", "a b", "", false, kNoTokenLimit, {"a b"}},
                      SplitCase{"EmptyText", "", ";", false, kNoTokenLimit, {}},
                      SplitCase{"LeadingAndDoubledDelimiters", "..2..3", ".", false, kNoTokenLimit, {"2", "3"}}),
    CaseName);

// One leading delimiter is skipped, after which empty tokens count: "::::a" gives "" and "a", and
// "a::b::" ends with "".
INSTANTIATE_TEST_SUITE_P(
    WholeDelimiter, TokenizeTest,
    ::testing::Values(SplitCase{"TrailingDelimiterGivesEmptyToken", "a::b::", "::", true, kNoTokenLimit,
                                {"a", "b", ""}},
                      SplitCase{"LeadingDelimiterSkipped", "::a", "::", true, kNoTokenLimit, {"a"}},
                      SplitCase{"DoubledLeadingDelimiter", "::::a", "::", true, kNoTokenLimit, {"", "a"}},
                      SplitCase{"DelimiterOnly", "::", "::", true, kNoTokenLimit, {""}},
                      SplitCase{"EmptyText", "", "::", true, kNoTokenLimit, {""}},
                      SplitCase{"LimitOfTwo", "a::b::c", "::", true, 2, {"a", "b"}}),
    CaseName);
}
