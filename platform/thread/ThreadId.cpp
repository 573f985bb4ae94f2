#include "thread/ThreadId.h"

#include <unistd.h>

namespace Orvane::Platform
{
uint64_t CurrentThreadId()
{
    // The kernel's id is the one debuggers and `top -H` show.
    thread_local const uint64_t sId = static_cast<uint64_t>(gettid());
    return sId;
}
}
