/*
 * Finds a preset file by trying to open it, streams it into the preset data and then converts
 * deprecated content. An empty path, a file that does not open and an exception while reading are
 * each logged and returned as false.
 */
#include "LoadDefaultPresetIntoPresetData.h"

#include "logger/CLog.h"

#include <exception>
#include <fstream>

namespace Orvane::WrapperLib
{
namespace
{
bool Opens(const std::string& path)
{
    std::ifstream stream(path);
    const bool failed = stream.fail();
    stream.close();
    return !failed;
}
} // namespace

bool LoadDefaultPresetIntoPresetData(const std::string& initPresetPath, const std::string& presetDBFolder,
                                     Orvane::JuceOrvaneLib::PresetData& presetData)
{
    CLog* const log = CSingleton<CLog>::getInstance();
    if (initPresetPath.empty())
    {
        log->buildLog("init", kLogError, "Load default preset failed - init preset path empty");
        return false;
    }

    std::string path = initPresetPath;
    // The path as given wins over the folder. For path "init.bin" and folder "presets" the second
    // candidate is "presets/init.bin"; without a folder the given path is simply tested again
    // below.
    if (!Opens(path) && !presetDBFolder.empty())
        path = presetDBFolder + "/" + initPresetPath;
    if (!Opens(path))
    {
        log->buildLog("init", kLogError, "Load preset failed [File not found] ", "\n", "[LOG] ## ", "initPresetPath",
                      " = ", initPresetPath, "\n", "[LOG] ## ", "path", " = ", path, "\n", "[LOG] ## ",
                      "presetDBFolder", " = ", presetDBFolder);
        return false;
    }

    try
    {
        // Binary mode keeps newline translation from altering the bytes of the archive.
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        presetData << stream;
        stream.close();
    }
    catch (const std::exception& error)
    {
        log->buildLog("init", kLogError, "Read preset failed : ", error.what(), " ", "\n", "[LOG] ## ",
                      "initPresetPath", " = ", initPresetPath, "\n", "[LOG] ## ", "path", " = ", path);
        return false;
    }

    Orvane::JuceOrvaneLib::PresetData::ConvertAllDeprecatedStuff(presetData);
    return true;
}
} // namespace Orvane::WrapperLib
