#include "WriteSignalGuard.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace Orvane::Platform
{
namespace
{
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kEndingSignals) / sizeof(kEndingSignals[0]);

// Read by the handler: the folder is set last and cleared first, so the
// handler never sees a name that is being written.
std::atomic<int> sFolder{-1};
char sName[NAME_MAX + 1];

struct sigaction sEarlier[kSignalCount];
bool sInstalled[kSignalCount];
struct sigaction sEarlierFileSize;
bool sFileSizeIgnored = false;

void RemoveThenEnd(int signal)
{
    const int folder = sFolder.exchange(-1);
    if (folder >= 0)
        ::unlinkat(folder, sName, 0);
    // SA_RESETHAND has put the default action back; it runs once the handler returns.
    ::raise(signal);
}

bool IsDefault(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}
}

CWriteSignalGuard::CWriteSignalGuard()
{
    struct sigaction handler{};
    handler.sa_handler = RemoveThenEnd;
    handler.sa_flags = SA_RESETHAND;
    sigemptyset(&handler.sa_mask);
    for (int index = 0; index < kSignalCount; ++index)
    {
        ::sigaction(kEndingSignals[index], nullptr, &sEarlier[index]);
        // A signal with a handler of its own, or one ignored (nohup), keeps it.
        sInstalled[index] = IsDefault(sEarlier[index]) &&
                            ::sigaction(kEndingSignals[index], &handler, nullptr) == 0;
    }

    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, nullptr, &sEarlierFileSize);
    sFileSizeIgnored = IsDefault(sEarlierFileSize) && ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

CWriteSignalGuard::~CWriteSignalGuard()
{
    Forget();
    for (int index = 0; index < kSignalCount; ++index)
        if (sInstalled[index])
            ::sigaction(kEndingSignals[index], &sEarlier[index], nullptr);
    if (sFileSizeIgnored)
        ::sigaction(SIGXFSZ, &sEarlierFileSize, nullptr);
}

void CWriteSignalGuard::RemoveOnSignal(int folder, const char* name)
{
    sFolder = -1;
    std::strncpy(sName, name, NAME_MAX);
    sName[NAME_MAX] = '\0';
    sFolder = folder;
}

void CWriteSignalGuard::Forget()
{
    sFolder = -1;
}
}
