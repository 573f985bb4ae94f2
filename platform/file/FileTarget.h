#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Orvane::Platform
{
// What a path names once the kernel has followed its links, with the kernel's
// own checks on them, held without opening the file for reading or writing.
class CFileTarget
{
public:
    CFileTarget() = default;
    ~CFileTarget();
    CFileTarget(const CFileTarget&) = delete;
    CFileTarget& operator=(const CFileTarget&) = delete;

    // The kernel's error when it refuses the path; no_such_file_or_directory
    // when the path names nothing.
    std::error_code Open(const std::filesystem::path& path);

    const struct stat& Status() const { return mStatus; }
    // Whether something is mounted on the file itself (a bind-mounted file).
    bool IsMountRoot() const;
    // Empty when this process may write the file by the kernel's rules, the
    // kernel's reason otherwise.
    std::error_code CheckMayWrite() const;
    // Where the file lies, links resolved; empty when that cannot be told.
    std::filesystem::path RealPath() const;
    // The inode flags of a regular file that a user sets (chattr), leaving
    // out those a file system keeps by itself.
    std::error_code UserSetFlags(unsigned int& flags) const;
    // Gives the file open as `descriptor` this file's owner, group, extended
    // attributes (ACLs among them) and mode, and no attribute beyond them.
    // On failure `what` names what could not be given.
    std::error_code CarryAccessTo(int descriptor, std::string& what) const;
    // A descriptor of this process's own on the file, for reading and
    // writing, or for writing only where it may not be read.
    std::error_code OpenForWriting(int& descriptor, bool& readable) const;

private:
    int mDescriptor = -1;
    struct stat mStatus{};
};

// The process's file mode creation mask, read without changing it.
mode_t CurrentUmask();

// Leaves the file open as `descriptor` with `mode` and no ACL beyond it.
std::error_code SetPlainMode(int descriptor, mode_t mode);
}
