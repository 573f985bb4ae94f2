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
    // Whether this process may write the file, by the kernel's rules.
    bool MayWrite() const;
    // Where the file lies, links resolved; empty when that cannot be told.
    std::filesystem::path RealPath() const;
    // Gives the file open as `descriptor` this file's owner, group, access ACL
    // and mode. Fails where this process may not give them.
    std::error_code CarryAccessTo(int descriptor) const;
    // Empties the file, so that none of its names holds what it had, and
    // removes the name it lies under.
    std::error_code Remove() const;

private:
    int mDescriptor = -1;
    struct stat mStatus{};
};

// The process's file mode creation mask, read without changing it.
mode_t CurrentUmask();

// Whether files created in the folder take an ACL from it.
bool HasDefaultAcl(int folder);

// Leaves the file open as `descriptor` with `mode` and no ACL beyond it.
std::error_code SetPlainMode(int descriptor, mode_t mode);

// Renames `from` to `to`, both in `folder`, failing with file_exists rather
// than replacing something that has appeared at `to`.
std::error_code RenameWithoutReplacing(int folder, const char* from, const char* to);
}
