#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Orvane::Platform
{
// Opens what `path` names with O_PATH (and `flags`), closing whatever
// `descriptor` held, and reads its status; -1 and the error on failure.
std::error_code OpenPathDescriptor(const std::filesystem::path& path, int flags, int& descriptor,
                                   struct stat& status);

// A name for the file open as `descriptor`, even one opened with O_PATH.
inline std::string DescriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}
}
