/*
 * Walks the process's own descriptor table in /proc/self/fd and looks for a writable descriptor
 * with the same device and inode as the given one. Other processes are not seen, and false is also
 * the answer when the file or the table cannot be examined.
 */
#include "OpenFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

namespace Orvane::Platform
{
bool IsOpenForWritingElsewhere(int descriptor)
{
    struct stat own{};
    if (::fstat(descriptor, &own) != 0)
        return false;
    DIR* listing = ::opendir("/proc/self/fd");
    if (listing == nullptr)
        return false;
    const int listingDescriptor = ::dirfd(listing);
    bool found = false;
    while (const dirent* entry = ::readdir(listing))
    {
        char* end = nullptr;
        const long other = std::strtol(entry->d_name, &end, 10);
        // The entries "." and ".." hold no number and are skipped, as is the descriptor opendir
        // itself uses.
        if (*end != '\0' || end == entry->d_name || other == descriptor || other == listingDescriptor)
            continue;
        struct stat status{};
        const int flags = ::fcntl(static_cast<int>(other), F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && (flags & O_PATH) == 0 &&
            ::fstat(static_cast<int>(other), &status) == 0 && status.st_dev == own.st_dev &&
            status.st_ino == own.st_ino)
        {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}
}
