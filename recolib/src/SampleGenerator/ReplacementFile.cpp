#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace Orvane::RecoLib
{
namespace
{
namespace fs = std::filesystem;

// As many links as the kernel follows in one lookup.
constexpr int kMaxLinks = 40;
constexpr int kCreateAttempts = 100;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code ResolveLinks(fs::path& path)
{
    std::error_code error;
    for (int links = 0;; ++links)
    {
        const fs::file_status status = fs::symlink_status(path, error);
        if (error && status.type() != fs::file_type::not_found)
            return error;
        if (status.type() != fs::file_type::symlink)
            return {};
        if (links == kMaxLinks)
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return error;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

// Random enough that nobody can plant a file or link under the name
// beforehand; O_EXCL makes sure the file is a new one of ours.
std::string RandomSuffix()
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::uniform_int_distribution<int> pick(0, sizeof(kDigits) - 2);
    std::string suffix(12, '0');
    for (char& digit : suffix)
        digit = kDigits[pick(source)];
    return suffix;
}
}

CReplacementFile::CReplacementFile(fs::path target) : mTarget(std::move(target)) {}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

std::error_code CReplacementFile::Create()
{
    Discard();
    mResolved = mTarget;
    if (const std::error_code error = ResolveLinks(mResolved))
        return error;
    if (::faccessat(AT_FDCWD, mResolved.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return LastError();

    const fs::path folder = mResolved.has_parent_path() ? mResolved.parent_path() : fs::path(".");
    const std::string prefix = "." + mResolved.filename().string() + ".";
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt)
    {
        const fs::path candidate = folder / (prefix + RandomSuffix());
        // 0666 lets the umask and the folder's default ACL decide, as for any new file.
        mDescriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mDescriptor >= 0)
        {
            mTemporary = candidate;
            return {};
        }
        if (errno != EEXIST)
            return LastError();
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code CReplacementFile::Commit()
{
    if (mDescriptor < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);

    std::error_code error;
    struct stat earlier{};
    if (::stat(mResolved.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode) &&
        ::fchmod(mDescriptor, earlier.st_mode & 0777) != 0)
        error = LastError();
    if (!error && ::fsync(mDescriptor) != 0)
        error = LastError();
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    if (::close(descriptor) != 0 && !error)
        error = LastError();
    if (!error && std::rename(mTemporary.c_str(), mResolved.c_str()) != 0)
        error = LastError();
    if (error)
    {
        Discard();
        return error;
    }
    mTemporary.clear();

    // The rename itself lasts only once the folder is synced; the file is in
    // place either way, so a failure here changes nothing for the caller.
    const fs::path folder = mResolved.has_parent_path() ? mResolved.parent_path() : fs::path(".");
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0)
    {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return {};
}

void CReplacementFile::Discard()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty())
        ::unlink(mTemporary.c_str());
    mTemporary.clear();
}
}
