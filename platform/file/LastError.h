#pragma once

#include <cerrno>
#include <system_error>

namespace Orvane::Platform
{
// errno as an error code, read right after the call that set it.
inline std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// Whether the kernel refused on grounds of rights or of what a file system
// supports, as opposed to a failure of the moment (no room, an I/O error).
inline bool IsRefusal(const std::error_code& error)
{
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::not_supported || error == std::errc::operation_not_supported ||
           error == std::errc::read_only_file_system || error == std::errc::text_file_busy;
}
}
