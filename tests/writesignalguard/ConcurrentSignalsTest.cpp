/*
 * Holds one thread of a guarded child inside its signal handler with ptrace, sends a second ending
 * signal, and checks that the registered file is gone once the child has ended. CGuardedChild
 * forks the process and reads both thread ids from a pipe. The test then seizes the first thread,
 * steps it to the handler's first system call, and lets it go after the second signal has been
 * sent.
 */
#include "FileSystemFixtures.h"
#include "ForkedChild.h"
#include "ScratchFolder.h"
#include "process/WriteSignalGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using Orvane::Platform::CWriteSignalGuard;
using namespace FileSystemFixtures;

struct SThreads
{
    pid_t first = 0;
    pid_t second = 0;
};

// Aims at one thread; a plain kill would let the kernel pick any thread that does not block the
// signal.
void SendTo(pid_t process, pid_t thread, int signal)
{
    ::syscall(SYS_tgkill, process, thread, signal);
}

// The guard's handler blocks all three ending signals while it runs.
bool InHandler(pid_t process, pid_t thread)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0)
        {
            // The mask is hexadecimal with bit signal - 1 for each signal: SIGHUP 1, SIGINT 2 and
            // SIGTERM 15 together make 0x4003.
            const std::uint64_t blocked = std::stoull(line.substr(7), nullptr, 16);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP})
                if ((blocked >> (signal - 1) & 1) == 0)
                    return false;
            return true;
        }
    return false;
}

// A child with two threads, the file at `name` registered for removal.
class CGuardedChild
{
public:
    CGuardedChild(const fs::path& folder, const char* name)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        mProcess = ::fork();
        // The child stays in this block for good, so it never returns into the test and its guard
        // is not destroyed.
        if (mProcess == 0)
        {
            const int folderDescriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY);
            CWriteSignalGuard guard;
            guard.RemoveOnSignal(folderDescriptor, name);
            std::atomic<pid_t> second{0};
            std::thread other([&second] {
                second = ::gettid();
                for (;;)
                    ::pause();
            });
            while (second == 0)
                std::this_thread::yield();
            // Written after the guard is set and the second thread runs, so the ids also tell the
            // parent that the child is ready.
            const SThreads threads{::gettid(), second};
            ::write(channel[1], &threads, sizeof(threads));
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        // With the parent's write end closed, a child that dies early gives end of file here
        // instead of a hang; the zeroed ids then make Started false.
        if (::read(channel[0], &mThreads, sizeof(mThreads)) != sizeof(mThreads))
            mThreads = {};
        ::close(channel[0]);
    }
    ~CGuardedChild()
    {
        // A failed assertion can leave the test while the child still pauses, so it is killed
        // first and then reaped.
        if (mProcess > 0 && !mEnded)
        {
            ::kill(mProcess, SIGKILL);
            Ended(true);
        }
    }
    CGuardedChild(const CGuardedChild&) = delete;
    CGuardedChild& operator=(const CGuardedChild&) = delete;

    bool Started() const { return mThreads.second > 0; }
    pid_t Process() const { return mProcess; }
    const SThreads& Threads() const { return mThreads; }

    // Whether the child has ended; with `wait`, once it has.
    bool Ended(bool wait)
    {
        // While a thread is traced, waitpid also reports its stops, so only an exit or a killing
        // signal counts as the end; once set, mEnded keeps a reaped process from being waited for
        // again.
        if (!mEnded)
            mEnded = ::waitpid(mProcess, &mStatus, __WALL | (wait ? 0 : WNOHANG)) == mProcess &&
                     (WIFEXITED(mStatus) || WIFSIGNALED(mStatus));
        return mEnded;
    }
    // The status once the child has ended, killed first if it has not within ten seconds.
    int Wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Ended(false) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!mEnded)
        {
            ::kill(mProcess, SIGKILL);
            Ended(true);
            // -1 reads as neither exited nor signalled, so EndedBy is false for it.
            return -1;
        }
        return mStatus;
    }

private:
    pid_t mProcess = -1;
    SThreads mThreads;
    bool mEnded = false;
    int mStatus = 0;
};

// One ending signal is held in its handler, just before the handler's first
// system call, while another arrives, on a second thread or on the same one:
// the clean-up must still happen before the process ends, by one of the two.
TEST(ConcurrentSignalsTest, ASecondSignalOnAnotherThreadWaitsForTheCleanUp)
{
    struct Case
    {
        const char* name;
        int first;
        int second;
        bool sameThread;
    };
    const Case cases[] = {
        {"SIGTERM twice", SIGTERM, SIGTERM, false},
        {"SIGINT twice", SIGINT, SIGINT, false},
        {"SIGINT, then SIGTERM", SIGINT, SIGTERM, false},
        {"SIGHUP, then SIGINT", SIGHUP, SIGINT, false},
        {"SIGINT, then SIGTERM on the same thread", SIGINT, SIGTERM, true},
    };
    CScratchFolder scratch("signalguard");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(scratch.Path() / "sample.wav", "half a sample");
        CGuardedChild child(scratch.Path(), "sample.wav");
        ASSERT_TRUE(child.Started());
        const SThreads threads = child.Threads();
        // Seizing does not stop the thread, so the first stop seen below is the arrival of the
        // signal.
        if (::ptrace(PTRACE_SEIZE, threads.first, nullptr, nullptr) != 0)
            GTEST_SKIP() << "no ptrace here";

        int status = 0;
        SendTo(child.Process(), threads.first, c.first);
        ASSERT_EQ(::waitpid(threads.first, &status, __WALL), threads.first);
        ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == c.first) << status;
        // Delivered, it runs the handler up to the handler's first system call.
        ASSERT_EQ(::ptrace(PTRACE_SYSCALL, threads.first, nullptr, c.first), 0);
        ASSERT_EQ(::waitpid(threads.first, &status, __WALL), threads.first);
        ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == SIGTRAP) << status;

        const pid_t receiver = c.sameThread ? threads.first : threads.second;
        SendTo(child.Process(), receiver, c.second);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A signal to the held thread stays pending, as its handler blocks it, so there is nothing
        // to wait for in that case.
        while (!c.sameThread && !child.Ended(false) && !InHandler(child.Process(), receiver))
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the second signal was not taken";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!child.Ended(false))
            ::ptrace(PTRACE_DETACH, threads.first, nullptr, nullptr);

        status = child.Wait();
        EXPECT_TRUE(EndedBy(status, c.first) || EndedBy(status, c.second)) << status;
        EXPECT_EQ(Names(scratch.Path()), std::set<std::string>{}) << "the file was left";
        fs::remove(scratch.Path() / "sample.wav");
    }
}
}
