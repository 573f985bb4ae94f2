#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace LogFileName
{
// Where a suffix goes "before the extension": the last '.', unless a separator follows it;
// otherwise the end of the name.
std::size_t ExtensionPosition(const std::string& name);

// 'yyyy_Mon_dd_hh-mm-ss' in local time, the day blank-padded as ctime writes it and the blank
// turned into '_'; empty when the time cannot be converted.
std::string DateStamp(std::time_t time);
}
