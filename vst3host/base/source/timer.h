#pragma once

#include "base/source/fobject.h"

namespace Steinberg
{
class Timer;

class ITimerCallback
{
public:
    virtual ~ITimerCallback() = default;
    virtual void onTimer(Timer* timer) = 0;
};

// A repeating timer on the main run loop; it stops when released.
class Timer : public FObject
{
public:
    // Null for a null callback or a zero interval.
    static Timer* create(ITimerCallback* callback, uint32 intervalMilliseconds);

    virtual void stop() = 0;
};
}
