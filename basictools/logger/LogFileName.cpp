/*
 * Works out where a log file name takes its suffix and builds the date text used as one.
 */
#include "logger/LogFileName.h"

#include <algorithm>
#include <array>

namespace LogFileName
{
std::size_t ExtensionPosition(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // "dir/app.log" gives 7, the dot; "dir.d/app" gives 9, the end, because its dot belongs to the
    // folder.
    if (dot == std::string::npos || name.find_first_of("/\\", dot) != std::string::npos)
        return name.size();
    return dot;
}

std::string DateStamp(std::time_t time)
{
    std::array<char, 64> buffer{};
    if (ctime_r(&time, buffer.data()) == nullptr)
        return {};

    // 'Sun Dec  5 06:14:48 2026\n' becomes '2026_Dec__5_06-14-48'.
    std::string text = buffer.data();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    std::replace(text.begin(), text.end(), ' ', '_');
    std::replace(text.begin(), text.end(), ':', '-');

    const std::size_t lastBlank = text.rfind('_');
    const std::size_t firstBlank = text.find('_');
    if (lastBlank == std::string::npos || firstBlank == lastBlank)
        return {};
    // Moves the year to the front and drops the weekday: "Sun_Dec__5_06-14-48_2026" is cut at
    // positions 3 and 19.
    return text.substr(lastBlank + 1) + text.substr(firstBlank, lastBlank - firstBlank);
}
}
