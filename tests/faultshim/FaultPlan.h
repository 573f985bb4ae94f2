#pragma once

// What the fault shim does at each occurrence of a point: counts it, and
// stops the process or names the errno to fail it with.
#include "FaultFolder.h"
#include "FaultRules.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <vector>

namespace Orvane::FaultShim
{
class CFaultPlan
{
public:
    CFaultPlan(std::vector<SRule> rules, CFaultFolder folder, std::filesystem::path log);

    const CFaultFolder& Folder() const { return mFolder; }

    // One more occurrence of the point: stops the process first if a rule
    // says so, then returns the errno to fail the call with, or 0 to do it.
    int Occur(EPoint point);
    // Either point may act on the same call; every stop comes before a failure.
    int Occur(EPoint first, EPoint second);

private:
    struct SAction
    {
        bool stop = false;
        const SRule* failure = nullptr;
    };
    void Collect(EPoint point, SAction& action);
    int Act(const SAction& action);
    void Log(const SRule& rule, uint64_t occurrence) const;

    std::vector<SRule> mRules;
    CFaultFolder mFolder;
    std::filesystem::path mLog;
    std::array<std::atomic<uint64_t>, static_cast<std::size_t>(EPoint::Count)> mCounts{};
};

// The plan from the environment once the shim is loaded; nothing before, or
// when no rules are given.
CFaultPlan* Plan();
}
