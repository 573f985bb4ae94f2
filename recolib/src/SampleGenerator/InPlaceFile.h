#pragma once

#include "file/FileTarget.h"
#include "file/Folder.h"
#include "process/WriteSignalGuard.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace Orvane::RecoLib
{
// A regular file that libsndfile writes by its path, held by the tool as well
// so that a sample that did not come out whole is never left under its name.
class CInPlaceFile
{
public:
    CInPlaceFile(std::filesystem::path path, Platform::CWriteSignalGuard& guard);
    ~CInPlaceFile();
    CInPlaceFile(const CInPlaceFile&) = delete;
    CInPlaceFile& operator=(const CInPlaceFile&) = delete;

    // Before libsndfile opens the path: holds what it names now, if that is a
    // regular file.
    void HoldEarlier();
    // After libsndfile opened the path: holds the file it opened, and from now
    // on an ending signal empties it and removes its name.
    void HoldOpened();
    // After libsndfile failed to open the path: a file it emptied or began
    // on the way is not left behind.
    void CleanUpFailedOpen();

    // -1 where the path names no regular file held by the tool.
    int Descriptor() const { return mDescriptor; }
    bool Readable() const { return mReadable; }
    // Whether the file held is the one libsndfile writes.
    bool IsTheWrittenFile() const { return mWritten; }

    // Empties the file and removes its name while that name still leads to
    // it, then logs what was done and why.
    void Discard(const std::string& reason);
    // The file is whole: signals no longer touch it.
    void Keep();

private:
    bool Hold();
    // Empty once the name is gone; why it stays otherwise.
    std::string RemoveName() const;

    std::filesystem::path mPath;
    Platform::CWriteSignalGuard& mGuard;
    Platform::CFolder mFolder;
    std::string mName;
    int mDescriptor = -1;
    bool mReadable = false;
    bool mWritten = false;
    struct stat mEarlier{};
};
}
