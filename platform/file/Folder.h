#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Orvane::Platform
{
// A folder held by a descriptor, so that files are made, named and removed in
// that very folder whatever happens to the path that led to it.
class CFolder
{
public:
    CFolder() = default;
    ~CFolder();
    CFolder(const CFolder&) = delete;
    CFolder& operator=(const CFolder&) = delete;

    std::error_code Open(const std::filesystem::path& path);
    bool IsOpen() const { return mDescriptor >= 0; }
    int Descriptor() const { return mDescriptor; }

    // Whether `path` still leads to this folder.
    bool IsStillAt(const std::filesystem::path& path) const;
    // The longest file name the folder takes.
    std::size_t NameMax() const;
    bool IsAppendOnly() const;
    bool IsImmutable() const;
    // Whether files created here take an ACL from the folder.
    bool HasDefaultAcl() const;

    std::error_code StatusOf(const std::string& name, struct stat& status) const;
    // A file with no name yet, open for reading and writing;
    // operation_not_supported where the file system has no such files.
    std::error_code CreateUnnamed(mode_t mode, int& descriptor) const;
    // A new file of that name, never an existing one and never through a link.
    std::error_code CreateExclusive(const std::string& name, mode_t mode, int& descriptor) const;
    // Gives the file open as `descriptor` the name; file_exists when taken.
    std::error_code Link(int descriptor, const std::string& name) const;
    std::error_code Rename(const std::string& from, const std::string& to) const;
    // As Rename, but file_exists rather than replacing what is at `to`.
    std::error_code RenameWithoutReplacing(const std::string& from, const std::string& to) const;
    std::error_code Remove(const std::string& name) const;
    // Makes the folder's entries last.
    std::error_code Sync() const;

private:
    int mDescriptor = -1;
    struct stat mStatus{};
};
}
