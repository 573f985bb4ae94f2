#pragma once

#include <string>

namespace Orvane
{
// One dynamic library or one plug-in bundle, released by the destructor.
class SharedObject
{
public:
    SharedObject() = default;
    ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // Called once, on a new object; true when a handle is now held.
    bool LoadLib(const char* path, bool bundle);

    // Address of the function `symbolName`, or null. With `callEntry`, a bundle's entry
    // function runs first and may refuse the bundle, which is then released.
    void* GetFunctionImpl(const char* symbolName, bool callEntry);

    void* GetHandle() const { return mHandle; }
    bool IsBundle() const { return mIsBundle; }
    // The dynamic loader's text of the last failed open or lookup of a plain library.
    const std::string& GetError() const { return mError; }

private:
    void* mHandle = nullptr;
    bool mIsBundle = true;
    std::string mError;
};

// Full path of the file that holds the running code; empty when it cannot be found.
std::string GetDyLibFullPath();
}
