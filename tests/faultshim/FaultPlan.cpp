/*
 * Load runs when the library is loaded, builds one plan from the environment and publishes it in
 * sPlan, from where Plan hands it out. Occur passes each point to Collect, which counts it, logs
 * the matching rules and gathers their effect in an SAction; Act then stops the process or returns
 * the errno. The rules stay unchanged after construction, so SAction can point into them, and the
 * counters shared between threads are atomic.
 */
#include "FaultPlan.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Orvane::FaultShim
{
namespace
{
// A typo in a test must not pass for a run without faults.
constexpr int kBadRulesStatus = 97;

std::atomic<CFaultPlan*> sPlan{nullptr};

[[noreturn]] void Refuse(const std::string& problem)
{
    std::fprintf(stderr, "orvane_faultshim: %s\n", problem.c_str());
    // _exit flushes no stdio buffers, so the message is pushed out first.
    std::fflush(stderr);
    ::_exit(kBadRulesStatus);
}

__attribute__((constructor)) void Load()
{
    const char* rulesText = std::getenv("ORVANE_FAULTS");
    if (rulesText == nullptr || rulesText[0] == '\0')
        return;
    std::string problem;
    std::optional<std::vector<SRule>> rules = ParseRules(rulesText, problem);
    if (!rules)
        Refuse("ORVANE_FAULTS: " + problem);
    const char* folder = std::getenv("ORVANE_FAULT_FOLDER");
    if (folder == nullptr || folder[0] != '/')
        Refuse("ORVANE_FAULT_FOLDER must be an absolute path");
    char real[PATH_MAX];
    // CFaultFolder compares with resolved paths, so symbolic links in the given one must be
    // resolved here.
    if (::realpath(folder, real) == nullptr)
        Refuse(std::string("ORVANE_FAULT_FOLDER not found: ") + folder);
    const char* log = std::getenv("ORVANE_FAULT_LOG");
    // Lives as long as the process: a later call may come from any thread, even at exit.
    sPlan = new CFaultPlan(std::move(*rules), CFaultFolder(real), log != nullptr ? log : "");
}
}

CFaultPlan::CFaultPlan(std::vector<SRule> rules, CFaultFolder folder, std::filesystem::path log)
    : mRules(std::move(rules)), mFolder(std::move(folder)), mLog(std::move(log))
{
}

int CFaultPlan::Occur(EPoint point)
{
    SAction action;
    Collect(point, action);
    return Act(action);
}

int CFaultPlan::Occur(EPoint first, EPoint second)
{
    // Both points are counted, even if a rule on the first already fails the call.
    SAction action;
    Collect(first, action);
    Collect(second, action);
    return Act(action);
}

void CFaultPlan::Collect(EPoint point, SAction& action)
{
    // Counting starts at 1, and the atomic increment gives two threads different numbers.
    const uint64_t occurrence = ++mCounts[static_cast<std::size_t>(point)];
    for (const SRule& rule : mRules)
    {
        if (rule.point != point || (rule.occurrence != kEveryOccurrence && rule.occurrence != occurrence))
            continue;
        Log(rule, occurrence);
        // Error 0 marks a stop. Of several failing rules the first in order wins, but the later
        // ones are logged too.
        if (rule.error == 0)
            action.stop = true;
        else if (action.failure == nullptr)
            action.failure = &rule;
    }
}

int CFaultPlan::Act(const SAction& action)
{
    // The process halts here until SIGCONT, then goes on to the failure, if one was chosen.
    if (action.stop)
        std::raise(SIGSTOP);
    return action.failure != nullptr ? action.failure->error : 0;
}

// Raw system calls: the log's own writes are no occurrences.
void CFaultPlan::Log(const SRule& rule, uint64_t occurrence) const
{
    if (mLog.empty())
        return;
    const std::string line =
        std::string(PointName(rule.point)) + " " + std::to_string(occurrence) + " " + rule.action + "\n";
    const long descriptor =
        ::syscall(SYS_openat, AT_FDCWD, mLog.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // A log that cannot be opened loses the line, not the fault.
    if (descriptor < 0)
        return;
    ::syscall(SYS_write, descriptor, line.data(), line.size());
    ::syscall(SYS_close, descriptor);
}

CFaultPlan* Plan()
{
    return sPlan.load();
}
}
