#include "sndfile_wrapper.h"

#include "resources.h"

#include <stdexcept>
#include <string>

namespace Orvane
{
namespace
{
constexpr const char* kLibraryName = "libsndfile-2";
constexpr const char* kCategory = "audio_engine";

template <typename Signature>
void Resolve(SharedObject& library, const char* name, std::function<Signature>& entry)
{
    // A missing symbol is no error at this point: the entry simply stays empty.
    if (void* address = library.GetFunctionImpl(name, true))
        entry = reinterpret_cast<Signature*>(address);
}

std::string_view FileName(std::string_view path)
{
    // "src/audio/file.h" gives "file.h"; a path without a slash is returned whole.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}

SndfileWrapper::SndfileWrapperLoader::SndfileWrapperLoader()
{
    const std::string path = Resources::GetSharedLibPath(kLibraryName);
    if (!mLibrary.LoadLib(path.c_str(), false))
        throw std::runtime_error("ERROR : unable to load libsndfile at " + path + ": " + mLibrary.GetError());

    Resolve(mLibrary, "sf_open", sf_open);
    Resolve(mLibrary, "sf_close", sf_close);
    Resolve(mLibrary, "sf_readf_float", sf_readf_float);
    Resolve(mLibrary, "sf_seek", sf_seek);
    Resolve(mLibrary, "sf_strerror", sf_strerror);
    Resolve(mLibrary, "sf_write_sync", sf_write_sync);
    Resolve(mLibrary, "sf_writef_float", sf_writef_float);
    Resolve(mLibrary, "sf_get_chunk_iterator", sf_get_chunk_iterator);
    Resolve(mLibrary, "sf_get_chunk_size", sf_get_chunk_size);
    Resolve(mLibrary, "sf_get_chunk_data", sf_get_chunk_data);
    Resolve(mLibrary, "sf_open_virtual", sf_open_virtual);
    Resolve(mLibrary, "sf_command", sf_command);
    Resolve(mLibrary, "sf_readf_short", sf_readf_short);
    Resolve(mLibrary, "sf_open_fd", sf_open_fd);
}

SndfileWrapper::SndfileWrapper() = default;

SndfileWrapper::~SndfileWrapper()
{
    // Without the library's close there is nothing left to close the file with.
    if (mLoader.sf_close)
        close();
}

bool SndfileWrapper::open(const char* path, OpenMode mode, SF_INFO* info)
{
    // Returning before open_impl leaves a file that is already open untouched, whereas open_impl
    // would close it.
    if (path == nullptr || path[0] == '\0')
        return false;
    return open_impl<char>(path, mode, info, mLoader.sf_open);
}

bool SndfileWrapper::close()
{
    // The member is cleared before the library call, so a failed close is not tried again by the
    // destructor or the next open.
    SNDFILE* file = mFile;
    mFile = nullptr;
    if (file == nullptr)
        return true;
    if (mLoader.sf_close(file) == 0)
        return true;
    CSingleton<CLog>::getInstance()->buildLog(kCategory, kLogError, "libsndfile: error while closing sample file");
    return false;
}

void SndfileWrapper::log_open_failure(const char* sourceFile, int line)
{
    // A failed open yields no handle, and with null libsndfile reports the error of the last such
    // failure.
    CSingleton<CLog>::getInstance()->buildLog(kCategory, kLogError, FileName(sourceFile), ":", line, " [",
                                              "open_impl", "] ", "libsndfile error: ", mLoader.sf_strerror(nullptr));
}
}
