/*
 * Keeps a folder as an O_PATH descriptor and resolves names relative to it, so a renamed or
 * replaced path cannot redirect an operation. Open comes first and also records the device and
 * inode that IsStillAt compares later. A file from CreateUnnamed gets its name through Link, while
 * one from CreateExclusive has a name from the start and can be moved with the rename methods.
 * Names and new entries are sure to outlast a crash only after Sync.
 */
#include "Folder.h"

#include "LastError.h"
#include "PathDescriptor.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Orvane::Platform
{
namespace
{
constexpr std::size_t kFallbackNameMax = 255;

// False also when statx fails or the file system does not report the attribute, so false does not
// prove that it is unset.
bool HasAttribute(int descriptor, unsigned long long attribute)
{
    struct statx status{};
    return ::statx(descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status) == 0 &&
           (status.stx_attributes_mask & attribute) != 0 && (status.stx_attributes & attribute) != 0;
}
}

CFolder::~CFolder()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::error_code CFolder::Open(const std::filesystem::path& path)
{
    // O_DIRECTORY makes the open fail with ENOTDIR when the path names something other than a
    // folder.
    return OpenPathDescriptor(path, O_DIRECTORY, mDescriptor, mStatus);
}

bool CFolder::IsStillAt(const std::filesystem::path& path) const
{
    struct stat now{};
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == mStatus.st_dev && now.st_ino == mStatus.st_ino;
}

std::size_t CFolder::NameMax() const
{
    // fpathconf gives -1 both on an error and when there is no fixed limit; either way the
    // fallback of 255 is used.
    const long limit = ::fpathconf(mDescriptor, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : kFallbackNameMax;
}

bool CFolder::IsAppendOnly() const
{
    return HasAttribute(mDescriptor, STATX_ATTR_APPEND);
}

bool CFolder::IsImmutable() const
{
    return HasAttribute(mDescriptor, STATX_ATTR_IMMUTABLE);
}

bool CFolder::HasDefaultAcl() const
{
    // fgetxattr refuses an O_PATH descriptor, so the attribute is asked for by the /proc name.
    return ::getxattr(DescriptorPath(mDescriptor).c_str(), "system.posix_acl_default", nullptr, 0) >= 0;
}

std::error_code CFolder::StatusOf(const std::string& name, struct stat& status) const
{
    // A symbolic link is described itself and not followed, so a dangling link still counts as an
    // existing name.
    if (::fstatat(mDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return LastError();
    return {};
}

std::error_code CFolder::CreateUnnamed(mode_t mode, int& descriptor) const
{
    descriptor = ::openat(mDescriptor, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (descriptor >= 0)
        return {};
    // Kernels and file systems without unnamed files answer in several ways.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
        return std::make_error_code(std::errc::operation_not_supported);
    return LastError();
}

std::error_code CFolder::CreateExclusive(const std::string& name, mode_t mode, int& descriptor) const
{
    descriptor = ::openat(mDescriptor, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0)
        return LastError();
    return {};
}

// AT_SYMLINK_FOLLOW is needed because the /proc entry is itself a symbolic link; without it the
// call would try to link that entry and not the open file.
std::error_code CFolder::Link(int descriptor, const std::string& name) const
{
    // Through /proc, which needs no privilege, unlike AT_EMPTY_PATH.
    if (::linkat(AT_FDCWD, DescriptorPath(descriptor).c_str(), mDescriptor, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return LastError();
    return {};
}

std::error_code CFolder::Rename(const std::string& from, const std::string& to) const
{
    if (::renameat(mDescriptor, from.c_str(), mDescriptor, to.c_str()) != 0)
        return LastError();
    return {};
}

std::error_code CFolder::RenameWithoutReplacing(const std::string& from, const std::string& to) const
{
    if (::renameat2(mDescriptor, from.c_str(), mDescriptor, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // Only these two errors lead to the fallback: EINVAL where the file system lacks the flag,
    // ENOSYS where the kernel lacks the call. EEXIST for a taken name is returned here as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    // A file system without the flag: look first, then rename.
    struct stat existing{};
    if (StatusOf(to, existing) == std::error_code())
        return std::make_error_code(std::errc::file_exists);
    return Rename(from, to);
}

std::error_code CFolder::Remove(const std::string& name) const
{
    if (::unlinkat(mDescriptor, name.c_str(), 0) != 0)
        return LastError();
    return {};
}

std::error_code CFolder::Sync() const
{
    // fsync does not work on an O_PATH descriptor, so the folder is opened again for reading.
    const int folder = ::openat(mDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return LastError();
    const std::error_code error = ::fsync(folder) == 0 ? std::error_code() : LastError();
    ::close(folder);
    return error;
}
}
