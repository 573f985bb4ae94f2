/*
 * Lets tests fill a folder with files and compare the names and bytes found there.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

inline std::set<std::string> Names(const std::filesystem::path& folder)
{
    /* Directory order is unspecified; a set makes the result comparable. */
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    /* A file that does not open gives an empty string. */
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
