#pragma once

#include "file/FileTarget.h"
#include "process/WriteSignalGuard.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Orvane::RecoLib
{
// A new file that takes the place of a target only once it is whole, where
// that keeps everything the target had. It is written under a hidden name of
// its own beside the real target and renamed over it; a file that is never
// committed is removed, and the target stays exactly as it was.
class CReplacementFile
{
public:
    CReplacementFile(std::filesystem::path target, Platform::CWriteSignalGuard& guard);
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // True when the target, its links followed by the kernel, names nothing or
    // a regular file with one link that this process may write, that is not a
    // mount point, whose owner, group, mode and ACL a new file can carry, in a
    // folder that takes a new file. The temporary file then exists with all of
    // these, open as Descriptor(). False leaves everything as it was; the
    // target is then to be written in place.
    bool Prepare();

    // Open for reading and writing once Prepare gave true.
    int Descriptor() const { return mDescriptor; }

    // Syncs the temporary file and renames it over the real target. On failure
    // the temporary file is removed and the target is as it was.
    std::error_code Commit();

private:
    bool PrepareFolder();
    bool CreateTemporary();
    bool CarryAccess(const Platform::CFileTarget* earlier);
    // Empty while the target's name still leads to the file looked at;
    // operation_canceled once something else has been put there.
    std::error_code CheckTargetUnchanged() const;
    void Discard();

    std::filesystem::path mTarget;
    Platform::CWriteSignalGuard& mGuard;
    int mFolder = -1;
    std::string mName;
    std::string mTemporary;
    int mDescriptor = -1;
    // The file replaced; none when the target named nothing.
    bool mReplacing = false;
    dev_t mDevice = 0;
    ino_t mInode = 0;
};
}
