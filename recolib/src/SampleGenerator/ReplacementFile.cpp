#include "ReplacementFile.h"

#include "RecommendationLog.h"
#include "file/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <random>

namespace Orvane::RecoLib
{
namespace
{
namespace fs = std::filesystem;
using Platform::IsRefusal;
using Platform::LastError;

constexpr int kCreateAttempts = 100;
constexpr std::size_t kSuffixLength = 12;
// "." before the target's name, "." and the suffix after it.
constexpr std::size_t kAddedLength = kSuffixLength + 2;
// What a plain create asks for; the umask takes its share.
constexpr mode_t kNewFileMode = 0666;
// Nobody else may open the file while it is being made.
constexpr mode_t kPrivateMode = 0600;

// Random enough that nobody can plant a file or link under the name beforehand.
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
std::string NamePrefix(const std::string& name, std::size_t nameMax)
{
    const std::size_t room = nameMax > kAddedLength ? nameMax - kAddedLength : 0;
    std::size_t length = std::min(name.size(), room);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

bool IsPlainName(const fs::path& name)
{
    return !name.empty() && name != "." && name != "..";
}

SWriteWay Replace(std::string reason)
{
    return {EWriteWay::kReplace, std::move(reason)};
}

SWriteWay InPlace(std::string reason)
{
    return {EWriteWay::kInPlace, std::move(reason)};
}

SWriteWay Fail(const std::string& what, const std::error_code& error)
{
    return {EWriteWay::kFail, what + ": " + error.message()};
}

// A refusal is about the target and means writing in place; anything else
// is a failure of the moment, and nothing is written.
SWriteWay Refused(const std::string& what, const std::error_code& error)
{
    return IsRefusal(error) ? InPlace(what + ": " + error.message()) : Fail(what, error);
}

// The kernel refuses some paths outright; libsndfile's own open then meets
// the same refusal and says so.
bool IsRefusedPath(const std::error_code& error)
{
    return IsRefusal(error) || error == std::errc::too_many_symbolic_link_levels ||
           error == std::errc::not_a_directory || error == std::errc::filename_too_long;
}
}

CReplacementFile::CReplacementFile(fs::path target, Platform::CWriteSignalGuard& guard)
    : mTarget(std::move(target)), mGuard(guard)
{
}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

SWriteWay CReplacementFile::Prepare()
{
    if (!IsPlainName(mTarget.filename()))
        return InPlace("not a file name");

    Platform::CFileTarget earlier;
    const std::error_code error = earlier.Open(mTarget);
    if (error == std::errc::no_such_file_or_directory)
    {
        // A link to nothing is left to the kernel, which creates what it names.
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(mTarget, ignored)))
            return InPlace("a link to nothing");
        mName = mTarget.filename().string();
        if (std::optional<SWriteWay> decided =
                PrepareFolder(mTarget.has_parent_path() ? mTarget.parent_path() : fs::path(".")))
            return *decided;
        // Only a plain create gives a new file what the folder's ACL grants.
        if (mFolder.HasDefaultAcl())
            return InPlace("a new file in a folder with a default ACL");
        if (std::optional<SWriteWay> decided = CreateNewFile())
            return *decided;
        if (std::optional<SWriteWay> decided = CarryAccess(nullptr))
            return *decided;
        return Replace("a new file");
    }
    if (error)
        return IsRefusedPath(error) ? InPlace("the path is refused: " + error.message())
                                    : Fail("the path cannot be looked up", error);
    return PrepareExisting(earlier);
}

SWriteWay CReplacementFile::PrepareExisting(const Platform::CFileTarget& earlier)
{
    const struct stat& status = earlier.Status();
    if (!S_ISREG(status.st_mode))
        return InPlace("not a regular file");
    if (status.st_nlink != 1)
        return InPlace("a second hard link");
    if (earlier.IsMountRoot())
        return InPlace("a mount point");
    if (const std::error_code error = earlier.CheckMayWrite())
        return Refused("not writable by this run", error);
    unsigned int flags = 0;
    if (const std::error_code error = earlier.UserSetFlags(flags))
        return Refused("its inode flags cannot be read", error);
    if (flags != 0)
        return InPlace("inode flags set on it");

    const fs::path real = earlier.RealPath();
    if (real.empty() || !IsPlainName(real.filename()))
        return InPlace("where it lies cannot be told");
    mName = real.filename().string();
    mReplacing = true;
    mDevice = status.st_dev;
    mInode = status.st_ino;
    if (std::optional<SWriteWay> decided = PrepareFolder(real.parent_path()))
        return *decided;
    if (const std::error_code error = CheckTargetUnchanged())
        return Fail("the target changed while it was looked at", error);
    if (std::optional<SWriteWay> decided = CreateNewFile())
        return *decided;
    if (std::optional<SWriteWay> decided = CarryAccess(&earlier))
        return *decided;
    return Replace("a regular file with one link");
}

std::optional<SWriteWay> CReplacementFile::PrepareFolder(const fs::path& folder)
{
    if (const std::error_code error = mFolder.Open(folder))
        return IsRefusedPath(error) ? InPlace("its folder is refused: " + error.message())
                                    : Fail("its folder cannot be opened", error);
    mFolderPath = folder;
    // A file made there could be neither renamed over the target nor removed.
    if (mFolder.IsAppendOnly())
        return InPlace("an append-only folder");
    if (mFolder.IsImmutable())
        return InPlace("an immutable folder");
    return std::nullopt;
}

