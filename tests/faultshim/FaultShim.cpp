// Preloaded into the tool by the end-to-end tests: fails chosen calls on
// the files of one folder with a chosen errno, or stops the process at them.
//
// ORVANE_FAULT_FOLDER  the folder (absolute); only its direct entries count
// ORVANE_FAULTS        rules "<point>=<errno name>|STOP[@<n>|@*]", comma-separated
// ORVANE_FAULT_LOG     optional file that gets "<point> <occurrence> <action>"
//                      for every rule that fires
//
// A bad rule ends the process at load with status 97.
//
// libsndfile writing a WAV, through sf_open and through sf_open_fd alike,
// seeks to the start before each of its three header writes:
//   seek-start@1, header-write@1  at open
//   seek-start@2, header-write@2  at the first sf_writef_*, before the frames
//   data-write@1                  the frames of that first call
//   fsync@1                       sf_write_sync
//   seek-start@3, header-write@3  at close, the header with the final sizes
// sf_open's own open is create@1.
#include "FaultPlan.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace
{
using namespace Orvane::FaultShim;

// RTLD_NEXT finds the next definition after this library's own. Calling the plain name from a
// wrapper would reach the wrapper again and recurse without end. Each caller keeps the pointer in
// a static, so the lookup is done once per function.
template <typename TFunction>
TFunction Real(const char* name)
{
    return reinterpret_cast<TFunction>(::dlsym(RTLD_NEXT, name));
}

// The checks may touch errno; the caller sees only the call's own.
template <typename TCheck>
int Decide(TCheck check)
{
    CFaultPlan* plan = Plan();
    // Without a plan nothing is counted and the call goes through.
    if (plan == nullptr)
        return 0;
    // Saved around the check because the check may make system calls of its own. A call that then
    // succeeds must not leave their errno behind.
    const int saved = errno;
    const int error = check(*plan);
    errno = saved;
    return error;
}

// Gives the caller what a failed libc call gives: -1, with the reason in errno. The real function
// is not called on this path, so the failed call has no effect on the file.
int Fail(int error)
{
    errno = error;
    return -1;
}

// Tells whether the caller passed a mode; reading an argument that was not passed is undefined.
// O_TMPFILE is made of several bits and includes O_DIRECTORY, so it is compared whole. A plain
// test for any of its bits would take an ordinary open of a directory for a temporary file.
bool NeedsMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// Opens that can create a file are the only ones that count; any other open returns 0 without
// touching a counter. O_CREAT counts even if the file already exists, since only the flags and the
// path are looked at.
int DecideOpen(int folder, const char* path, int flags)
{
    return Decide(
        [&](CFaultPlan& plan)
        {
            // With O_TMPFILE the path names the directory and the new file has no name, so the
            // path must be the folder itself and not an entry in it. Such an open is an occurrence
            // of both create and tmpfile: after four ordinary creations, the first one is create 5
            // and tmpfile 1.
            if ((flags & O_TMPFILE) == O_TMPFILE)
                return plan.Folder().IsFolder(folder, path) ? plan.Occur(EPoint::Create, EPoint::Tmpfile) : 0;
            if ((flags & O_CREAT) != 0)
                return plan.Folder().HoldsPath(folder, path) ? plan.Occur(EPoint::Create) : 0;
            return 0;
        });
}

// For calls that name their file by descriptor. A descriptor that is not of the folder returns 0
// before Occur, so it does not use up an occurrence.
int DecideDescriptor(int descriptor, EPoint point)
{
    return Decide([&](CFaultPlan& plan) { return plan.Folder().HoldsDescriptor(descriptor) ? plan.Occur(point) : 0; });
}

// For calls that name their file by path. A relative path is taken from the given directory
// descriptor, or from the working directory with AT_FDCWD.
int DecidePath(int folder, const char* path, EPoint point)
{
    return Decide([&](CFaultPlan& plan) { return plan.Folder().HoldsPath(folder, path) ? plan.Occur(point) : 0; });
}

// Moving by 0 from the current place reports the offset without changing it. The pointer is the
// real lseek, so the question does not pass through the wrapper below.
off_t CurrentOffset(int descriptor)
{
    static const auto real = Real<decltype(&::lseek)>("lseek");
    return real(descriptor, 0, SEEK_CUR);
}

// A write without an offset of its own goes where the descriptor stands.
int DecideWrite(int descriptor, std::optional<off_t> offset)
{
    return Decide(
        [&](CFaultPlan& plan)
        {
            // Checked first, so that descriptors of other files are not even asked for their
            // offset.
            if (!plan.Folder().HoldsDescriptor(descriptor))
                return 0;
            const off_t at = offset ? *offset : CurrentOffset(descriptor);
            // A descriptor that cannot seek has no offset to tell a header from data, so its write
            // is not counted.
            if (at < 0)
                return 0;
            // Only the offset decides, not the bytes: a write at 0 is a header-write, and a pwrite
            // at 2 is a data-write even if it falls inside a header.
            return plan.Occur(at == 0 ? EPoint::HeaderWrite : EPoint::DataWrite);
        });
}

int DecideAccess(int folder, const char* path)
{
    return Decide(
        [&](CFaultPlan& plan)
        {
            // Both forms of path lead to a single Occur, so a path that met both tests would still
            // count once.
            const bool concerned = plan.Folder().HoldsPath(folder, path) || plan.Folder().HoldsDescriptorPath(path);
            return concerned ? plan.Occur(EPoint::Access) : 0;
        });
}

// Shared by open and open64, whose real functions take no directory. The folder argument serves
// the decision only.
template <typename TOpen>
int Open(TOpen real, int folder, const char* path, int flags, mode_t mode)
{
    if (const int error = DecideOpen(folder, path, flags))
        return Fail(error);
    return real(path, flags, mode);
}
}

