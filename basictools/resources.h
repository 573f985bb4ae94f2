#pragma once

#include "logger/CSingleton.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Orvane
{
// Finds the tool's files: the working directory first, then an ordered list of
// folders derived from where the tool itself lies.
class Resources : public CSingleton<Resources>
{
    friend class CSingleton<Resources>;

public:
    // On success `out` is the folder that holds `relative`, joined with it.
    bool GetAbsolutePath(const std::string& relative, std::string& out, bool warnIfMissing, bool quiet);

    // On success `out` is the folder in which `relative` was found (empty for an absolute path).
    static bool GetAbsoluteFolder(const std::string& relative, std::string& out, bool warnIfMissing,
                                  const std::string& resourcesFolder, const std::vector<std::string>& folderList,
                                  bool quiet);

    void FillResourcesFolderList();
    std::string GetResourcesFolder() const;
    static std::string GetComponentFolder();

    // `libName` without extension. Throw std::runtime_error when the library is found nowhere.
    static std::string GetSharedLibFolderPath(const std::string& libName);
    static std::string GetSharedLibPath(const std::string& libName);

    const std::string& GetProgramDataPath() const { return mProgramDataPath; }
    const std::string& GetProductName() const { return mProductName; }
    const std::vector<std::string>& GetResourcesFolderList() const { return mResourcesFolderList; }

    // The pieces above that depend only on the tool's path.
    static std::string ProductNameOf(const std::string& toolPath);
    static std::vector<std::string> FolderListOf(const std::string& toolPath, const std::string& programDataPath,
                                                 const std::string& productName);
    static std::string ComponentFolderOf(const std::string& toolPath);

protected:
    Resources();
    ~Resources() override;

private:
    std::string mProgramDataPath;
    std::string mProductName;
    std::vector<std::string> mResourcesFolderList;
    std::string mResourcesFolder;
    std::mutex mMutex;
    std::atomic<bool> mFolderListFilled{false};
};
}
