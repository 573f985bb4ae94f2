#include "SampleFile.h"

#include "RecommendationLog.h"
#include "ReplacementFile.h"
#include "file/FileTarget.h"
#include "process/WriteSignalGuard.h"
#include "sndfile_wrapper.h"

#include <functional>
#include <system_error>

namespace Orvane::RecoLib
{
namespace
{
SF_INFO MonoFloatWav(int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    return info;
}

struct SWriteResult
{
    sf_count_t written = 0;
    bool closed = false;

    bool Whole(sf_count_t length) const { return written == length && closed; }
};

SWriteResult WriteFrames(SndfileWrapper& writer, const float* frames, sf_count_t length)
{
    SWriteResult result;
    result.written = writer.loader().sf_writef_float(writer.file(), frames, length);
    writer.loader().sf_write_sync(writer.file());
    result.closed = writer.close();
    return result;
}

std::string Shortfall(const SWriteResult& result, sf_count_t length)
{
    return std::to_string(result.written) + " of " + std::to_string(length) + " frames written" +
           (result.closed ? "" : ", close failed");
}

// The replace way's failures: the target was never touched.
void LogNotWritten(const std::string& reason, const std::string& outputPath)
{
    Log(kLogError, "[SampleGenerator] sample file not written (", reason, "), ", outputPath, " left as it was");
}

bool WriteReplacing(SndfileWrapper& writer, CReplacementFile& replacement, const std::string& outputPath,
                    const float* frames, sf_count_t length, int sampleRate)
{
    SF_INFO info = MonoFloatWav(sampleRate);
    // The writer names the path the user gave; libsndfile writes the temporary
    // file through its descriptor and never opens it by name.
    const std::function<SNDFILE*(const char*, int, SF_INFO*)> openTemporary =
        [&](const char*, int mode, SF_INFO* fileInfo)
    { return writer.loader().sf_open_fd(replacement.Descriptor(), mode, fileInfo, SF_FALSE); };
    if (!writer.open_impl<char>(outputPath.c_str(), SndfileWrapper::kWrite, &info, openTemporary))
    {
        writer.close();
        LogNotWritten("libsndfile could not open it", outputPath);
        return false;
    }
    const SWriteResult result = WriteFrames(writer, frames, length);
    if (!result.Whole(length))
    {
        LogNotWritten(Shortfall(result, length), outputPath);
        return false;
    }
    if (const std::error_code error = replacement.Commit())
    {
        LogNotWritten(error.message(), outputPath);
        return false;
    }
    return true;
}

bool WriteInPlace(SndfileWrapper& writer, const std::string& outputPath, const float* frames, sf_count_t length,
                  int sampleRate)
{
    SF_INFO info = MonoFloatWav(sampleRate);
    if (!writer.open(outputPath.c_str(), SndfileWrapper::kWrite, &info))
    {
        writer.close();
        return false;
    }
    const SWriteResult result = WriteFrames(writer, frames, length);
    if (result.Whole(length))
        return true;

    // A truncated sample must not pass for a good one. Only a regular file is
    // removed: a device or a pipe keeps what it is.
    Log(kLogError, "[SampleGenerator] incomplete sample file removed (", Shortfall(result, length), ") ",
        outputPath);
    Platform::CFileTarget written;
    if (!written.Open(outputPath) && S_ISREG(written.Status().st_mode))
        written.Remove();
    return false;
}
}

bool WriteSampleFile(const std::string& outputPath, const float* frames, int64_t length, int sampleRate)
{
    SndfileWrapper writer;
    Platform::CWriteSignalGuard guard;
    CReplacementFile replacement(outputPath, guard);
    const bool replacing = writer.loader().sf_open_fd && replacement.Prepare();
    const bool written = replacing ? WriteReplacing(writer, replacement, outputPath, frames, length, sampleRate)
                                   : WriteInPlace(writer, outputPath, frames, length, sampleRate);
    if (written)
        Log(kLogNotice, "[SampleGenerator] generation done");
    return written;
}
}
