/*
 * Opens a plain dynamic library or a plug-in bundle behind one handle, hands out function
 * addresses from it and closes it again. LoadLib records which kind was asked for, and the later
 * lookups and the destructor pick the matching Platform or dl call from that flag. A null handle
 * means nothing is open: lookups then give null and the destructor has nothing to release.
 * GetDyLibFullPath is independent of the class.
 */
#include "sharedobject.h"

#include "bundle/Bundle.h"
#include "process/LoadedFile.h"
#include "stlutils/utils.h"

#include <dlfcn.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Orvane
{
namespace
{
void TakeLoaderError(std::string& error)
{
    // dlerror clears its pending text as it returns it, so it is called once and the text copied
    // at once; null means no error is pending.
    const char* text = dlerror();
    error = text != nullptr ? text : "";
}
}

SharedObject::~SharedObject()
{
    if (mHandle != nullptr)
    {
        if (mIsBundle)
            Platform::ReleaseBundle(mHandle);
        else
            dlclose(mHandle);
        mHandle = nullptr;
    }
}

bool SharedObject::LoadLib(const char* path, bool bundle)
{
    mIsBundle = bundle;
    if (path == nullptr)
        return false;

    if (mIsBundle)
    {
        mHandle = Platform::OpenBundle(path);
    }
    else if (*path == '\0')
    {
        // The loader would hand back the running program itself.
        mError = "empty library path";
    }
    else
    {
        mHandle = dlopen(path, RTLD_LAZY);
        if (mHandle == nullptr)
            TakeLoaderError(mError);
    }
    return mHandle != nullptr;
}

void* SharedObject::GetFunctionImpl(const char* symbolName, bool callEntry)
{
    if (mHandle == nullptr || symbolName == nullptr)
        return nullptr;

    if (mIsBundle)
    {
        if (callEntry)
        {
            switch (Platform::CallBundleEntry(mHandle))
            {
            case Platform::EBundleEntryResult::kNotFound:
                std::puts("Bundle Entry not found");
                break;
            case Platform::EBundleEntryResult::kRefused:
                std::puts("FAILED what happened here ??? ");
                Platform::ReleaseBundle(mHandle);
                // Cleared so that the destructor does not release the bundle a second time; later
                // lookups stop at the null check.
                mHandle = nullptr;
                return nullptr;
            case Platform::EBundleEntryResult::kAccepted:
                break;
            }
        }
        void* function = Platform::GetBundleFunction(mHandle, symbolName);
        if (function == nullptr)
            std::printf("Function not found %s\n", symbolName);
        return function;
    }

    // Drops any older error text, so that what is read after a null dlsym belongs to this lookup.
    dlerror();
    void* function = dlsym(mHandle, symbolName);
    if (function == nullptr)
        TakeLoaderError(mError);
    return function;
}

std::string GetDyLibFullPath()
{
    std::string name;
    if (!Platform::LoadedFileName(reinterpret_cast<const void*>(&GetDyLibFullPath), name))
    {
        std::fputs("dladdr failed\n", stderr);
        return {};
    }

    std::string path = name;
    // A relative name is resolved against the current directory; if realpath fails, the name stays
    // as reported.
    if (!name.starts_with('/'))
    {
        std::array<char, PATH_MAX> resolved{};
        if (realpath(name.c_str(), resolved.data()) != nullptr)
            path = resolved.data();
    }

    bool replaced = false;
    return stlutils::replace_all(path, "/./", "/", replaced);
}
}
