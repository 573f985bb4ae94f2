/*
 * Decides whether a descriptor or a path concerns one folder by comparing resolved paths as text.
 * Descriptors are read through their /proc link. Paths are made absolute first, then their parent,
 * or the whole path when the folder itself is asked for, goes through realpath. A step that fails
 * yields an empty path or false, so a name that cannot be resolved counts as not held.
 */
#include "FaultFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace Orvane::FaultShim
{
namespace
{
namespace fs = std::filesystem;

constexpr std::string_view kDescriptorFolder = "/proc/self/fd/";
constexpr std::string_view kDeleted = " (deleted)";

// The absolute, lexically normal form of a dirfd-relative path.
fs::path Absolute(int folder, const char* path)
{
    fs::path base;
    if (path[0] != '/')
    {
        if (folder == AT_FDCWD)
        {
            char cwd[PATH_MAX];
            if (::getcwd(cwd, sizeof(cwd)) == nullptr)
                return {};
            base = cwd;
        }
        else
        {
            base = DescriptorTarget(folder);
            if (base.empty())
                return {};
        }
    }
    // An absolute path replaces the empty base. The disk is not consulted, so a file yet to be
    // created works: /a/./c1 becomes /a/c1.
    return (base / path).lexically_normal();
}

fs::path RealPath(const fs::path& path)
{
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) != nullptr ? fs::path(real) : fs::path();
}
}

fs::path DescriptorTarget(int descriptor)
{
    const std::string link = std::string(kDescriptorFolder) + std::to_string(descriptor);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof(target));
    // readlink neither ends the text with a null nor reports a cut, so a full buffer counts as
    // unknown.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof(target)))
        return {};
    std::string_view text(target, static_cast<std::size_t>(length));
    // For an unlinked file "/a/x (deleted)" becomes /a/x, whose parent is still the folder.
    if (text.ends_with(kDeleted))
        text.remove_suffix(kDeleted.size());
    return fs::path(text);
}

CFaultFolder::CFaultFolder(fs::path realPath) : mRealPath(std::move(realPath))
{
}

bool CFaultFolder::HoldsDescriptor(int descriptor) const
{
    struct stat status{};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return DescriptorTarget(descriptor).parent_path() == mRealPath;
}

bool CFaultFolder::HoldsPath(int folder, const char* path) const
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const fs::path absolute = Absolute(folder, path);
    if (absolute.empty() || !absolute.has_filename())
        return false;
    // Only the parent is resolved: the entry need not exist, and a symbolic link counts where it
    // lies, not where it leads.
    return RealPath(absolute.parent_path()) == mRealPath;
}

bool CFaultFolder::IsFolder(int folder, const char* path) const
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const fs::path absolute = Absolute(folder, path);
    return !absolute.empty() && RealPath(absolute) == mRealPath;
}

bool CFaultFolder::HoldsDescriptorPath(const char* path) const
{
    if (path == nullptr)
        return false;
    std::string_view text(path);
    if (!text.starts_with(kDescriptorFolder))
        return false;
    text.remove_prefix(kDescriptorFolder.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    // The end check turns away /proc/self/fd/3/x, where parsing stops after the 3.
    return error == std::errc() && end == text.data() + text.size() && HoldsDescriptor(descriptor);
}
}
