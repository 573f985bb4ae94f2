/*
 * Keeps a mutex-guarded list of repeating timers and fires those that are due when asked. Firing
 * first collects ids and reschedules under the lock, then looks each timer up again before calling
 * it, so callbacks can change the list.
 */
#include "runloop/RunLoop.h"

#include <algorithm>
#include <utility>

namespace Orvane::Platform
{
CRunLoop& CRunLoop::Main()
{
    static CRunLoop sMain;
    return sMain;
}

CRunLoop::TimerId CRunLoop::AddTimer(std::chrono::milliseconds interval, std::function<void()> callback)
{
    std::lock_guard lock(mMutex);
    const TimerId id = mNextId++;
    mTimers.push_back({id, interval, Clock::now() + interval, std::move(callback)});
    return id;
}

void CRunLoop::RemoveTimer(TimerId id)
{
    std::lock_guard lock(mMutex);
    std::erase_if(mTimers, [id](const STimer& timer) { return timer.mId == id; });
}

std::size_t CRunLoop::TimerCount() const
{
    std::lock_guard lock(mMutex);
    return mTimers.size();
}

void CRunLoop::FireDueTimers(Clock::time_point now)
{
    std::vector<TimerId> due;
    {
        std::lock_guard lock(mMutex);
        for (STimer& timer : mTimers)
        {
            if (timer.mNext <= now)
            {
                due.push_back(timer.mId);
                // Counted from `now`, so missed firings are not made up: due at 100 with interval
                // 50 and called at 230, a timer fires once and is next due at 280.
                timer.mNext = now + timer.mInterval;
            }
        }
    }
    // Callbacks run outside the lock and only while their timer is still registered.
    for (TimerId id : due)
    {
        std::function<void()> callback;
        {
            std::lock_guard lock(mMutex);
            auto found = std::find_if(mTimers.begin(), mTimers.end(), [id](const STimer& timer) { return timer.mId == id; });
            if (found == mTimers.end())
                continue;
            // A copy, because the callback may remove its own timer or make the vector reallocate.
            callback = found->mCallback;
        }
        callback();
    }
}
}
