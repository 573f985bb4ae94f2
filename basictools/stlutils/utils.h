#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::stlutils
{
inline constexpr uint64_t kNoTokenLimit = std::numeric_limits<uint64_t>::max();

// Replaces every occurrence of `from`; inserted text is never searched again.
std::string replace_all(std::string text, const std::string& from, const std::string& to, bool& replaced);

// Character-set mode: every character of `delimiters` separates, runs count as one, no empty tokens.
// Whole-delimiter mode: `delimiters` is one separator string and empty tokens are kept.
// Tokens are appended to `tokens`.
void tokenize(std::string_view text, std::vector<std::string>& tokens, std::string_view delimiters,
              bool wholeDelimiter = false, uint64_t maxTokens = kNoTokenLimit);
void tokenize(std::string_view text, std::vector<std::string_view>& tokens, std::string_view delimiters,
              bool wholeDelimiter = false, uint64_t maxTokens = kNoTokenLimit);
}

namespace Orvane
{
// Dotted version number; only major.minor.patch take part in comparisons.
class Version
{
public:
    explicit Version(std::string_view text);

    friend auto operator<=>(const Version&, const Version&) = default;

    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
};
}
