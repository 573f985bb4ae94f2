#pragma once

#include <cstdint>
#include <string>

namespace Orvane
{
// Well-known folders; values 1 and 2 are valid and name the empty text.
enum Location : int32_t
{
    ProgramData = 0,
    Desktop = 3,
    Downloads = 4,
    UserHome = 5,
    Root = 6,
    Documents = 7,
};

// Folder part of a path, without its trailing separator; empty when the path has no folder.
std::string GetFolder(const std::string& path);
// Text behind the last '/'.
std::string RemovePath(const std::string& path);
// The path without the extension of its last component.
std::string RemoveExt(const std::string& path);
// Folder text of `location` with a leading '~' expanded from "HOME"; false (and `out` untouched) when out of range.
bool GetLocation(Location location, std::string& out);
}
