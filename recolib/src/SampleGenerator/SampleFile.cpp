/*
 * Writes a mono float sample to disk by one of two routes and reports success only after the
 * checks that route allows. WriteSampleFile asks CReplacementFile how the target can be written,
 * then hands over to WriteReplacing, which commits a finished new file, or to WriteInPlace, which
 * writes the target itself. Both open the writer in their own way and pass it to WriteWhole, which
 * writes, syncs, closes and, where it can, reads the header back. Failure reasons travel as
 * strings, an empty one meaning success.
 */
#include "SampleFile.h"

#include "InPlaceFile.h"
#include "RecommendationLog.h"
#include "ReplacementFile.h"
#include "WrittenWavCheck.h"
#include "file/LastError.h"
#include "process/WriteSignalGuard.h"
#include "sndfile_wrapper.h"

#include <unistd.h>

#include <functional>
#include <string>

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

std::string SyncFailure(int descriptor)
{
    return ::fsync(descriptor) == 0 ? std::string() : "sync failed: " + Platform::LastError().message();
}

// Writes the frames into the open writer and closes it: empty when the file
// holds the whole sample, the reason otherwise. `descriptor` is the file as
// the tool holds it, -1 for what is no regular file. The tool's own syncs
// come first: the kernel reports a writeback error once per open file, and
// libsndfile's sync does not tell.
std::string WriteWhole(SndfileWrapper& writer, int descriptor, bool readable, const float* frames,
                       sf_count_t length, int sampleRate)
{
    const sf_count_t written = writer.loader().sf_writef_float(writer.file(), frames, length);
    if (written != length)
    {
        // The text is built before close because sf_strerror reads the error from the open handle.
        // With 300 of 1000 frames stored it starts "300 of 1000 frames written: ".
        std::string reason = std::to_string(written) + " of " + std::to_string(length) + " frames written: " +
                             writer.loader().sf_strerror(writer.file());
        writer.close();
        return reason;
    }
    if (descriptor >= 0)
        if (std::string failure = SyncFailure(descriptor); !failure.empty())
        {
            writer.close();
            return failure;
        }
    writer.loader().sf_write_sync(writer.file());
    // Closing makes libsndfile finish the WAV header, so the file can still change here. That is
    // why the second sync and the header check come after it.
    if (!writer.close())
        return "close failed";
    if (descriptor < 0)
        return {};
    if (std::string failure = SyncFailure(descriptor); !failure.empty())
        return failure;
    // Without read access the header cannot be checked, so the frame count, the syncs and the
    // close decide alone.
    if (!readable)
        return {};
    if (std::string wrong = CheckWrittenWav(descriptor, length, sampleRate); !wrong.empty())
        return "the header read back is wrong: " + wrong;
    return {};
}

// The target was never touched.
void LogNotWritten(const std::string& reason, const std::string& outputPath)
{
    Log(kLogError, "[SampleGenerator] sample file not written (", reason, "), ", outputPath, " left as it was");
}

bool WriteReplacing(SndfileWrapper& writer, CReplacementFile& replacement, const std::string& outputPath,
                    const float* frames, sf_count_t length, int sampleRate)
{
    SF_INFO info = MonoFloatWav(sampleRate);
    // The writer names the path the user gave; libsndfile writes the new file
    // through its descriptor and never opens it by name.
    const std::function<SNDFILE*(const char*, int, SF_INFO*)> openNew = [&](const char*, int mode, SF_INFO* fileInfo)
    { return writer.loader().sf_open_fd(replacement.Descriptor(), mode, fileInfo, SF_FALSE); };
    if (!writer.open_impl<char>(outputPath.c_str(), SndfileWrapper::kWrite, &info, openNew))
    {
        writer.close();
        LogNotWritten("libsndfile could not open it", outputPath);
        return false;
    }
    // SF_FALSE in the open above leaves the descriptor with the replacement, so it stays usable
    // for the sync and header check that WriteWhole makes after closing the writer.
    if (const std::string failure = WriteWhole(writer, replacement.Descriptor(), true, frames, length, sampleRate);
        !failure.empty())
    {
        LogNotWritten(failure, outputPath);
        return false;
    }
    using EKind = CReplacementFile::SCommitOutcome::EKind;
    // Reached only with a closed, synced and checked file. Each earlier return skips the commit,
    // so the new file is dropped and the target stays.
    const CReplacementFile::SCommitOutcome outcome = replacement.Commit();
    switch (outcome.kind)
    {
    case EKind::kDone:
        return true;
    // This case and the next have their own messages, since "left as it was" would not be true of
    // the path any more.
    case EKind::kRaced:
        Log(kLogError, "[SampleGenerator] another file was put at ", outputPath,
            " during the write; it is left as it is");
        return false;
    case EKind::kFolderMoved:
        Log(kLogError, "[SampleGenerator] the folder of ", outputPath,
            " was moved or replaced during the write; the sample is not at that path");
        return false;
    case EKind::kFailed:
        break;
    }
    LogNotWritten(outcome.error.message(), outputPath);
    return false;
}

