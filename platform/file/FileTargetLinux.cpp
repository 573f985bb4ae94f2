#include "FileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Orvane::Platform
{
namespace
{
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

bool IsNoAcl(int error)
{
    return error == ENODATA || error == ENOTSUP;
}

// A name for the file open as `descriptor`, even one opened with O_PATH.
std::string DescriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}
}

CFileTarget::~CFileTarget()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::error_code CFileTarget::Open(const std::filesystem::path& path)
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (mDescriptor < 0)
        return LastError();
    if (::fstat(mDescriptor, &mStatus) != 0)
    {
        const std::error_code error = LastError();
        ::close(mDescriptor);
        mDescriptor = -1;
        return error;
    }
    return {};
}

bool CFileTarget::IsMountRoot() const
{
    struct statx status{};
    if (::statx(mDescriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status) == 0 &&
        (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Older kernels: only a mount from another file system shows.
    struct stat folder{};
    const std::filesystem::path real = RealPath();
    return real.empty() || ::stat(real.parent_path().c_str(), &folder) != 0 || folder.st_dev != mStatus.st_dev;
}

bool CFileTarget::MayWrite() const
{
    return ::faccessat(AT_FDCWD, DescriptorPath(mDescriptor).c_str(), W_OK, AT_EACCESS) == 0;
}

std::filesystem::path CFileTarget::RealPath() const
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::read_symlink(DescriptorPath(mDescriptor), error);
    return error || !real.is_absolute() ? std::filesystem::path() : real;
}

std::error_code CFileTarget::CarryAccessTo(int descriptor) const
{
    if (::fchown(descriptor, mStatus.st_uid, mStatus.st_gid) != 0)
        return LastError();

    std::vector<char> acl(256);
    ssize_t size = -1;
    for (;;)
    {
        size = ::getxattr(DescriptorPath(mDescriptor).c_str(), kAccessAcl, acl.data(), acl.size());
        if (size >= 0 || errno != ERANGE)
            break;
        acl.resize(acl.size() * 4);
    }
    if (size < 0 && !IsNoAcl(errno))
        return LastError();
    if (size < 0)
        return SetPlainMode(descriptor, mStatus.st_mode & 07777);
    // The ACL sets the permission bits as well; the mode then adds the others.
    if (::fsetxattr(descriptor, kAccessAcl, acl.data(), static_cast<std::size_t>(size), 0) != 0)
        return LastError();
    if (::fchmod(descriptor, mStatus.st_mode & 07777) != 0)
        return LastError();
    return {};
}

std::error_code CFileTarget::Remove() const
{
    const std::filesystem::path real = RealPath();
    if (::truncate(DescriptorPath(mDescriptor).c_str(), 0) != 0)
        return LastError();
    if (real.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (::unlink(real.c_str()) != 0)
        return LastError();
    return {};
}

mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // Kernels without the line: the mask has to be set to be read.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool HasDefaultAcl(int folder)
{
    return ::getxattr(DescriptorPath(folder).c_str(), kDefaultAcl, nullptr, 0) >= 0;
}

std::error_code SetPlainMode(int descriptor, mode_t mode)
{
    if (::fremovexattr(descriptor, kAccessAcl) != 0 && !IsNoAcl(errno))
        return LastError();
    if (::fchmod(descriptor, mode) != 0)
        return LastError();
    return {};
}

std::error_code RenameWithoutReplacing(int folder, const char* from, const char* to)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    // A file system without the flag: look first, then rename.
    struct stat existing{};
    if (::fstatat(folder, to, &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return std::make_error_code(std::errc::file_exists);
    if (::renameat(folder, from, folder, to) != 0)
        return LastError();
    return {};
}
}
