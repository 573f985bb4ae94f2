/*
 * Opens a path only as a reference to a file, which needs no read or write permission on the file
 * itself.
 */
#include "PathDescriptor.h"

#include "LastError.h"

#include <fcntl.h>
#include <unistd.h>

namespace Orvane::Platform
{
std::error_code OpenPathDescriptor(const std::filesystem::path& path, int flags, int& descriptor,
                                   struct stat& status)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = ::open(path.c_str(), O_PATH | O_CLOEXEC | flags);
    if (descriptor < 0)
        return LastError();
    if (::fstat(descriptor, &status) != 0)
    {
        // The error is saved first because close may change errno.
        const std::error_code error = LastError();
        ::close(descriptor);
        descriptor = -1;
        return error;
    }
    return {};
}
}
