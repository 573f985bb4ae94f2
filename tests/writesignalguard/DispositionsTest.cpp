/*
 * Runs each pairing of a signal and an earlier disposition in a forked child and looks at what the
 * guard makes of it. Dispositions and sHandled belong to the whole process, so a child per pairing
 * keeps one from reaching the next. Within a child, Dispose comes before the guard is built, and
 * Require turns a failed condition into exit status 1 for the parent to check.
 */
#include "FileSystemFixtures.h"
#include "ForkedChild.h"
#include "ScratchFolder.h"
#include "process/WriteSignalGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;
using Orvane::Platform::CWriteSignalGuard;
using namespace FileSystemFixtures;

enum class EDisposition
{
    kDefault,
    kIgnored,
    kOwnHandler
};

// A type a handler may write while other code reads it; the children inherit it as 0.
volatile sig_atomic_t sHandled = 0;

void OwnHandler(int)
{
    sHandled = 1;
}

void Dispose(int signal, EDisposition disposition)
{
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_handler = disposition == EDisposition::kIgnored  ? SIG_IGN
                        : disposition == EDisposition::kDefault ? SIG_DFL
                                                                : OwnHandler;
    ::sigaction(signal, &action, nullptr);
}

const char* NameOf(EDisposition disposition)
{
    return disposition == EDisposition::kIgnored  ? "ignored"
           : disposition == EDisposition::kDefault ? "default"
                                                   : "own handler";
}

void (*HandlerOf(int signal))(int)
{
    // A null new action makes sigaction report the current one and change nothing.
    struct sigaction action{};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// In the child: a failed condition shows in its exit status.
void Require(bool condition)
{
    // _exit skips the exit handlers and buffered output the child copied from the test process.
    if (!condition)
        ::_exit(1);
}

// An ignored ending signal (nohup) or one the process handles itself goes on
// doing that: the process lives on and the registered file stays.
TEST(DispositionsTest, SignalsIgnoredOrHandledKeepTheirWay)
{
    CScratchFolder scratch("signalguard");
    // The default is left out, since the guard's handler would then end the child.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        for (const EDisposition disposition : {EDisposition::kIgnored, EDisposition::kOwnHandler})
        {
            SCOPED_TRACE(::testing::Message() << ::strsignal(signal) << ", " << NameOf(disposition));
            WriteBytes(scratch.Path() / "sample.wav", "half a sample");
            const int status = RunInChild([&] {
                Dispose(signal, disposition);
                CWriteSignalGuard guard;
                guard.RemoveOnSignal(::open(scratch.Path().c_str(), O_PATH | O_DIRECTORY), "sample.wav");
                ::raise(signal);
                // raise returns after a handler has run on this thread, so the flag is settled;
                // getting here at all shows that the child lived on.
                Require(sHandled == (disposition == EDisposition::kOwnHandler ? 1 : 0));
            });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(Names(scratch.Path()), std::set<std::string>{"sample.wav"});
        }
}

// While the guard lives, only the signals left at their default change: the
// ending ones to its handler, SIGXFSZ to ignored; once it dies, each is back.
TEST(DispositionsTest, TheGuardChangesOnlyDefaultsAndPutsThemBack)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
        for (const EDisposition disposition :
             {EDisposition::kDefault, EDisposition::kIgnored, EDisposition::kOwnHandler})
        {
            SCOPED_TRACE(::testing::Message() << ::strsignal(signal) << ", " << NameOf(disposition));
            const int status = RunInChild([&] {
                Dispose(signal, disposition);
                const auto earlier = HandlerOf(signal);
                {
                    // The inner scope ends the guard before the last check, which needs its
                    // destructor to have run.
                    CWriteSignalGuard guard;
                    const auto during = HandlerOf(signal);
                    // An earlier choice must stand for all four signals, so it is tested before
                    // the special case of SIGXFSZ.
                    if (disposition != EDisposition::kDefault)
                        Require(during == earlier);
                    else if (signal == SIGXFSZ)
                        Require(during == SIG_IGN);
                    else
                        Require(during != SIG_DFL && during != SIG_IGN);
                }
                Require(HandlerOf(signal) == earlier);
            });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
}
}
