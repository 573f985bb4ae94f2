/*
 * Derives candidate folders from the location of the running binary and probes them on disk for
 * resources and shared libraries. The constructor fixes the program data path and product name;
 * the folder list is built later, on the first GetAbsolutePath call, from those two values.
 * Resource lookup returns the first folder that holds the file, so list order is priority. Shared
 * libraries follow a separate, shorter search that throws when nothing matches.
 */
#include "resources.h"

#include "library/SharedLibraryExtension.h"
#include "location.h"
#include "logger/CLog.h"
#include "sharedobject.h"

#include <sys/stat.h>

#include <array>
#include <stdexcept>

namespace Orvane
{
namespace
{
constexpr const char* kCategory = "description";

template <typename... Parts>
void Log(ELogLevel level, const Parts&... parts)
{
    // Creates the logger on first use, so it may run inside the Resources constructor, which holds
    // the lock of a different singleton.
    CSingleton<CLog>::getInstance()->buildLog(kCategory, level, parts...);
}

bool Exists(const std::string& path)
{
    // stat succeeds for folders as well as files and follows symbolic links.
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0;
}

void StripTrailingSeparators(std::string& path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
}

std::string Up(std::string path, int levels)
{
    // Two levels up from "/a/b/c" is "/a". Once the path is used up the result stays empty,
    // however many levels remain.
    for (int level = 0; level < levels; ++level)
        path = GetFolder(path);
    return path;
}
}

Resources::Resources()
{
    GetLocation(ProgramData, mProgramDataPath);
    Log(kLogInfo, "[CONF] ProgramData Path : ", mProgramDataPath);
    // Later code joins with its own "/", so the stored path must not end in one.
    StripTrailingSeparators(mProgramDataPath);

    const std::string toolPath = GetDyLibFullPath();
    Log(kLogNotice, "[CONF] GetDyLibFullPath filename:", toolPath);
    // The product name stays empty in this case, while the program data path is already set.
    if (toolPath.empty())
    {
        Log(kLogNotice, "[CONF] DyLibFullPath not found - Path : ", toolPath);
        return;
    }
    mProductName = ProductNameOf(toolPath);
    Log(kLogNotice, "[CONF] productname:", mProductName);
}

Resources::~Resources() = default;

std::string Resources::ProductNameOf(const std::string& toolPath)
{
    std::string name = RemoveExt(RemovePath(toolPath));
    // One name is mapped to another, so that both lead to the same product folder under the
    // program data path.
    if (name == "Tonebay 3")
        name = "Tonebay 4";
    return name;
}

std::vector<std::string> Resources::FolderListOf(const std::string& toolPath, const std::string& programDataPath,
                                                 const std::string& productName)
{
    // For "/Apps/X.app/Contents/MacOS/X", one level up is the MacOS folder, two is Contents,
    // giving "/Apps/X.app/Contents/Resources/", and four is "/Apps". Entries end in "/" because
    // the file name is appended directly; the empty entry stands for the working directory.
    const std::string productFolder = programDataPath + "/" + "Orvane" + "/" + productName + "/";
    return {
        Up(toolPath, 1) + "/",
        Up(toolPath, 1) + "/" + "resources" + "/",
        Up(toolPath, 4) + "/",
        Up(toolPath, 4) + "/" + "resources" + "/",
        Up(toolPath, 2) + "/" + "Resources" + "/",
        Up(toolPath, 2) + "/" + "Resources" + "/" + "resources" + "/",
        Up(toolPath, 6) + "/" + "data" + "/" + "resources" + "/",
        "",
        Up(toolPath, 3) + "/" + "data" + "/" + "resources" + "/",
        productFolder,
        productFolder + "/" + "resources" + "/",
    };
}

void Resources::FillResourcesFolderList()
{
    const std::vector<std::string> folders = FolderListOf(GetDyLibFullPath(), mProgramDataPath, mProductName);
    // The numbers are positions in the list from FolderListOf, so inserting or reordering entries
    // there means changing them here.
    static constexpr std::array<std::pair<std::size_t, const char*>, 6> kAnnounced = {{
        {0, "[CONF] Get Current Binary Folder absolute path:"},
        {2, "[CONF] Get Current Bundle absolute path:"},
        {4, "[CONF] Get Current Bundle Resources path:"},
        {6, "[CONF] Get Working copy resources folder:"},
        {8, "[CONF] Get Working copy resources folder:"},
        {9, "[CONF] Get Program Data Product Absolute path:"},
    }};
    for (const auto& [index, message] : kAnnounced)
        Log(kLogNotice, message, folders[index]);
    // Appends to the list, so another call would double it; GetAbsolutePath guards its own call
    // with mFolderListFilled.
    mResourcesFolderList.insert(mResourcesFolderList.end(), folders.begin(), folders.end());
}

bool Resources::GetAbsolutePath(const std::string& relative, std::string& out, bool warnIfMissing, bool quiet)
{
    // The acquire load pairs with the release store below: a thread that sees true also sees the
    // completed list and can read it without the lock. The second check stops a thread that waited
    // from filling it again.
    if (!mFolderListFilled.load(std::memory_order_acquire))
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mFolderListFilled.load(std::memory_order_acquire))
        {
            FillResourcesFolderList();
            mFolderListFilled.store(true, std::memory_order_release);
        }
    }

    const bool found = GetAbsoluteFolder(relative, out, warnIfMissing, mResourcesFolder, mResourcesFolderList, quiet);
    // The search returns just the folder. For an absolute path that folder is empty, so the result
    // is the path itself.
    if (found)
        out += relative;
    return found;
}