std::optional<SWriteWay> CReplacementFile::CreateNewFile()
{
    std::error_code error = mFolder.CreateUnnamed(kPrivateMode, mDescriptor);
    if (!error)
        return std::nullopt;
    if (error != std::errc::operation_not_supported)
        return Refused("the folder takes no new file", error);

    const std::string prefix = "." + NamePrefix(mName, mFolder.NameMax()) + ".";
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt)
    {
        const std::string candidate = prefix + RandomSuffix();
        // Registered first, so that no signal falls between the create and the
        // registration; the name is random, so nothing else goes by it.
        mGuard.RemoveOnSignal(mFolder.Descriptor(), candidate.c_str());
        error = mFolder.CreateExclusive(candidate, kPrivateMode, mDescriptor);
        if (!error)
        {
            mTemporary = candidate;
            return std::nullopt;
        }
        mGuard.Forget();
        if (error != std::errc::file_exists)
            break;
    }
    return Refused("the folder takes no new file", error);
}

std::optional<SWriteWay> CReplacementFile::CarryAccess(const Platform::CFileTarget* earlier)
{
    std::string what = "mode";
    const std::error_code error = earlier != nullptr
                                      ? earlier->CarryAccessTo(mDescriptor, what)
                                      : Platform::SetPlainMode(mDescriptor, kNewFileMode & ~Platform::CurrentUmask());
    if (!error)
        return std::nullopt;
    Discard();
    return Refused("its " + what + " cannot be given to a new file", error);
}

std::error_code CReplacementFile::CheckTargetUnchanged() const
{
    struct stat named{};
    if (const std::error_code error = mFolder.StatusOf(mName, named))
        return error == std::errc::no_such_file_or_directory ? std::make_error_code(std::errc::file_exists) : error;
    // Something else was put at the name meanwhile; it is not ours to replace.
    if (named.st_dev != mDevice || named.st_ino != mInode)
        return std::make_error_code(std::errc::file_exists);
    return {};
}

CReplacementFile::SCommitOutcome CReplacementFile::Commit()
{
    using EKind = SCommitOutcome::EKind;
    if (mDescriptor < 0)
        return {EKind::kFailed, std::make_error_code(std::errc::bad_file_descriptor)};
    if (!mFolder.IsStillAt(mFolderPath))
    {
        Discard();
        return {EKind::kFolderMoved, {}};
    }
    if (const std::error_code error = PutInPlace())
    {
        Discard();
        return {error == std::errc::file_exists ? EKind::kRaced : EKind::kFailed, error};
    }
    mGuard.Forget();
    mTemporary.clear();

    // The new name lasts only once the folder is synced; the file is in place
    // either way, so a failure here changes nothing for the caller.
    mFolder.Sync();
    struct stat named{};
    struct stat written{};
    const bool leads = ::stat(mTarget.c_str(), &named) == 0 && ::fstat(mDescriptor, &written) == 0 &&
                       named.st_dev == written.st_dev && named.st_ino == written.st_ino;
    ::close(mDescriptor);
    mDescriptor = -1;
    return {leads ? EKind::kDone : EKind::kFolderMoved, {}};
}

std::error_code CReplacementFile::PutInPlace()
{
    if (mTemporary.empty() && !mReplacing)
        return mFolder.Link(mDescriptor, mName);
    if (mTemporary.empty())
        if (const std::error_code error = LinkUnderHiddenName())
            return error;
    if (!mReplacing)
        return mFolder.RenameWithoutReplacing(mTemporary, mName);
    if (const std::error_code error = CheckTargetUnchanged())
        return error;
    return mFolder.Rename(mTemporary, mName);
}

// A rename is the one way to replace a file at once; it needs a name to
// rename from, which the file gets only now that it is whole.
std::error_code CReplacementFile::LinkUnderHiddenName()
{
    std::error_code error;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt)
    {
        const std::string candidate = HiddenName();
        // Registered before the link: a signal before it finds no such name.
        mGuard.CleanUpOnSignal(mFolder.Descriptor(), candidate.c_str(), mDescriptor, false);
        error = mFolder.Link(mDescriptor, candidate);
        if (!error)
        {
            mTemporary = candidate;
            return {};
        }
        mGuard.Forget();
        if (error != std::errc::file_exists)
            break;
    }
    // Not a race for the target: the hidden name is ours alone.
    return error == std::errc::file_exists ? std::make_error_code(std::errc::device_or_resource_busy) : error;
}

std::string CReplacementFile::HiddenName() const
{
    return "." + NamePrefix(mName, mFolder.NameMax()) + "." + RandomSuffix();
}

void CReplacementFile::Discard()
{
    if (!mTemporary.empty())
    {
        if (const std::error_code error = mFolder.Remove(mTemporary))
            Log(kLogError, "[SampleGenerator] temporary file ", (mFolderPath / mTemporary).string(),
                " could not be removed (", error.message(), ")");
    }
    mTemporary.clear();
    mGuard.Forget();
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
}
}