// The calls on `held` are ordered around libsndfile's open: HoldEarlier before it, HoldOpened
// after it, then Keep or Discard once the result is known.
bool WriteInPlace(SndfileWrapper& writer, Platform::CWriteSignalGuard& guard, const std::string& outputPath,
                  const float* frames, sf_count_t length, int sampleRate)
{
    CInPlaceFile held(outputPath, guard);
    held.HoldEarlier();
    SF_INFO info = MonoFloatWav(sampleRate);
    if (!writer.open(outputPath.c_str(), SndfileWrapper::kWrite, &info))
    {
        writer.close();
        held.CleanUpFailedOpen();
        return false;
    }
    held.HoldOpened();
    // -1 makes WriteWhole skip its own syncs and the header check, which would otherwise judge a
    // file the writer did not write.
    const int descriptor = held.IsTheWrittenFile() ? held.Descriptor() : -1;
    const std::string failure = WriteWhole(writer, descriptor, held.Readable(), frames, length, sampleRate);
    // A held file that is not the written one gets neither Keep nor Discard, and the result is
    // false even when every frame was written. With no descriptor held, the result of WriteWhole
    // decides below.
    if (held.Descriptor() >= 0 && !held.IsTheWrittenFile())
    {
        Log(kLogError, "[SampleGenerator] the file at ", outputPath, " changed while libsndfile opened it (",
            failure.empty() ? "written" : failure, "); what is there now is not checked and left as it is");
        return false;
    }
    if (!failure.empty())
    {
        held.Discard(failure);
        return false;
    }
    held.Keep();
    return true;
}
}

bool WriteSampleFile(const std::string& outputPath, const float* frames, int64_t length, int sampleRate)
{
    SndfileWrapper writer;
    // Declared before the replacement, which keeps a reference to it and so must be destroyed
    // first.
    Platform::CWriteSignalGuard guard;
    CReplacementFile replacement(outputPath, guard);
    // Tested before Prepare, so that no new file is created when libsndfile offers no way to write
    // through its descriptor.
    const SWriteWay way = writer.loader().sf_open_fd
                              ? replacement.Prepare()
                              : SWriteWay{EWriteWay::kInPlace, "libsndfile cannot write through a descriptor"};
    bool written = false;
    switch (way.way)
    {
    case EWriteWay::kFail:
        LogNotWritten(way.reason, outputPath);
        return false;
    case EWriteWay::kReplace:
        Log(kLogInfo, "[SampleGenerator] writing ", outputPath, " through a new file (", way.reason, ")");
        written = WriteReplacing(writer, replacement, outputPath, frames, length, sampleRate);
        break;
    case EWriteWay::kInPlace:
        Log(kLogInfo, "[SampleGenerator] writing ", outputPath, " in place (", way.reason, ")");
        written = WriteInPlace(writer, guard, outputPath, frames, length, sampleRate);
        break;
    }
    if (written)
        Log(kLogNotice, "[SampleGenerator] generation done");
    return written;
}
}
