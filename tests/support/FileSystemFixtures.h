#pragma once

// Files and nodes that tests lay out where a file is to be written.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace FileSystemFixtures
{
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The names in a folder, hidden ones included.
inline std::set<std::string> Names(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline sockaddr_un UnixAddress(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    return address;
}

// A socket bound at `path` that takes clients, closed with the returned descriptor.
inline int ListeningSocket(const std::filesystem::path& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = UnixAddress(path);
    ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::listen(socket, 1);
    return socket;
}

inline std::string AttributeOf(const std::filesystem::path& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof(value));
    return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

// The inode flags chattr shows; 0 where they cannot be read.
inline int InodeFlagsOf(const std::filesystem::path& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (file >= 0)
    {
        ::ioctl(file, FS_IOC_GETFLAGS, &flags);
        ::close(file);
    }
    return flags;
}

// Sets or clears inode flags as chattr does; false where the file system or
// the process's rights do not allow it.
inline bool ChangeInodeFlags(const std::filesystem::path& path, int set, int cleared)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    bool done = file >= 0 && ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = (flags | set) & ~cleared;
    done = done && ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    if (file >= 0)
        ::close(file);
    return done;
}
}
