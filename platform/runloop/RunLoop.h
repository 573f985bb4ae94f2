#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Orvane::Platform
{
// A loop of repeating timers. Nothing fires on its own: the callbacks run only
// when the loop's owner calls FireDueTimers, which this tool never does.
class CRunLoop
{
public:
    using Clock = std::chrono::steady_clock;
    using TimerId = uint64_t;

    // The process's main loop.
    static CRunLoop& Main();

    // Registers a timer that fires every `interval`, first one interval from now.
    TimerId AddTimer(std::chrono::milliseconds interval, std::function<void()> callback);
    // Unknown or already removed ids are ignored.
    void RemoveTimer(TimerId id);
    std::size_t TimerCount() const;

    // Runs, once each, the callbacks of the timers due at `now` and schedules their
    // next firing. A callback may add or remove timers.
    void FireDueTimers(Clock::time_point now);

private:
    struct STimer
    {
        TimerId mId;
        Clock::duration mInterval;
        Clock::time_point mNext;
        std::function<void()> mCallback;
    };

    mutable std::mutex mMutex;
    std::vector<STimer> mTimers;
    TimerId mNextId = 1;
};
}
