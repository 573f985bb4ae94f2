#pragma once

#include "WriteWay.h"
#include "file/FileTarget.h"
#include "file/Folder.h"
#include "process/WriteSignalGuard.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace Orvane::RecoLib
{
// A new file that takes the place of a target only once it is whole, where
// that keeps everything the target had. Where the file system allows, it has
// no name at all until then; elsewhere it has a hidden name beside the target.
// A file that is never committed is removed, and the target stays as it was.
class CReplacementFile
{
public:
    struct SCommitOutcome
    {
        enum class EKind
        {
            kDone,
            // Something else was put at the target during the write.
            kRaced,
            // The target's folder is no longer where the path leads.
            kFolderMoved,
            kFailed,
        };
        EKind kind = EKind::kFailed;
        std::error_code error;
    };

    CReplacementFile(std::filesystem::path target, Platform::CWriteSignalGuard& guard);
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Looks at the target, its links followed by the kernel, and says how it
    // is to be written. kReplace: the new file exists, with the target's owner,
    // group, extended attributes and mode, open as Descriptor(). kInPlace: what
    // the target is (not a regular file, a second link, a user-set inode flag,
    // rights this process lacks, attributes a new file cannot be given, a
    // folder that takes no new file) means only writing it keeps it. kFail:
    // an error of the moment; nothing was changed.
    SWriteWay Prepare();

    // Open for reading and writing once Prepare chose kReplace.
    int Descriptor() const { return mDescriptor; }

    // Puts the synced file at the target: links it there, or renames it over
    // the target. On failure the new file is removed and the target is as it was.
    SCommitOutcome Commit();

private:
    SWriteWay PrepareExisting(const Platform::CFileTarget& earlier);
    // Each of these gives the way where it settles it, nothing where the
    // preparation goes on.
    std::optional<SWriteWay> PrepareFolder(const std::filesystem::path& folder);
    std::optional<SWriteWay> CreateNewFile();
    std::optional<SWriteWay> CarryAccess(const Platform::CFileTarget* earlier);
    // Empty while the target's name still leads to the file looked at;
    // file_exists once something else has been put there.
    std::error_code CheckTargetUnchanged() const;
    std::error_code PutInPlace();
    std::error_code LinkUnderHiddenName();
    std::string HiddenName() const;
    void Discard();

    std::filesystem::path mTarget;
    Platform::CWriteSignalGuard& mGuard;
    Platform::CFolder mFolder;
    std::filesystem::path mFolderPath;
    std::string mName;
    // The new file's name in the folder; empty while it has none.
    std::string mTemporary;
    int mDescriptor = -1;
    // The file replaced; none when the target named nothing.
    bool mReplacing = false;
    dev_t mDevice = 0;
    ino_t mInode = 0;
};
}