bool Resources::GetAbsoluteFolder(const std::string& relative, std::string& out, bool warnIfMissing,
                                  const std::string& resourcesFolder, const std::vector<std::string>& folderList,
                                  bool quiet)
{
    // Changes the severity of the report and not the result; quiet suppresses the report
    // altogether.
    const ELogLevel missingLevel = warnIfMissing ? kLogWarning : kLogInfo;

    // '~' is deliberately not expanded here: such a path is tested as written.
    if (!relative.empty() && (relative.front() == '~' || relative.front() == '/'))
    {
        out.clear();
        if (Exists(relative))
            return true;
        if (!quiet)
            Log(missingLevel, "[CONF] File not found: ", relative);
        return false;
    }

    // With an empty resourcesFolder this tests the name against the working directory, ahead of
    // the whole list.
    const std::string direct = resourcesFolder + relative;
    if (Exists(direct))
    {
        out = resourcesFolder;
        if (!quiet)
            Log(kLogInfo, "[CONF] File found on ", direct);
        return true;
    }

    // Collects the candidates tried from the list, one per line, so that a failure yields a single
    // message.
    std::string report;
    for (const std::string& folder : folderList)
    {
        const std::string candidate = folder + relative;
        if (Exists(candidate))
        {
            out = folder;
            if (!quiet)
                Log(kLogInfo, "[CONF] File found on ", candidate);
            return true;
        }
        report += candidate;
        report += '\n';
    }

    if (!quiet)
        Log(missingLevel, "[CONF] File not found on ", report);
    return false;
}

std::string Resources::GetResourcesFolder() const
{
    if (mResourcesFolder.empty())
        Log(kLogError, "Resources Folder not yet defined");
    return mResourcesFolder;
}

// "/w/data/X.app/Contents/MacOS/X" first climbs out of the bundle to "/w/data" and then gives
// "/w". A plain "/w/p/q/r/lib.dylib" has no bundle and no "data" folder at the end, so it climbs
// two levels from "/w/p/q/r" to "/w/p".
std::string Resources::ComponentFolderOf(const std::string& toolPath)
{
    static constexpr std::string_view kAppBinaryFolder = "Contents/MacOS";

    std::string folder = GetFolder(toolPath);
    // The extra 1 demands at least one character in front of the bundle's binary folder.
    if (folder.size() >= kAppBinaryFolder.size() + 1 && folder.ends_with(kAppBinaryFolder))
        folder = Up(folder, 3);

    StripTrailingSeparators(folder);
    if (RemovePath(folder) == "data")
        return GetFolder(folder);
    return Up(folder, 2);
}

std::string Resources::GetComponentFolder()
{
    return ComponentFolderOf(GetDyLibFullPath());
}

std::string Resources::GetSharedLibFolderPath(const std::string& libName)
{
    const Resources& resources = *getInstance();
    const std::string file = libName + Platform::kSharedLibraryExtension;
    const std::string component = GetComponentFolder();

    const std::string resourcesFolder = resources.GetResourcesFolder();
    // Tried before the working directory and the other candidates. The resources folder is joined
    // without a "/", so it has to bring its own.
    const std::string first = !resourcesFolder.empty() ? resourcesFolder + "../Shared/" + file
                                                       : component + "/data/Shared/" + file;
    const std::string inWorkingDirectory = "./" + file;
    const std::array<std::string, 4> rest = {
        component + "/Shared/" + file,
        component + "/../../Shared/" + file,
        resources.GetResourcesFolder() + "../../Shared/" + file,
        resources.mProgramDataPath + "/Orvane/Shared/" + file,
    };

    if (Exists(first))
        return GetFolder(first);
    // This folder comes back with its separator, the others without one.
    if (Exists(inWorkingDirectory))
        return "./";
    for (const std::string& candidate : rest)
    {
        if (Exists(candidate))
            return GetFolder(candidate);
    }
    // GetSharedLibPath does not catch this, so its callers have to handle it as well.
    throw std::runtime_error("ERROR : unable to find " + libName + " folder");
}

std::string Resources::GetSharedLibPath(const std::string& libName)
{
    // For a library in the working directory this yields ".//" before the name, which resolves
    // like "./".
    return GetSharedLibFolderPath(libName) + "/" + libName + Platform::kSharedLibraryExtension;
}
}