// C linkage keeps the names unmangled; without it the dynamic linker would not bind the program's
// calls to these functions. Each wrapper decides first and calls the real function only if the
// decision is 0. A STOP rule carries error 0, so once the process resumes the call is done as
// usual.
extern "C"
{
int open(const char* path, int flags, ...)
{
    static const auto real = Real<decltype(&::open)>("open");
    mode_t mode = 0;
    // The mode stays 0 when the caller gave none. It is still passed on, and the kernel ignores it
    // for an open that creates nothing.
    if (NeedsMode(flags))
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return Open(real, AT_FDCWD, path, flags, mode);
}

// A separate symbol from open, so it needs its own wrapper; both feed the same counters.
int open64(const char* path, int flags, ...)
{
    static const auto real = Real<decltype(&::open64)>("open64");
    mode_t mode = 0;
    if (NeedsMode(flags))
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    return Open(real, AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    static const auto real = Real<decltype(&::openat)>("openat");
    mode_t mode = 0;
    if (NeedsMode(flags))
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    // Decided here and not through Open, because the real openat takes the directory as its first
    // argument.
    if (const int error = DecideOpen(folder, path, flags))
        return Fail(error);
    return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    static const auto real = Real<decltype(&::openat64)>("openat64");
    mode_t mode = 0;
    if (NeedsMode(flags))
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (const int error = DecideOpen(folder, path, flags))
        return Fail(error);
    return real(folder, path, flags, mode);
}

// Passes no offset, so the place of the descriptor decides between header-write and data-write.
ssize_t write(int descriptor, const void* bytes, size_t size)
{
    static const auto real = Real<decltype(&::write)>("write");
    if (const int error = DecideWrite(descriptor, std::nullopt))
        return Fail(error);
    return real(descriptor, bytes, size);
}

// Carries its own offset, so the place of the descriptor plays no part: a pwrite at 0 is a
// header-write wherever the descriptor stands.
ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset)
{
    static const auto real = Real<decltype(&::pwrite)>("pwrite");
    if (const int error = DecideWrite(descriptor, offset))
        return Fail(error);
    return real(descriptor, bytes, size, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset)
{
    static const auto real = Real<decltype(&::pwrite64)>("pwrite64");
    if (const int error = DecideWrite(descriptor, offset))
        return Fail(error);
    return real(descriptor, bytes, size, offset);
}

// The noexcept here and below repeats the libc's own declarations; a differing exception
// specification would not compile.
off_t lseek(int descriptor, off_t offset, int whence) noexcept
{
    static const auto real = Real<decltype(&::lseek)>("lseek");
    // Only an absolute seek to 0 is a seek-start. Reaching the start by SEEK_CUR or SEEK_END is
    // not counted.
    if (whence == SEEK_SET && offset == 0)
        if (const int error = DecideDescriptor(descriptor, EPoint::SeekStart))
            return Fail(error);
    return real(descriptor, offset, whence);
}

off64_t lseek64(int descriptor, off64_t offset, int whence) noexcept
{
    static const auto real = Real<decltype(&::lseek64)>("lseek64");
    if (whence == SEEK_SET && offset == 0)
        if (const int error = DecideDescriptor(descriptor, EPoint::SeekStart))
            return Fail(error);
    return real(descriptor, offset, whence);
}

int fsync(int descriptor)
{
    static const auto real = Real<decltype(&::fsync)>("fsync");
    if (const int error = DecideDescriptor(descriptor, EPoint::Fsync))
        return Fail(error);
    return real(descriptor);
}

// Shares the count of fsync: after one fsync, the first fdatasync is fsync 2.
int fdatasync(int descriptor)
{
    static const auto real = Real<decltype(&::fdatasync)>("fdatasync");
    if (const int error = DecideDescriptor(descriptor, EPoint::Fsync))
        return Fail(error);
    return real(descriptor);
}

int fsetxattr(int descriptor, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto real = Real<decltype(&::fsetxattr)>("fsetxattr");
    if (const int error = DecideDescriptor(descriptor, EPoint::Xattr))
        return Fail(error);
    return real(descriptor, name, value, size, flags);
}

// The three ways of setting an attribute share one count, whether they name the file by descriptor
// or by path.
int setxattr(const char* path, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto real = Real<decltype(&::setxattr)>("setxattr");
    if (const int error = DecidePath(AT_FDCWD, path, EPoint::Xattr))
        return Fail(error);
    return real(path, name, value, size, flags);
}

int lsetxattr(const char* path, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto real = Real<decltype(&::lsetxattr)>("lsetxattr");
    if (const int error = DecidePath(AT_FDCWD, path, EPoint::Xattr))
        return Fail(error);
    return real(path, name, value, size, flags);
}

int access(const char* path, int mode) noexcept
{
    static const auto real = Real<decltype(&::access)>("access");
    if (const int error = DecideAccess(AT_FDCWD, path))
        return Fail(error);
    return real(path, mode);
}

int euidaccess(const char* path, int mode) noexcept
{
    static const auto real = Real<decltype(&::euidaccess)>("euidaccess");
    if (const int error = DecideAccess(AT_FDCWD, path))
        return Fail(error);
    return real(path, mode);
}

// The folder goes into the check, so a path relative to a directory descriptor is placed
// correctly. The flags do not affect the decision.
int faccessat(int folder, const char* path, int mode, int flags) noexcept
{
    static const auto real = Real<decltype(&::faccessat)>("faccessat");
    if (const int error = DecideAccess(folder, path))
        return Fail(error);
    return real(folder, path, mode, flags);
}

// Only the new name decides. Linking a nameless temporary file into the folder counts, while
// linking a file of the folder to a place outside does not.
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    static const auto real = Real<decltype(&::linkat)>("linkat");
    if (const int error = DecidePath(toFolder, to, EPoint::Link))
        return Fail(error);
    return real(fromFolder, from, toFolder, to, flags);
}

// Judged by the target, like linkat: a move into the folder counts, and a move out of it does not.
int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<decltype(&::rename)>("rename");
    if (const int error = DecidePath(AT_FDCWD, to, EPoint::Rename))
        return Fail(error);
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto real = Real<decltype(&::renameat)>("renameat");
    if (const int error = DecidePath(toFolder, to, EPoint::Rename))
        return Fail(error);
    return real(fromFolder, from, toFolder, to);
}

// The flags are not looked at, so a rename that must not replace its target counts like a plain
// one.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    static const auto real = Real<decltype(&::renameat2)>("renameat2");
    if (const int error = DecidePath(toFolder, to, EPoint::Rename))
        return Fail(error);
    return real(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path) noexcept
{
    static const auto real = Real<decltype(&::unlink)>("unlink");
    if (const int error = DecidePath(AT_FDCWD, path, EPoint::Unlink))
        return Fail(error);
    return real(path);
}

// Counts with unlink, whatever the flags say.
int unlinkat(int folder, const char* path, int flags) noexcept
{
    static const auto real = Real<decltype(&::unlinkat)>("unlinkat");
    if (const int error = DecidePath(folder, path, EPoint::Unlink))
        return Fail(error);
    return real(folder, path, flags);
}

int fchown(int descriptor, uid_t owner, gid_t group) noexcept
{
    static const auto real = Real<decltype(&::fchown)>("fchown");
    if (const int error = DecideDescriptor(descriptor, EPoint::Chown))
        return Fail(error);
    return real(descriptor, owner, group);
}
}
