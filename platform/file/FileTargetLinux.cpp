/*
 * Answers questions about one file, and hands on its access rights, through an O_PATH descriptor
 * that Open fills together with mStatus. Such a descriptor pins the file but allows no reading,
 * writing or ioctl, so methods that need more go through its /proc/self/fd name, which leads to
 * the same file even after a rename. Open has to succeed before the other methods are used;
 * CurrentUmask and SetPlainMode need no CFileTarget.
 */
#include "FileTarget.h"

#include "ExtendedAttributes.h"
#include "LastError.h"
#include "PathDescriptor.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>

namespace Orvane::Platform
{
namespace
{
constexpr const char* kAccessAcl = "system.posix_acl_access";

// What chattr sets; the extents, inline-data, encryption and verity flags
// come from the file system or the folder, and a new file gets them too.
constexpr unsigned int kUserSetFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL |
                                       FS_APPEND_FL | FS_NODUMP_FL | FS_NOATIME_FL | FS_JOURNAL_DATA_FL |
                                       FS_NOTAIL_FL | FS_DIRSYNC_FL | FS_TOPDIR_FL | FS_NOCOW_FL | FS_DAX_FL |
                                       FS_PROJINHERIT_FL | FS_NOCOMP_FL;

bool IsNoAcl(int error)
{
    return error == ENODATA || error == ENOTSUP;
}
}

CFileTarget::~CFileTarget()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::error_code CFileTarget::Open(const std::filesystem::path& path)
{
    return OpenPathDescriptor(path, 0, mDescriptor, mStatus);
}

bool CFileTarget::IsMountRoot() const
{
    struct statx status{};
    // The mask tells whether the kernel reports this attribute at all; a clear bit in
    // stx_attributes alone could also mean that it does not know.
    if (::statx(mDescriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status) == 0 &&
        (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Older kernels: only a mount from another file system shows.
    struct stat folder{};
    const std::filesystem::path real = RealPath();
    // When the folder cannot be found or examined, the answer is true, so doubt counts as a mount.
    return real.empty() || ::stat(real.parent_path().c_str(), &folder) != 0 || folder.st_dev != mStatus.st_dev;
}

std::error_code CFileTarget::CheckMayWrite() const
{
    // AT_EACCESS checks with the effective user and group, as opening the file would; the default
    // is the real ones.
    if (::faccessat(AT_FDCWD, DescriptorPath(mDescriptor).c_str(), W_OK, AT_EACCESS) != 0)
        return LastError();
    return {};
}

std::filesystem::path CFileTarget::RealPath() const
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::read_symlink(DescriptorPath(mDescriptor), error);
    // Objects without a path, such as pipes, have link texts like pipe:[123], which are not
    // absolute and give an empty path.
    return error || !real.is_absolute() ? std::filesystem::path() : real;
}

std::error_code CFileTarget::UserSetFlags(unsigned int& flags) const
{
    flags = 0;
    // FS_IOC_GETFLAGS fails on an O_PATH descriptor, hence a second one. O_NONBLOCK keeps the open
    // from waiting, as it would on a FIFO without a writer.
    const int file = ::open(DescriptorPath(mDescriptor).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return LastError();
    int got = 0;
    std::error_code error;
    if (::ioctl(file, FS_IOC_GETFLAGS, &got) == 0)
        flags = static_cast<unsigned int>(got) & kUserSetFlags;
    else if (errno != ENOTTY && errno != ENOTSUP && errno != EINVAL && errno != ENOSYS)
        error = LastError();
    ::close(file);
    return error;
}

std::error_code CFileTarget::CarryAccessTo(int descriptor, std::string& what) const
{
    what = "owner";
    // The owner goes first because changing it can clear the set-user-ID and set-group-ID bits,
    // which the fchmod at the end puts back.
    if (::fchown(descriptor, mStatus.st_uid, mStatus.st_gid) != 0)
        return LastError();
    // The access ACL sets the permission bits as well; the mode then adds the others.
    if (const std::error_code error = CopyExtendedAttributes(DescriptorPath(mDescriptor), descriptor, what))
        return error;
    what = "mode";
    if (::fchmod(descriptor, mStatus.st_mode & 07777) != 0)
        return LastError();
    what.clear();
    return {};
}

std::error_code CFileTarget::OpenForWriting(int& descriptor, bool& readable) const
{
    const std::string path = DescriptorPath(mDescriptor);
    readable = true;
    descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES)
    {
        readable = false;
        descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (descriptor < 0)
        return LastError();
    return {};
}

mode_t CurrentUmask()
{
    // A line "Umask:" followed by a tab and 0022 leaves the tab and digits after substr(6); stoul
    // skips the tab and reads base 8, giving 18, which is octal 022.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // Kernels without the line: the mask has to be set to be read.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::error_code SetPlainMode(int descriptor, mode_t mode)
{
    // The ACL has to go before the mode is set: while one with a mask exists, the group bits of
    // fchmod change that mask and not the owning group's entry.
    if (::fremovexattr(descriptor, kAccessAcl) != 0 && !IsNoAcl(errno))
        return LastError();
    if (::fchmod(descriptor, mode) != 0)
        return LastError();
    return {};
}
}
