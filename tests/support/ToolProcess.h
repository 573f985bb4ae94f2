#pragma once

// The built tool as a process of its own: laid out the way its resource lookup
// expects, run in a folder, its console, log and sample read back.
#include "FileSystemFixtures.h"

#include <sndfile.h>

#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ToolProcess
{
struct Outcome
{
    int status = -1; // -1 when the tool did not exit by itself
    int signal = 0;  // the signal that ended it, if one did
    std::string log; // the folder's run.log
    std::string console;
};

using FileSystemFixtures::ReadBytes;

#ifdef ORVANE_FAULT_SHIM
inline const std::filesystem::path kFaultShim = ORVANE_FAULT_SHIM;
#else
inline const std::filesystem::path kFaultShim;
#endif

// Calls on the files of one folder that fail or stop the tool, as the fault
// shim preloaded into it reads them (tests/faultshim/FaultShim.cpp). The
// folder should hold the sample alone: the log and presets would count too.
struct Faults
{
    std::string rules;
    std::filesystem::path folder;
    std::filesystem::path log; // where the shim notes every rule that fires, if set
};

struct Options
{
    // Every write beyond it fails; the signal it raises is ignored unless
    // fileSizeSignal asks for its default action.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool fileSizeSignal = false;
    // Run by root, the tool cannot override file permissions: it is held to
    // them as their owner is.
    bool heldToPermissions = false;
    // Called on a thread of its own while the tool runs; `ended` turns true
    // once the tool has ended.
    std::function<void(pid_t tool, const std::atomic<bool>& ended)> whileRunning;
    Faults faults;
};

// Whether the process has stopped (by the shim's STOP, say) within the timeout.
inline bool WaitUntilStopped(pid_t process, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    do
    {
        const std::string stat = ReadBytes("/proc/" + std::to_string(process) + "/stat");
        // The state follows the command's closing parenthesis.
        const std::size_t end = stat.rfind(')');
        const char state = end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : 'X';
        if (state == 'T')
            return true;
        // Ended: it never stops again.
        if (state == 'Z' || state == 'X')
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// The environment the tool gets with the fault shim preloaded. The shim
// comes ahead of the sanitizer runtime, which must not insist on being first.
inline std::vector<std::string> FaultEnvironment(const Faults& faults)
{
    std::vector<std::string> environment;
    std::string preload = kFaultShim.string();
    std::string asanOptions = "verify_asan_link_order=0";
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string_view text(*entry);
        if (text.starts_with("LD_PRELOAD="))
            preload += ":" + std::string(text.substr(11));
        else if (text.starts_with("ASAN_OPTIONS="))
            asanOptions = std::string(text.substr(13)) + ":" + asanOptions;
        else if (!text.starts_with("ORVANE_FAULT"))
            environment.emplace_back(text);
    }
    environment.push_back("LD_PRELOAD=" + preload);
    environment.push_back("ASAN_OPTIONS=" + asanOptions);
    environment.push_back("ORVANE_FAULTS=" + faults.rules);
    environment.push_back("ORVANE_FAULT_FOLDER=" + faults.folder.string());
    if (!faults.log.empty())
        environment.push_back("ORVANE_FAULT_LOG=" + faults.log.string());
    return environment;
}

// Whether a run can be held to file permissions here: always for a user
// other than root, and for root where it may drop capabilities.
inline bool CanBeHeldToPermissions()
{
    if (geteuid() != 0)
        return true;
    const pid_t probe = fork();
    if (probe == 0)
        _exit(prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 ? 0 : 1);
    int status = 0;
    return probe > 0 && waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the tool in the given folder. The console goes through a pipe, which
// no file size limit cuts short.
inline Outcome Run(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder, const Options& options)
{
    std::vector<std::string> args = {tool.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Made before the fork: the child only execs.
    const bool withFaults = !options.faults.rules.empty();
    std::vector<std::string> environment = withFaults ? FaultEnvironment(options.faults) : std::vector<std::string>();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int console[2];
    if (pipe2(console, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(100);
        dup2(console[1], STDOUT_FILENO);
        dup2(console[1], STDERR_FILENO);
        if (options.fileSizeLimit != RLIM_INFINITY)
        {
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            if (!options.fileSizeSignal)
                std::signal(SIGXFSZ, SIG_IGN);
        }
        // Dropped from the bounding set, so that the tool does not get them back.
        if (options.heldToPermissions && geteuid() == 0)
            for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
                    _exit(102);
        if (withFaults && kFaultShim.empty())
            _exit(103);
        if (withFaults)
            execve(argv[0], argv.data(), envp.data());
        else
            execv(argv[0], argv.data());
        _exit(101);
    }
    std::atomic<bool> ended{false};
    std::thread observer;
    if (options.whileRunning && child > 0)
        observer = std::thread([&] { options.whileRunning(child, ended); });
    Outcome outcome;
    close(console[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(console[0], buffer, sizeof(buffer))) > 0;)
        outcome.console.append(buffer, static_cast<std::size_t>(got));
    close(console[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
    {
        if (WIFEXITED(status))
            outcome.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            outcome.signal = WTERMSIG(status);
    }
    ended = true;
    if (observer.joinable())
        observer.join();
    outcome.log = ReadBytes(folder / "run.log");
    return outcome;
}

inline Outcome Run(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    Options options;
    options.fileSizeLimit = fileSizeLimit;
    return Run(tool, arguments, folder, options);
}

// A copy of the tool under root: the tool in data/, the sound-file library in
// data/Shared/ and, unless bundle is empty, the bundle beside data/ as
// "Mirexa.vst3". Returns the copy's path.
inline std::filesystem::path LayOut(const std::filesystem::path& root, const std::filesystem::path& tool,
                                    const std::filesystem::path& soundFileLibrary,
                                    const std::filesystem::path& bundle)
{
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Shared");
    const fs::path copy = root / "data" / "sampleGenerator";
    fs::copy_file(tool, copy);
    fs::permissions(copy, fs::perms::owner_all);
    fs::create_symlink(soundFileLibrary, root / "data" / "Shared" / "libsndfile-2.so");
    if (!bundle.empty())
        fs::create_directory_symlink(bundle, root / "Mirexa.vst3");
    return copy;
}

struct Sample
{
    bool opened = false;
    SF_INFO info{};
    std::vector<float> frames; // interleaved
};

inline Sample ReadSample(const std::filesystem::path& path)
{
    Sample sample;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sample.info);
    if (file == nullptr)
        return sample;
    sample.opened = true;
    sample.frames.resize(static_cast<std::size_t>(sample.info.frames * sample.info.channels));
    sf_readf_float(file, sample.frames.data(), sample.info.frames);
    sf_close(file);
    return sample;
}
}
