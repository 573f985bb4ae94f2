#pragma once

#include <string>

namespace Orvane::Platform
{
// Name of the loaded file whose code holds `address`, as the dynamic loader knows it
// (possibly relative); false when the loader knows no such file.
bool LoadedFileName(const void* address, std::string& name);
}
