#pragma once

// The rules a test gives the fault shim in ORVANE_FAULTS:
// "<point>=<action>[@<n>|@*]", comma-separated.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::FaultShim
{
enum class EPoint
{
    Create,
    Tmpfile,
    HeaderWrite,
    DataWrite,
    SeekStart,
    Fsync,
    Xattr,
    Access,
    Link,
    Rename,
    Chown,
    Unlink,
    Count
};

constexpr uint64_t kEveryOccurrence = 0;

struct SRule
{
    EPoint point = EPoint::Create;
    int error = 0; // 0: stop the process, then do the call
    std::string action;
    uint64_t occurrence = 1; // 1-based, or kEveryOccurrence
};

const char* PointName(EPoint point);

// The rules, or nothing with `problem` saying what is wrong.
std::optional<std::vector<SRule>> ParseRules(const std::string& text, std::string& problem);
}
