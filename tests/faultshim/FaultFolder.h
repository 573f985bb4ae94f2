#pragma once

// The one folder whose files the fault shim acts on, and which descriptors
// and paths concern it. Only calls that do not pass through the shim are
// used here, so that no check counts as an occurrence.
#include <filesystem>

namespace Orvane::FaultShim
{
class CFaultFolder
{
public:
    explicit CFaultFolder(std::filesystem::path realPath);

    // A regular file directly in the folder, unlinked ones included.
    bool HoldsDescriptor(int descriptor) const;
    // The path, relative to `folder` (or to the working folder), names an
    // entry directly in the folder.
    bool HoldsPath(int folder, const char* path) const;
    // The path names the folder itself, as an O_TMPFILE open does.
    bool IsFolder(int folder, const char* path) const;
    // "/proc/self/fd/<n>" with n a descriptor the folder holds.
    bool HoldsDescriptorPath(const char* path) const;

private:
    std::filesystem::path mRealPath;
};

// Where a descriptor leads, as its /proc link reads; empty if unknown.
std::filesystem::path DescriptorTarget(int descriptor);
}
