/*
 * Maps a plug-in bundle folder to the shared library inside it and drives that library through the
 * dynamic loader. The handle from OpenBundle is the loader's own, and it serves symbol lookup, the
 * entry call and the final release.
 */
#include "bundle/Bundle.h"

#include <dlfcn.h>

#include <string>

namespace Orvane::Platform
{
namespace
{
#if defined(__x86_64__)
constexpr const char* kArchFolder = "x86_64-linux";
#elif defined(__aarch64__)
constexpr const char* kArchFolder = "aarch64-linux";
#else
#error "No bundle architecture folder for this target"
#endif

// The bundle's entry function receives the library handle.
using ModuleEntryFunction = bool (*)(void*);

// 'Name.vst3' holds its code in 'Name.vst3/Contents/<arch>-linux/Name.so'.
std::string BundleLibraryPath(std::string bundlePath)
{
    // Trailing slashes would leave an empty name. "/p/Echo.vst3/" leads to "Echo" and so to
    // "/p/Echo.vst3/Contents/<arch>/Echo.so"; a lone "/" is kept.
    while (bundlePath.size() > 1 && bundlePath.back() == '/')
        bundlePath.pop_back();

    const std::size_t separator = bundlePath.rfind('/');
    std::string name = separator == std::string::npos ? bundlePath : bundlePath.substr(separator + 1);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "My.Synth.vst3" gives "My.Synth", and ".vst3" gives an empty
    // name, which OpenBundle turns into null.
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.empty())
        return {};
    return bundlePath + "/Contents/" + kArchFolder + "/" + name + ".so";
}
}

BundleRef OpenBundle(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const std::string library = BundleLibraryPath(path);
    if (library.empty())
        return nullptr;
    BundleRef bundle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    // Reading the error clears it, so it can't be mistaken for that of a later loader call.
    if (bundle == nullptr)
        dlerror();
    return bundle;
}

void* GetBundleFunction(BundleRef bundle, const char* name)
{
    if (bundle == nullptr || name == nullptr)
        return nullptr;
    void* function = dlsym(bundle, name);
    if (function == nullptr)
        dlerror();
    return function;
}

EBundleEntryResult CallBundleEntry(BundleRef bundle)
{
    void* entry = GetBundleFunction(bundle, "ModuleEntry");
    if (entry == nullptr)
        return EBundleEntryResult::kNotFound;
    return reinterpret_cast<ModuleEntryFunction>(entry)(bundle) ? EBundleEntryResult::kAccepted
                                                                : EBundleEntryResult::kRefused;
}

void ReleaseBundle(BundleRef bundle)
{
    // The loader counts opens, so a bundle opened twice needs two releases.
    if (bundle != nullptr)
        dlclose(bundle);
}
}
