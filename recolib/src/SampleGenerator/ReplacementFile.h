#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace Orvane::RecoLib
{
// A new file that takes the place of a target only once it is whole. It is
// written under a name of its own beside the target; a file that is never
// committed is removed and the target stays exactly as it was.
class CReplacementFile
{
public:
    explicit CReplacementFile(std::filesystem::path target);
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Follows symbolic links from the target to the file they name, then
    // creates the temporary file in that file's folder. A target that exists
    // but may not be written is refused.
    std::error_code Create();

    // Empty until Create succeeded.
    const std::filesystem::path& TemporaryPath() const { return mTemporary; }

    // The file the target's links lead to; it is what Commit replaces.
    const std::filesystem::path& ResolvedTarget() const { return mResolved; }

    // Syncs and closes the temporary file and renames it over the resolved
    // target. A replaced file keeps its permissions; a new one has those of a
    // plain create under the umask. On failure the temporary file is removed.
    std::error_code Commit();

private:
    void Discard();

    std::filesystem::path mTarget;
    std::filesystem::path mResolved;
    std::filesystem::path mTemporary;
    int mDescriptor = -1;
};
}
