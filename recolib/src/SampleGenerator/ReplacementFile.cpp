#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace Orvane::RecoLib
{
namespace
{
namespace fs = std::filesystem;

constexpr int kCreateAttempts = 100;
constexpr std::size_t kSuffixLength = 12;
// "." before the target's name, "." and the suffix after it.
constexpr std::size_t kAddedLength = kSuffixLength + 2;
// What a plain create asks for; the umask takes its share.
constexpr mode_t kNewFileMode = 0666;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// Random enough that nobody can plant a file or link under the name
// beforehand; O_EXCL makes sure the file is a new one of ours.
std::string RandomSuffix()
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::uniform_int_distribution<int> pick(0, sizeof(kDigits) - 2);
    std::string suffix(kSuffixLength, '0');
    for (char& digit : suffix)
        digit = kDigits[pick(source)];
    return suffix;
}

// The start of the target's name that leaves room for the rest within the
// folder's name limit, cut where no character is split.
std::string NamePrefix(const std::string& name, int folder)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t room = limit > static_cast<long>(kAddedLength) ? static_cast<std::size_t>(limit) - kAddedLength : 0;
    std::size_t length = std::min(name.size(), room);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

bool IsPlainName(const fs::path& name)
{
    return !name.empty() && name != "." && name != "..";
}
}

CReplacementFile::CReplacementFile(fs::path target, Platform::CWriteSignalGuard& guard)
    : mTarget(std::move(target)), mGuard(guard)
{
}

CReplacementFile::~CReplacementFile()
{
    Discard();
    if (mFolder >= 0)
        ::close(mFolder);
}

bool CReplacementFile::Prepare()
{
    if (!IsPlainName(mTarget.filename()))
        return false;

    Platform::CFileTarget earlier;
    const std::error_code error = earlier.Open(mTarget);
    fs::path real;
    if (error == std::errc::no_such_file_or_directory)
    {
        // A link to nothing is left to the kernel, which creates what it names.
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(mTarget, ignored)))
            return false;
        real = mTarget;
    }
    else if (error)
    {
        return false;
    }
    else
    {
        const struct stat& status = earlier.Status();
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1 || earlier.IsMountRoot() || !earlier.MayWrite())
            return false;
        real = earlier.RealPath();
        if (!IsPlainName(real.filename()))
            return false;
        mReplacing = true;
        mDevice = status.st_dev;
        mInode = status.st_ino;
    }

    mName = real.filename().string();
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    mFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (mFolder < 0)
        return false;
    if (mReplacing)
    {
        if (CheckTargetUnchanged())
            return false;
    }
    else if (Platform::HasDefaultAcl(mFolder))
    {
        // Only a plain create gives a new file what the folder's ACL grants.
        return false;
    }
    return CreateTemporary() && CarryAccess(mReplacing ? &earlier : nullptr);
}

bool CReplacementFile::CreateTemporary()
{
    const std::string prefix = "." + NamePrefix(mName, mFolder) + ".";
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt)
    {
        const std::string candidate = prefix + RandomSuffix();
        // Registered first, so that no signal falls between the create and the
        // registration; the name is random, so nothing else goes by it.
        mGuard.RemoveOnSignal(mFolder, candidate.c_str());
        // Nobody else may open the file while it is being made.
        mDescriptor = ::openat(mFolder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (mDescriptor >= 0)
        {
            mTemporary = candidate;
            return true;
        }
        mGuard.Forget();
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool CReplacementFile::CarryAccess(const Platform::CFileTarget* earlier)
{
    const std::error_code error =
        earlier != nullptr ? earlier->CarryAccessTo(mDescriptor)
                           : Platform::SetPlainMode(mDescriptor, kNewFileMode & ~Platform::CurrentUmask());
    if (error)
        Discard();
    return !error;
}

std::error_code CReplacementFile::CheckTargetUnchanged() const
{
    struct stat named{};
    if (::fstatat(mFolder, mName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return LastError();
    // Something else was put at the name meanwhile; it is not ours to replace.
    if (named.st_dev != mDevice || named.st_ino != mInode)
        return std::make_error_code(std::errc::operation_canceled);
    return {};
}

std::error_code CReplacementFile::Commit()
{
    if (mDescriptor < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);

    std::error_code error;
    if (::fsync(mDescriptor) != 0)
        error = LastError();
    if (!error && mReplacing)
    {
        error = CheckTargetUnchanged();
        if (!error && ::renameat(mFolder, mTemporary.c_str(), mFolder, mName.c_str()) != 0)
            error = LastError();
    }
    else if (!error)
    {
        error = Platform::RenameWithoutReplacing(mFolder, mTemporary.c_str(), mName.c_str());
    }
    if (error)
    {
        Discard();
        return error;
    }
    mGuard.Forget();
    mTemporary.clear();
    ::close(mDescriptor);
    mDescriptor = -1;

    // The rename itself lasts only once the folder is synced; the file is in
    // place either way, so a failure here changes nothing for the caller.
    const int folder = ::openat(mFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

void CReplacementFile::Discard()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty())
        ::unlinkat(mFolder, mTemporary.c_str(), 0);
    mTemporary.clear();
    mGuard.Forget();
}
}
