/*
 * Runs one sample generation from the command line. The options are parsed first, and without -f
 * the program prints its usage and returns -1. Otherwise it loads the logging configuration,
 * prepares the generator's VST3 loader for the preset and then has the generator produce samples
 * for the requested notes. Progress and elapsed time go to the log, and an exception ends the run
 * with a logged message and -1.
 */
#include "CommandLine.h"
#include "PresetSampleGenerator.h"
#include "logger/CLog.h"
#include "resources.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

namespace
{
template <typename... Parts>
void Log(const Parts&... parts)
{
    CSingleton<CLog>::getInstance()->buildLog("recommendation", kLogNotice, parts...);
}

std::string ValueOf(const Orvane::RecoLib::OptionMap& options, const std::string& name)
{
    // An option that was not given reads as an empty string, so the callers need no separate check
    // for -o or -n.
    const auto found = options.find(name);
    return found != options.end() ? found->second : std::string();
}
}

int main(int argc, char* argv[])
{
    using namespace Orvane::RecoLib;

    const OptionMap options = ParseOptions(argc, argv);
    if (options.find("-f") == options.end())
    {
        PrintUsage(argv[0]);
        return -1;
    }

    try
    {
        std::string confPath;
        if (CSingleton<Orvane::Resources>::getInstance()->GetAbsolutePath("log.conf", confPath, true, false))
            CSingleton<CLog>::getInstance()->reloadConf(confPath, false, true);

        const auto start = std::chrono::system_clock::now();
        const std::string presetPath = ValueOf(options, "-f");
        const std::string outputPath = ValueOf(options, "-o");
        const std::vector<int32_t> notes = ParseNotes(ValueOf(options, "-n"));

        {
            // The inner block ends the generator's lifetime before the logger is killed below.
            PresetSampleGenerator generator;
            generator.Initialize();
            Log("[Sample Generator] Generating ", presetPath);

            IPresetSampleGenerator& sampleGenerator = generator;
            // Generation is attempted only once the loader is ready; both outcomes reach the log
            // line and Terminate.
            bool ok = generator.PrepareVST3Loader(presetPath);
            if (ok)
                ok = sampleGenerator.GenerateSampleFromFilePath(presetPath, outputPath, notes);
            Log("[Sample Generator] Generating ", presetPath, " ", ok ? "DONE" : "FAIL");
            sampleGenerator.Terminate();
        }

        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - start);
        Log("Sample generation took : ", elapsed.count(), " ms from the sample generator)");
        CSingleton<CLog>::kill();
        return 0;
    }
    catch (const std::runtime_error& error)
    {
        Log("[Sample Generator] Error ", error.what());
    }
    catch (...)
    {
        Log("[Sample Generator] Fatal error");
    }
    return -1;
}
