/*
 * Creates a folder under the system's temporary directory, named after a prefix, the process id
 * and the running test, and deletes it on destruction.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// An empty folder of its own for the running test, removed afterwards.
class CScratchFolder
{
public:
    // Needs a running test: outside one, current_test_info() is null.
    explicit CScratchFolder(const std::string& prefix)
        : mPath(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~CScratchFolder()
    {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(mPath, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
