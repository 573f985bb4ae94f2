#pragma once

// Files and nodes that tests lay out where a file is to be written.
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace FileSystemFixtures
{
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
}
