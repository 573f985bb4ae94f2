/*
 * Makes one file's extended attributes match another's in two passes: the source's names are
 * listed and their values written to the new file, then the new file's own names are listed and
 * those not among the source's are removed. ReadGrowing serves lists and values alike, and
 * SplitNames turns a raw list into strings. The first error ends the copy, with the attributes
 * handled so far left changed.
 */
#include "ExtendedAttributes.h"

#include "LastError.h"

#include <sys/xattr.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Orvane::Platform
{
namespace
{
// Network file systems keep their ACLs under names they do not list.
constexpr const char* kUnlistedAcls[] = {"system.nfs4_acl", "system.cifs_acl", "system.cifs_ntsd"};

// Calls `get` with a growing buffer until the answer fits; ENODATA and
// ENOTSUP leave `absent` true.
std::error_code ReadGrowing(const std::function<ssize_t(char*, std::size_t)>& get, std::vector<char>& bytes,
                            bool& absent)
{
    absent = false;
    bytes.resize(256);
    for (;;)
    {
        const ssize_t size = get(bytes.data(), bytes.size());
        if (size >= 0)
        {
            bytes.resize(static_cast<std::size_t>(size));
            return {};
        }
        if (errno == ENODATA || errno == ENOTSUP)
        {
            absent = true;
            bytes.clear();
            return {};
        }
        if (errno != ERANGE)
            return LastError();
        // ERANGE means the buffer was too small, so the sizes tried are 256, 1024, 4096 and so on.
        // A value that grows between two calls just costs another round.
        bytes.resize(bytes.size() * 4);
    }
}

// For a list holding user.a and user.b, each ended by a zero byte, start goes 0, 7, 14 and the
// loop stops.
std::vector<std::string> SplitNames(const std::vector<char>& list)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();)
    {
        const std::string name(list.data() + start);
        start += name.size() + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}
}

std::error_code CopyExtendedAttributes(const std::string& from, int to, std::string& what)
{
    what = "extended attributes";
    std::vector<char> list;
    bool absent = false;
    if (const std::error_code error =
            ReadGrowing([&](char* buffer, std::size_t size) { return ::listxattr(from.c_str(), buffer, size); },
                        list, absent))
        return error;
    std::vector<std::string> names = SplitNames(list);
    // A size of 0 asks only for the value's length, so the call tests presence without reading.
    // Names already listed are passed over to keep them from being copied twice.
    for (const char* acl : kUnlistedAcls)
        if (std::find(names.begin(), names.end(), acl) == names.end() && ::getxattr(from.c_str(), acl, nullptr, 0) >= 0)
            names.emplace_back(acl);

    std::vector<char> value;
    std::vector<char> present;
    for (const std::string& name : names)
    {
        what = name;
        if (const std::error_code error = ReadGrowing(
                [&](char* buffer, std::size_t size) { return ::getxattr(from.c_str(), name.c_str(), buffer, size); },
                value, absent))
            return error;
        if (absent)
            continue;
        bool notThere = false;
        // What the new file already has (a security label given on create) is not set again.
        if (!ReadGrowing([&](char* buffer, std::size_t size) { return ::fgetxattr(to, name.c_str(), buffer, size); },
                         present, notThere) &&
            !notThere && present == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return LastError();
    }

    what = "extended attributes";
    if (const std::error_code error =
            ReadGrowing([&](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); }, list, absent))
        return error;
    for (const std::string& name : SplitNames(list))
    {
        if (std::find(names.begin(), names.end(), name) != names.end())
            continue;
        what = name;
        // ENODATA means the attribute is already gone, which is the result wanted.
        if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return LastError();
    }
    what.clear();
    return {};
}
}
