#pragma once

#include <cstdint>

namespace Orvane::Platform
{
// System-wide id of the calling thread, as shown in log lines.
uint64_t CurrentThreadId();
}
