/*
 * Drives SndfileWrapper through opening, writing, closing and failing, and judges the results from
 * outside it. Files are written through the wrapper's function table, while finished files are
 * mostly read back with the libsndfile linked into the test, so the wrapper's own state cannot
 * vouch for itself. Wrappers live in the test bodies, so they are destroyed before the fixture
 * removes its folder and ends the log capture.
 */
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "sndfile_wrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::SndfileWrapper;

SF_INFO MonoFloatWav()
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    return info;
}

// Frames of a finished file, read with the library linked into the test.
sf_count_t FramesOnDisk(const fs::path& path)
{
    // Zeroed because libsndfile expects format to be 0 when it opens a non-raw file for reading.
    SF_INFO info{};
    SNDFILE* file = ::sf_open(path.c_str(), SFM_READ, &info);
    // -1 keeps a file that cannot be opened apart from one that opens with 0 frames.
    if (file == nullptr)
        return -1;
    ::sf_close(file);
    return info.frames;
}

// The log capture comes first, so the fresh logger is in place before the folder and any wrapper,
// and it is destroyed last. mFolder is initialised from mScratch and must stay declared after it.
class SndfileWrapperTest : public ::testing::Test
{
protected:
    std::string Log() const { return mLog.Text(); }

    // Returns void because ASSERT_EQ needs it; a failure ends this helper but not the calling
    // test.
    static void WriteFrames(SndfileWrapper& writer, sf_count_t count)
    {
        // One float per frame, which fits only mono; with two channels the library would read past
        // the end.
        const std::vector<float> samples(static_cast<std::size_t>(count), 0.25f);
        ASSERT_EQ(writer.loader().sf_writef_float(writer.file(), samples.data(), count), count);
    }

    CLogCapture mLog{{"audio_engine", kLogDebug}};
    CScratchFolder mScratch{"sndfilewrapper"};
    const fs::path mFolder = mScratch.Path();
};

TEST_F(SndfileWrapperTest, LoaderResolvesTheEntryPoints)
{
    SndfileWrapper writer;
    const SndfileWrapper::SndfileWrapperLoader& loader = writer.loader();
    EXPECT_TRUE(loader.sf_open && loader.sf_close && loader.sf_readf_float && loader.sf_seek &&
                loader.sf_strerror && loader.sf_writef_float && loader.sf_write_sync &&
                loader.sf_get_chunk_iterator && loader.sf_get_chunk_size && loader.sf_get_chunk_data &&
                loader.sf_open_virtual && loader.sf_command && loader.sf_readf_short && loader.sf_open_fd);
    EXPECT_EQ(writer.file(), nullptr);
    EXPECT_EQ(writer.info().frames, 0);
    EXPECT_EQ(writer.info().format, 0);
}

TEST_F(SndfileWrapperTest, WritesAMonoFloatWav)
{
    const fs::path path = mFolder / "sample.wav";
    {
        SndfileWrapper writer;
        SF_INFO info = MonoFloatWav();
        ASSERT_TRUE(writer.open(path.c_str(), SndfileWrapper::kWrite, &info));
        EXPECT_NE(writer.file(), nullptr);
        EXPECT_EQ(writer.info().samplerate, 44100);
        WriteFrames(writer, 1000);
        writer.loader().sf_write_sync(writer.file());
        // close() succeeds and clears the handle, so the repeat finds nothing open and still
        // returns true.
        EXPECT_TRUE(writer.close());
        EXPECT_EQ(writer.file(), nullptr);
        EXPECT_TRUE(writer.close()) << "a second close does nothing";
    }
    EXPECT_NE(Log().find("libsndfile: Opened sample file " + path.string()), std::string::npos) << Log();

    SF_INFO info{};
    SNDFILE* file = ::sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> back(1000);
    EXPECT_EQ(::sf_readf_float(file, back.data(), 1000), 1000);
    ::sf_close(file);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // 0.25 is a power of two, so the float file gives it back exactly and no tolerance is needed.
    EXPECT_EQ(back.front(), 0.25f);
    EXPECT_EQ(back.back(), 0.25f);
}

TEST_F(SndfileWrapperTest, EmptyPaths)
{
    SndfileWrapper writer;
    SF_INFO info = MonoFloatWav();
    EXPECT_FALSE(writer.open("", SndfileWrapper::kWrite, &info));
    EXPECT_FALSE(writer.open(nullptr, SndfileWrapper::kWrite, &info));
    EXPECT_EQ(writer.file(), nullptr);

    // open_impl with an empty path closes what is open and succeeds.
    const fs::path path = mFolder / "first.wav";
    ASSERT_TRUE(writer.open(path.c_str(), SndfileWrapper::kWrite, &info));
    WriteFrames(writer, 10);
    EXPECT_TRUE(writer.open_impl<char>("", SndfileWrapper::kWrite, &info, writer.loader().sf_open));
    EXPECT_EQ(writer.file(), nullptr);
    EXPECT_EQ(FramesOnDisk(path), 10);
}

