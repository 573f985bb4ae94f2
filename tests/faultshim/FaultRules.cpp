/*
 * Turns the text of the fault rules into SRule values, or into nothing plus a message. ParseRules
 * cuts the text at commas and hands each piece to ParseRule, which settles the point, then the
 * occurrence, then the action. The first bad piece ends the parse, and the rules read before it
 * are dropped. PointName goes the other way, from a point to its name in the same table.
 */
#include "FaultRules.h"

#include <cstring>
#include <string_view>

namespace Orvane::FaultShim
{
namespace
{
// Indexed by EPoint, so the order must be that of the enum. The assert below catches a wrong
// count, but not two names swapped.
constexpr const char* kPointNames[] = {"create", "tmpfile", "header-write", "data-write", "seek-start", "fsync",
                                       "xattr",  "access",  "link",         "rename",     "chown",  "unlink"};
static_assert(std::size(kPointNames) == static_cast<std::size_t>(EPoint::Count));

constexpr const char* kStop = "STOP";
constexpr int kLastErrno = 4095;

std::optional<EPoint> PointOf(std::string_view name)
{
    for (std::size_t point = 0; point < std::size(kPointNames); ++point)
        if (name == kPointNames[point])
            return static_cast<EPoint>(point);
    return std::nullopt;
}

// The libc names the errno, save the few aliases it never prints.
std::optional<int> ErrnoOf(std::string_view name)
{
    // On Linux this shares its number with EOPNOTSUPP, the name the libc gives, so the scan below
    // would not find it.
    if (name == "ENOTSUP")
        return ENOTSUP;
    if (name == "EWOULDBLOCK")
        return EWOULDBLOCK;
    // Numbers without a name give null and are skipped.
    for (int error = 1; error <= kLastErrno; ++error)
        if (const char* known = ::strerrorname_np(error); known != nullptr && name == known)
            return error;
    return std::nullopt;
}

std::optional<uint64_t> OccurrenceOf(std::string_view text)
{
    if (text == "*")
        return kEveryOccurrence;
    // At most 18 digits stay well below the uint64_t limit, so stoull cannot throw.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const uint64_t occurrence = std::stoull(std::string(text));
    // Zero is kEveryOccurrence in SRule, so "@0" would otherwise act as "@*".
    if (occurrence == 0)
        return std::nullopt;
    return occurrence;
}

// "rename=EXDEV@3" gives Rename, the number of EXDEV and occurrence 3; without "@3" the occurrence
// stays 1.
std::optional<SRule> ParseRule(std::string_view text, std::string& problem)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
    {
        problem = "no '=' in \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    SRule rule;
    const std::optional<EPoint> point = PointOf(text.substr(0, equals));
    if (!point)
    {
        problem = "unknown point in \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    rule.point = *point;
    std::string_view action = text.substr(equals + 1);
    if (const std::size_t at = action.find('@'); at != std::string_view::npos)
    {
        const std::optional<uint64_t> occurrence = OccurrenceOf(action.substr(at + 1));
        if (!occurrence)
        {
            problem = "bad occurrence in \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        rule.occurrence = *occurrence;
        action = action.substr(0, at);
    }
    rule.action = action;
    // STOP leaves the error at 0, a value no errno name can yield.
    if (action != kStop)
    {
        const std::optional<int> error = ErrnoOf(action);
        if (!error)
        {
            problem = "unknown action in \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        rule.error = *error;
    }
    return rule;
}
}

// The point must be a real one: Count lies past the end of the table.
const char* PointName(EPoint point)
{
    return kPointNames[static_cast<std::size_t>(point)];
}

std::optional<std::vector<SRule>> ParseRules(const std::string& text, std::string& problem)
{
    std::vector<SRule> rules;
    std::string_view rest = text;
    // Empty text skips the loop and gives an empty list, which is not an error.
    while (!rest.empty())
    {
        const std::size_t comma = rest.find(',');
        const std::optional<SRule> rule = ParseRule(rest.substr(0, comma), problem);
        if (!rule)
            return std::nullopt;
        rules.push_back(*rule);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // After a last comma the loop would end as if all were well, so "fsync=EIO," is caught
        // here. An empty piece in the middle fails in ParseRule for want of a '='.
        if (comma != std::string_view::npos && rest.empty())
        {
            problem = "empty rule at the end";
            return std::nullopt;
        }
    }
    return rules;
}
}
