#pragma once

// The built tool as a process of its own: laid out the way its resource lookup
// expects, run in a folder, its console, log and sample read back.
#include <sndfile.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ToolProcess
{
struct Outcome
{
    int status = -1; // -1 when the tool did not exit by itself
    std::string log; // the folder's run.log
    std::string console;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Runs the tool in the given folder. A file size limit makes every write beyond
// it fail (the signal it would raise is ignored); the console goes through a
// pipe, which no such limit cuts short.
inline Outcome Run(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    std::vector<std::string> args = {tool.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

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
        if (fileSizeLimit != RLIM_INFINITY)
        {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        }
        execv(argv[0], argv.data());
        _exit(101);
    }
    Outcome outcome;
    close(console[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(console[0], buffer, sizeof(buffer))) > 0;)
        outcome.console.append(buffer, static_cast<std::size_t>(got));
    close(console[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.log = ReadBytes(folder / "run.log");
    return outcome;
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
