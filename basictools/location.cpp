/*
 * Cuts paths into folder, name and stem by string search alone, without touching the disk, and
 * turns folder codes into fixed folder texts. GetLocation also reads the environment.
 */
#include "location.h"

#include <array>
#include <cstdlib>

namespace Orvane
{
namespace
{
constexpr std::array<const char*, 8> kLocationFolders = {
    "/Library/", "", "", "~/Desktop/", "~/Downloads/", "~/", "/", "~/Documents/"};
}

std::string GetFolder(const std::string& path)
{
    // Trailing separators are skipped first, so "/a/b/" and "/a/b" both give "/a", and a path made
    // of separators alone gives an empty text.
    const std::size_t lastKept = path.find_last_not_of("/\\");
    if (lastKept == std::string::npos)
        return {};
    const std::size_t separator = path.rfind('/', lastKept);
    if (separator == std::string::npos)
        return {};
    return path.substr(0, separator);
}

std::string RemovePath(const std::string& path)
{
    const std::size_t separator = path.rfind('/');
    if (separator == std::string::npos)
        return path;
    return path.substr(separator + 1);
}

std::string RemoveExt(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t separator = path.rfind('/');
    if (dot == std::string::npos)
        return path;
    // The dot belongs to a folder here: "a.b/c" comes back whole.
    if (separator != std::string::npos && separator > dot)
        return path;
    return path.substr(0, dot);
}

bool GetLocation(Location location, std::string& out)
{
    const auto index = static_cast<int32_t>(location);
    if (index < 0 || index >= static_cast<int32_t>(kLocationFolders.size()))
        return false;

    out = kLocationFolders[static_cast<std::size_t>(index)];
    if (!out.empty() && out.front() == '~')
    {
        // Without HOME the text keeps its '~' and the call still succeeds.
        if (const char* home = std::getenv("HOME"))
            out = home + out.substr(1);
    }
    return true;
}
}
