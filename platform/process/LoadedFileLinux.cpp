#include "process/LoadedFile.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace Orvane::Platform
{
namespace
{
std::string RunningExecutable()
{
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
}

bool LoadedFileName(const void* address, std::string& name)
{
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return false;

    name = info.dli_fname != nullptr ? info.dli_fname : "";
    // The loader names the main program by the text it was started with, which need not
    // lead back to the file once the working directory changed or a search path was used.
    const bool mainProgram = map != nullptr && (map->l_name == nullptr || map->l_name[0] == '\0');
    if (mainProgram && !name.starts_with('/'))
    {
        const std::string executable = RunningExecutable();
        if (!executable.empty())
            name = executable;
    }
    return true;
}
}
