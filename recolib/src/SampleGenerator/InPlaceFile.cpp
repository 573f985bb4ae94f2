/*
 * Keeps a descriptor of its own on a file that libsndfile writes by path, so that an incomplete
 * sample can be emptied and its name removed. HoldEarlier comes before libsndfile's open, then
 * HoldOpened after a successful one or CleanUpFailedOpen after a failed one; Keep or Discard ends
 * the work. The signal guard is set only once the held file is known to be the one being written.
 */
#include "InPlaceFile.h"

#include "RecommendationLog.h"
#include "file/LastError.h"
#include "file/OpenFiles.h"

#include <unistd.h>

#include <system_error>

namespace Orvane::RecoLib
{
namespace
{
bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A file rewritten to its old length still shows up by its modification time.
bool Changed(const struct stat& before, const struct stat& now)
{
    return before.st_size != now.st_size || before.st_mtim.tv_sec != now.st_mtim.tv_sec ||
           before.st_mtim.tv_nsec != now.st_mtim.tv_nsec;
}
}

CInPlaceFile::CInPlaceFile(std::filesystem::path path, Platform::CWriteSignalGuard& guard)
    : mPath(std::move(path)), mGuard(guard)
{
}

CInPlaceFile::~CInPlaceFile()
{
    // Forgotten before the close, because the guard needs the descriptor open for as long as it is
    // registered.
    mGuard.Forget();
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

bool CInPlaceFile::Hold()
{
    Platform::CFileTarget target;
    if (target.Open(mPath) || !S_ISREG(target.Status().st_mode))
        return false;
    const std::filesystem::path real = target.RealPath();
    if (real.empty() || mFolder.Open(real.parent_path()))
        return false;
    if (target.OpenForWriting(mDescriptor, mReadable))
        return false;
    // Folder and name come from the resolved path, so a later removal takes the file itself and
    // not a link that led to it.
    mName = real.filename().string();
    mEarlier = target.Status();
    return true;
}

void CInPlaceFile::HoldEarlier()
{
    // A failure is no error here: the file may not exist yet, and HoldOpened tries again.
    Hold();
}

void CInPlaceFile::HoldOpened()
{
    if (mDescriptor < 0 && !Hold())
        return;
    // Something put at the path between the look and libsndfile's open is
    // not the file held; it is then neither checked nor removed.
    mWritten = Platform::IsOpenForWritingElsewhere(mDescriptor);
    if (mWritten)
        mGuard.CleanUpOnSignal(mFolder.Descriptor(), mName.c_str(), mDescriptor, true);
}

void CInPlaceFile::CleanUpFailedOpen()
{
    struct stat now{};
    // With size and time as they were, the earlier content was not touched and stays.
    if (mDescriptor < 0 || ::fstat(mDescriptor, &now) != 0 || !Changed(mEarlier, now))
        return;
    Discard("libsndfile could not open it");
}

void CInPlaceFile::Discard(const std::string& reason)
{
    mGuard.Forget();
    const std::string path = mPath.string();
    if (mDescriptor < 0)
    {
        Log(kLogError, "[SampleGenerator] sample file not written whole (", reason, "), ", path,
            " is no regular file and is left as it is");
        return;
    }
    // Emptied first, so that no other name of the file keeps a partial sample.
    if (::ftruncate(mDescriptor, 0) != 0)
    {
        const std::error_code error = Platform::LastError();
        Log(kLogError, "[SampleGenerator] incomplete sample file left as it is (", reason,
            "; it cannot be emptied: ", error.message(), ") ", path);
        return;
    }
    const std::string kept = RemoveName();
    if (!kept.empty())
    {
        Log(kLogError, "[SampleGenerator] incomplete sample file emptied, its name kept (", reason, "; ", kept,
            ") ", path);
        return;
    }
    Log(kLogError, "[SampleGenerator] incomplete sample file removed (", reason, ") ", path);
}

std::string CInPlaceFile::RemoveName() const
{
    struct stat held{};
    struct stat named{};
    if (::fstat(mDescriptor, &held) != 0)
        return "the file cannot be looked at: " + Platform::LastError().message();
    if (const std::error_code error = mFolder.StatusOf(mName, named))
        return "the name cannot be looked up: " + error.message();
    // Removing the name now would delete a file that is not the one held.
    if (!SameFile(held, named))
        return "the name leads to another file now";
    if (const std::error_code error = mFolder.Remove(mName))
        return "the name cannot be removed: " + error.message();
    return {};
}

void CInPlaceFile::Keep()
{
    // Only the signal clean-up ends here; the descriptor stays open until the destructor.
    mGuard.Forget();
}
}
