#pragma once

namespace Orvane::Platform
{
// An opened plug-in bundle, opaque to its users.
using BundleRef = void*;

enum class EBundleEntryResult
{
    kNotFound,
    kAccepted,
    kRefused,
};

// Opens the bundle folder at `path` and loads its code; null when that fails.
BundleRef OpenBundle(const char* path);

// Address of the function the bundle exports as `name`; null when it has none.
void* GetBundleFunction(BundleRef bundle, const char* name);

// Runs the bundle's entry function, when it has one, with the bundle itself.
EBundleEntryResult CallBundleEntry(BundleRef bundle);

// Releases the bundle; no exit function of the bundle is called.
void ReleaseBundle(BundleRef bundle);
}
