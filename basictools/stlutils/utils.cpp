/*
 * Provides text replacement, splitting and a version parser built on the splitting. Both tokenize
 * overloads forward to one template, which splits either at a set of characters or at a whole
 * separator string. Version splits its text at dots and turns the first three pieces into numbers.
 * Tokens of the string_view kind point into the input text, which has to outlive them.
 */
#include "stlutils/utils.h"

#include "logger/CLog.h"

#include <cctype>

namespace Orvane::stlutils
{
std::string replace_all(std::string text, const std::string& from, const std::string& to, bool& replaced)
{
    replaced = false;
    // An empty pattern matches at any position, so the loop below would never run out of matches;
    // the text goes back unchanged.
    if (from.empty())
        return text;

    const std::size_t toLength = to.size();
    std::size_t position = 0;
    while (position <= text.size())
    {
        position = text.find(from, position);
        if (position == std::string::npos)
            break;
        replaced = true;
        text.replace(position, from.size(), to);
        // Continues behind the inserted text, so a `to` that contains `from` cannot loop for ever.
        // With "/./" replaced by "/" in "/a/./b", the match at 2 gives "/a/b" and the search goes
        // on at 3.
        position += toLength;
    }
    return text;
}

namespace
{
template <typename Token>
void TokenizeImpl(std::string_view text, std::vector<Token>& tokens, std::string_view delimiters, bool wholeDelimiter,
                  uint64_t maxTokens)
{
    if (maxTokens == 0)
        return;

    if (wholeDelimiter)
    {
        if (delimiters.empty())
        {
            tokens.emplace_back(text);
            return;
        }
        // One leading separator gives no empty token, unlike those further on: ",a,,b," split at
        // "," gives "a", "", "b" and "".
        std::size_t start = text.starts_with(delimiters) ? delimiters.size() : 0;
        for (uint64_t count = 0; count < maxTokens; ++count)
        {
            const std::size_t found = text.find(delimiters, start);
            if (found == std::string_view::npos)
            {
                tokens.emplace_back(text.substr(start));
                return;
            }
            tokens.emplace_back(text.substr(start, found - start));
            start = found + delimiters.size();
        }
        return;
    }

    if (text.empty())
        return;
    if (delimiters.empty())
    {
        tokens.emplace_back(text);
        return;
    }

    uint64_t count = 0;
    std::size_t start = text.find_first_not_of(delimiters);
    // Once maxTokens is reached the rest is dropped, not joined to the last token: "a.b.c" split
    // at "." with a limit of 2 gives "a" and "b".
    while (start != std::string_view::npos && count < maxTokens)
    {
        const std::size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
        {
            tokens.emplace_back(text.substr(start));
            return;
        }
        tokens.emplace_back(text.substr(start, end - start));
        ++count;
        start = text.find_first_not_of(delimiters, end);
    }
}
}

void tokenize(std::string_view text, std::vector<std::string>& tokens, std::string_view delimiters, bool wholeDelimiter,
              uint64_t maxTokens)
{
    TokenizeImpl(text, tokens, delimiters, wholeDelimiter, maxTokens);
}

void tokenize(std::string_view text, std::vector<std::string_view>& tokens, std::string_view delimiters,
              bool wholeDelimiter, uint64_t maxTokens)
{
    TokenizeImpl(text, tokens, delimiters, wholeDelimiter, maxTokens);
}
}

namespace Orvane
{
namespace
{
// Reads an int the way the C decimal conversion does: blanks, a sign, digits; 0 when none.
int32_t ReadLeadingInt(std::string_view token)
{
    std::size_t position = 0;
    while (position < token.size() && std::isspace(static_cast<unsigned char>(token[position])))
        ++position;
    bool negative = false;
    if (position < token.size() && (token[position] == '+' || token[position] == '-'))
    {
        negative = token[position] == '-';
        ++position;
    }

    int64_t value = 0;
    for (; position < token.size() && std::isdigit(static_cast<unsigned char>(token[position])); ++position)
    {
        value = value * 10 + (token[position] - '0');
        // Stops past 2147483648, so a long run of digits cannot overflow the 64 bits; the value is
        // then already large enough to be clamped below. 2147483648 itself must pass, because with
        // a minus sign it is the lowest int32_t.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
}

Version::Version(std::string_view text)
{
    if (text.empty())
    {
        CSingleton<CLog>::getInstance()->buildLog("common", kLogNotice, "Empty version");
        return;
    }

    std::vector<std::string_view> numbers;
    // Runs of dots count as one: "5..2" gives major 5 and minor 2, and patch keeps its 0.
    stlutils::tokenize(text, numbers, ".");
    if (numbers.size() > 3)
        CSingleton<CLog>::getInstance()->buildLog(
            "common", kLogNotice,
            "Version provided with more than 3 numbers. Be careful, comparison is only performed on the 3 first numbers");

    int32_t* const fields[] = {&major, &minor, &patch};
    for (std::size_t i = 0; i < numbers.size() && i < 3; ++i)
        *fields[i] = ReadLeadingInt(numbers[i]);
}
}
