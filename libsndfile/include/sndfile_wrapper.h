#pragma once

#include "logger/CLog.h"
#include "sharedobject.h"

#include <sndfile.h>

#include <functional>
#include <type_traits>

namespace Orvane
{
// One sound file written or read through libsndfile, which is loaded at run time
// ("libsndfile-2" in the shared-library folders) and never linked.
class SndfileWrapper
{
public:
    enum OpenMode : int
    {
        kRead = SFM_READ,
        kWrite = SFM_WRITE,
        kReadWrite = SFM_RDWR,
    };

    // The library and the entry points it provides; an entry point the library
    // lacks stays empty and throws std::bad_function_call when called.
    class SndfileWrapperLoader
    {
    public:
        // Throws std::runtime_error when the library is found nowhere or cannot be loaded.
        SndfileWrapperLoader();
        SndfileWrapperLoader(const SndfileWrapperLoader&) = delete;
        SndfileWrapperLoader& operator=(const SndfileWrapperLoader&) = delete;

        std::function<SNDFILE*(const char*, int, SF_INFO*)> sf_open;
        std::function<int(SNDFILE*)> sf_close;
        std::function<sf_count_t(SNDFILE*, float*, sf_count_t)> sf_readf_float;
        std::function<sf_count_t(SNDFILE*, sf_count_t, int)> sf_seek;
        std::function<const char*(SNDFILE*)> sf_strerror;
        std::function<sf_count_t(SNDFILE*, const float*, sf_count_t)> sf_writef_float;
        std::function<void(SNDFILE*)> sf_write_sync;
        std::function<SF_CHUNK_ITERATOR*(SNDFILE*, const SF_CHUNK_INFO*)> sf_get_chunk_iterator;
        std::function<int(const SF_CHUNK_ITERATOR*, SF_CHUNK_INFO*)> sf_get_chunk_size;
        std::function<int(const SF_CHUNK_ITERATOR*, SF_CHUNK_INFO*)> sf_get_chunk_data;
        std::function<SNDFILE*(SF_VIRTUAL_IO*, int, SF_INFO*, void*)> sf_open_virtual;
        std::function<int(SNDFILE*, int, void*, int)> sf_command;
        std::function<sf_count_t(SNDFILE*, short*, sf_count_t)> sf_readf_short;
        // Writes a file the caller has opened; the caller keeps the descriptor
        // when the last argument is false.
        std::function<SNDFILE*(int, int, SF_INFO*, int)> sf_open_fd;

    private:
        // Last member: the library is unloaded before the function objects go.
        SharedObject mLibrary;
    };

    SndfileWrapper();
    ~SndfileWrapper();
    SndfileWrapper(const SndfileWrapper&) = delete;
    SndfileWrapper& operator=(const SndfileWrapper&) = delete;

    // False for an empty path, without touching the library.
    bool open(const char* path, OpenMode mode, SF_INFO* info);

    // Closes any open file first; an empty path then opens nothing and gives true.
    // Without `info`, libsndfile describes the opened file in `info()`.
    template <typename CharT>
    bool open_impl(const CharT* path, OpenMode mode, SF_INFO* info,
                   std::function<SNDFILE*(const CharT*, int, SF_INFO*)> openFunction);

    // Closes the open file, if any. False when the library reported an error;
    // the handle is dropped either way.
    bool close();

    const SndfileWrapperLoader& loader() const { return mLoader; }
    SNDFILE* file() const { return mFile; }
    const SF_INFO& info() const { return mInfo; }

private:
    // "file:line [open_impl] libsndfile error: " and the library's text for the last failure.
    void log_open_failure(const char* sourceFile, int line);

    SndfileWrapperLoader mLoader;
    SNDFILE* mFile = nullptr;
    SF_INFO mInfo{};
};

template <typename CharT>
bool SndfileWrapper::open_impl(const CharT* path, OpenMode mode, SF_INFO* info,
                               std::function<SNDFILE*(const CharT*, int, SF_INFO*)> openFunction)
{
    close();
    if (path == nullptr || path[0] == CharT{})
        return true;

    if (info != nullptr)
    {
        mFile = openFunction(path, mode, info);
        mInfo = *info;
    }
    else
    {
        mInfo = SF_INFO{};
        mFile = openFunction(path, mode, &mInfo);
    }

    if (mFile == nullptr)
    {
        log_open_failure(__FILE__, __LINE__);
        return false;
    }
    if constexpr (std::is_same_v<CharT, char>)
        CSingleton<CLog>::getInstance()->buildLog("audio_engine", kLogNotice, "libsndfile: Opened sample file ", path);
    else
        CSingleton<CLog>::getInstance()->buildLog("audio_engine", kLogNotice, "libsndfile: Opened sample file");
    return true;
}
}
