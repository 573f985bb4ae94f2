#pragma once

#include "logger/CLog.h"

namespace Orvane::RecoLib
{
// A line of the generator's own category.
template <typename... Parts>
void Log(ELogLevel level, const Parts&... parts)
{
    CSingleton<CLog>::getInstance()->buildLog("recommendation", level, parts...);
}
}