TEST_F(SndfileWrapperTest, OpenFailuresAreLoggedWithTheLibrarysText)
{
    std::ofstream(mFolder / "plain").put('x');
    // Two ways for the parent folder to be unusable: it does not exist, or "plain" is a regular
    // file where a folder is needed.
    const std::vector<fs::path> unopenable = {
        mFolder / "missing" / "deeper" / "sample.wav",
        mFolder / "plain" / "sample.wav",
    };
    for (const fs::path& path : unopenable)
    {
        // Without this the second path could pass on the message left by the first.
        mLog.Clear();
        SndfileWrapper writer;
        SF_INFO info = MonoFloatWav();
        EXPECT_FALSE(writer.open(path.c_str(), SndfileWrapper::kWrite, &info)) << path;
        EXPECT_EQ(writer.file(), nullptr);
        const std::string log = Log();
        EXPECT_NE(log.find("sndfile_wrapper.h:"), std::string::npos) << log;
        EXPECT_NE(log.find(" [open_impl] libsndfile error: "), std::string::npos) << log;
        EXPECT_NE(log.find("System error"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(SndfileWrapperTest, SecondOpenClosesTheFirstFile)
{
    const fs::path first = mFolder / "first.wav";
    const fs::path second = mFolder / "second.wav";
    SndfileWrapper writer;
    SF_INFO info = MonoFloatWav();
    ASSERT_TRUE(writer.open(first.c_str(), SndfileWrapper::kWrite, &info));
    WriteFrames(writer, 64);
    ASSERT_TRUE(writer.open(second.c_str(), SndfileWrapper::kWrite, &info));
    // The first file is complete on disk while the second is still open.
    EXPECT_EQ(FramesOnDisk(first), 64);
    WriteFrames(writer, 32);
}

TEST_F(SndfileWrapperTest, WithoutInfoTheLibraryDescribesTheFile)
{
    const fs::path path = mFolder / "read.wav";
    {
        SndfileWrapper writer;
        SF_INFO info = MonoFloatWav();
        ASSERT_TRUE(writer.open(path.c_str(), SndfileWrapper::kWrite, &info));
        WriteFrames(writer, 300);
    }
    SndfileWrapper reader;
    // With null for the info, info() has to be filled from the file itself: 300 frames, one
    // channel at 44100 Hz.
    ASSERT_TRUE(reader.open(path.c_str(), SndfileWrapper::kRead, nullptr));
    EXPECT_EQ(reader.info().frames, 300);
    EXPECT_EQ(reader.info().channels, 1);
    EXPECT_EQ(reader.info().samplerate, 44100);
    EXPECT_EQ(reader.info().format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
}

TEST_F(SndfileWrapperTest, DestructionClosesAnOpenFile)
{
    const fs::path path = mFolder / "left-open.wav";
    {
        // No close() here: the end of the block must finish the file, or the count below would not
        // be 128.
        SndfileWrapper writer;
        SF_INFO info = MonoFloatWav();
        ASSERT_TRUE(writer.open(path.c_str(), SndfileWrapper::kWrite, &info));
        WriteFrames(writer, 128);
    }
    EXPECT_EQ(FramesOnDisk(path), 128);
}

TEST_F(SndfileWrapperTest, OpenImplUsesTheGivenOpenFunction)
{
    SndfileWrapper writer;
    SF_INFO info = MonoFloatWav();
    std::string seen;
    int seenMode = 0;
    // Takes the place of sf_open with the same parameters; it records what arrives and returns
    // null, which open_impl must treat as a failed open.
    const auto refuse = [&](const char* path, int mode, SF_INFO*) -> SNDFILE* {
        seen = path;
        seenMode = mode;
        return nullptr;
    };
    EXPECT_FALSE(writer.open_impl<char>("x.wav", SndfileWrapper::kWrite, &info, refuse));
    EXPECT_EQ(seen, "x.wav");
    // 0x20 is libsndfile's SFM_WRITE, so kWrite has to reach the open function unchanged.
    EXPECT_EQ(seenMode, 0x20);
    EXPECT_NE(Log().find("libsndfile error: "), std::string::npos);
}
}
