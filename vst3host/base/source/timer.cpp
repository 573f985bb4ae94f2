/*
 * Implements Timer on the platform's main run loop: create checks its arguments, and the object it
 * returns holds one run loop registration until it is stopped or destroyed.
 */
#include "base/source/timer.h"

#include "runloop/RunLoop.h"

#include <chrono>

namespace Steinberg
{
namespace
{
class MainRunLoopTimer final : public Timer
{
public:
    MainRunLoopTimer(ITimerCallback* callback, uint32 intervalMilliseconds)
    {
        // The run loop keeps bare pointers to this timer and to the callback, so the callback must
        // outlive the registration.
        mId = Orvane::Platform::CRunLoop::Main().AddTimer(std::chrono::milliseconds(intervalMilliseconds),
                                                          [this, callback] { callback->onTimer(this); });
    }

    ~MainRunLoopTimer() override { stop(); }

    void stop() override
    {
        // Zero means not registered, so the destructor can follow an explicit stop.
        if (mId == 0)
            return;
        Orvane::Platform::CRunLoop::Main().RemoveTimer(mId);
        mId = 0;
    }

private:
    Orvane::Platform::CRunLoop::TimerId mId = 0;
};
}

Timer* Timer::create(ITimerCallback* callback, uint32 intervalMilliseconds)
{
    if (callback == nullptr || intervalMilliseconds == 0)
        return nullptr;
    return new MainRunLoopTimer(callback, intervalMilliseconds);
}
}
