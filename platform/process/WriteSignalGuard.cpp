#include "WriteSignalGuard.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace Orvane::Platform
{
namespace
{
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kEndingSignals) / sizeof(kEndingSignals[0]);

struct SRegistration
{
    int folder = -1;
    char name[NAME_MAX + 1] = {};
    int descriptor = -1;
    bool emptyFirst = false;
};

// Held by a registration, and for good by the handler that cleans up. A
// registration blocks the ending signals on its thread while it holds the
// lock, so a handler never waits for the thread it interrupted.
std::atomic<bool> sLocked{false};
SRegistration sRegistration;

std::atomic<bool> sClaimed{false};
std::atomic<bool> sCleanedUp{false};
static_assert(std::atomic<bool>::is_always_lock_free);

struct sigaction sEarlier[kSignalCount];
bool sInstalled[kSignalCount];
struct sigaction sEarlierFileSize;
bool sFileSizeIgnored = false;

void Lock()
{
    while (sLocked.exchange(true, std::memory_order_acquire))
    {
    }
}

void Unlock()
{
    sLocked.store(false, std::memory_order_release);
}

bool LeadsTo(int folder, const char* name, int descriptor)
{
    struct stat open{};
    struct stat named{};
    return ::fstat(descriptor, &open) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void CleanUp(const SRegistration& registration)
{
    if (registration.folder < 0)
        return;
    if (registration.descriptor >= 0 && registration.emptyFirst)
        ::ftruncate(registration.descriptor, 0);
    if (registration.descriptor < 0 || LeadsTo(registration.folder, registration.name, registration.descriptor))
        ::unlinkat(registration.folder, registration.name, 0);
}

void CleanUpThenEnd(int signal)
{
    if (!sClaimed.exchange(true))
    {
        Lock();
        CleanUp(sRegistration);
        sCleanedUp.store(true);
    }
    else
    {
        // Ending now would cut short the clean-up running on another thread.
        while (!sCleanedUp.load())
        {
        }
    }
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while the handler runs; it ends the process once it returns.
    ::raise(signal);
}

bool IsDefault(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

sigset_t EndingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals)
        sigaddset(&signals, signal);
    return signals;
}

void Register(const SRegistration& registration)
{
    const sigset_t ending = EndingSignals();
    sigset_t earlier;
    ::pthread_sigmask(SIG_BLOCK, &ending, &earlier);
    Lock();
    sRegistration = registration;
    Unlock();
    ::pthread_sigmask(SIG_SETMASK, &earlier, nullptr);
}

SRegistration Named(int folder, const char* name)
{
    SRegistration registration;
    registration.folder = folder;
    std::strncpy(registration.name, name, NAME_MAX);
    registration.name[NAME_MAX] = '\0';
    return registration;
}
}

CWriteSignalGuard::CWriteSignalGuard()
{
    struct sigaction handler{};
    handler.sa_handler = CleanUpThenEnd;
    // Another ending signal on the same thread waits until this one is done.
    handler.sa_mask = EndingSignals();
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
    Register(Named(folder, name));
}

void CWriteSignalGuard::CleanUpOnSignal(int folder, const char* name, int descriptor, bool emptyFirst)
{
    SRegistration registration = Named(folder, name);
    registration.descriptor = descriptor;
    registration.emptyFirst = emptyFirst;
    Register(registration);
}

void CWriteSignalGuard::Forget()
{
    Register(SRegistration{});
}
}
