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
    for (const Case& c : {Case{"aaa", "a", "aa", "aaaaaa", true}, Case{"abc", "x", "y", "abc", false},
                          Case{"a/././b", "/./", "/", "a/./b", true}, Case{"say \"hi\"", "\"", "\"\"", "say \"\"hi\"\"", true},
                          Case{"", "a", "b", "", false}, Case{"abc", "", "x", "abc", false}})
    {
        bool replaced = !c.replaced;
        EXPECT_EQ(replace_all(c.text, c.from, c.to, replaced), c.expected) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

struct SplitCase
{
    std::string text;
    std::string delimiters;
    bool whole;
    uint64_t maxTokens;
    Strings expected;
};

class TokenizeTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(TokenizeTest, BothFormsAgree)
{
    const SplitCase& c = GetParam();
    Strings strings{"kept"};
    tokenize(c.text, strings, c.delimiters, c.whole, c.maxTokens);
    Strings expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(strings, expected);

    std::vector<std::string_view> views;
    tokenize(c.text, views, c.delimiters, c.whole, c.maxTokens);
    EXPECT_EQ(Strings(views.begin(), views.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CharacterSet, TokenizeTest,
    ::testing::Values(SplitCase{" \tLogRotate  3\t", "\t ", false, kNoTokenLimit, {"LogRotate", "3"}},
                      SplitCase{"\t \t", "\t ", false, kNoTokenLimit, {}},
                      SplitCase{"a;b", ";", false, 1, {"a"}},
                      SplitCase{"a;b", ";", false, 0, {}},
                      SplitCase{"a b", "", false, kNoTokenLimit, {"a b"}},
                      SplitCase{"", ";", false, kNoTokenLimit, {}},
                      SplitCase{"..2..3", ".", false, kNoTokenLimit, {"2", "3"}}));

INSTANTIATE_TEST_SUITE_P(
    WholeDelimiter, TokenizeTest,
    ::testing::Values(SplitCase{"a::b::", "::", true, kNoTokenLimit, {"a", "b", ""}},
                      SplitCase{"::a", "::", true, kNoTokenLimit, {"a"}},
                      SplitCase{"::::a", "::", true, kNoTokenLimit, {"", "a"}},
                      SplitCase{"::", "::", true, kNoTokenLimit, {""}},
                      SplitCase{"", "::", true, kNoTokenLimit, {""}},
                      SplitCase{"a::b::c", "::", true, 2, {"a", "b"}}));
}
