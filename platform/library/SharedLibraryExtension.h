#pragma once

namespace Orvane::Platform
{
// File extension of a shared library on this platform.
inline constexpr const char* kSharedLibraryExtension = ".so";
}
