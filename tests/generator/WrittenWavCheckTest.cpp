/*
 * Checks that CheckWrittenWav accepts a sample as libsndfile writes it and names what is wrong
 * with a damaged one. One whole sample is written and read into memory; each case changes a copy
 * of its bytes, writes that to a file and passes the open descriptor to the check with the frame
 * count and rate to expect. The answer is compared by a part of its text.
 */
#include "ScratchFolder.h"
#include "WrittenWavCheck.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::RecoLib::CheckWrittenWav;

constexpr int kRate = 44100;
// The expected texts below spell this count out, so they change with it.
constexpr sf_count_t kFrames = 1000;

// A whole sample as libsndfile writes it, header and all.
std::vector<unsigned char> WholeSample(const fs::path& path)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    const std::vector<float> frames(kFrames, 0.25f);
    sf_writef_float(file, frames.data(), kFrames);
    // The sizes in the header are final once the file is closed, so the bytes are read after this.
    sf_close(file);
    std::vector<unsigned char> bytes(fs::file_size(path));
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    ::read(descriptor, bytes.data(), bytes.size());
    ::close(descriptor);
    return bytes;
}

// Starts at 12, past the RIFF id, the file size and the WAVE id. Gives bytes.size() when the id is
// missing; the cases use the result as an index unchecked, so the id must be there.
std::size_t Find(const std::vector<unsigned char>& bytes, const char* id)
{
    for (std::size_t at = 12; at + 4 <= bytes.size(); ++at)
        if (std::memcmp(&bytes[at], id, 4) == 0)
            return at;
    return bytes.size();
}

// Lowest byte first, as RIFF stores numbers: 7 becomes 7, 0, 0, 0. All four bytes must already
// exist.
void Put32(std::vector<unsigned char>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

struct Case
{
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    // Part of what the check says is wrong; empty for a whole sample.
    const char* wrong;
    // What the check is told was written, which need not be what the file holds.
    sf_count_t frames = kFrames;
};

// The ways a last header write that failed, or went elsewhere, shows.
TEST(WrittenWavCheckTest, TellsAWholeSampleFromADamagedOne)
{
    const std::vector<Case> cases = {
        {"whole sample", [](std::vector<unsigned char>&) {}, ""},
        {"header as written at open: sizes left at 0",
         [](std::vector<unsigned char>& b) {
             Put32(b, 4, 8);
             Put32(b, Find(b, "data") + 4, 0);
         },
         "bytes for a file of"},
        {"data size left at 0", [](std::vector<unsigned char>& b) { Put32(b, Find(b, "data") + 4, 0); },
         "0 frames, not 1000"},
        {"header appended after the data",
         [](std::vector<unsigned char>& b) {
             // Copied out first, since a vector can't insert a range of its own elements.
             const std::vector<unsigned char> header(b.begin(), b.begin() + static_cast<long>(Find(b, "data") + 8));
             b.insert(b.end(), header.begin(), header.end());
         },
         "bytes for a file of"},
        {"fewer frames in the file than written", [](std::vector<unsigned char>&) {}, "frames, not 1200", 1200},
        {"fact chunk with another count", [](std::vector<unsigned char>& b) { Put32(b, Find(b, "fact") + 8, 7); },
         "7 frames, not 1000"},
        {"data ends before the file does",
         [](std::vector<unsigned char>& b) {
             // The file size at offset 4 leaves out the first 8 bytes. It is set to match the
             // longer file, so that only the end of the data chunk is off.
             b.insert(b.end(), {0, 0, 0, 0});
             Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
         },
         "does not end where the file does"},
        {"no header at all", [](std::vector<unsigned char>& b) { std::memset(b.data(), 0, 12); }, "no WAV header"},
        {"empty file", [](std::vector<unsigned char>& b) { b.clear(); }, "no WAV header"},
        {"two channels",
         [](std::vector<unsigned char>& b) { b[Find(b, "fmt ") + 10] = 2; },
         "not mono 32-bit float"},
    };
    CScratchFolder scratch("written-wav");
    const std::vector<unsigned char> whole = WholeSample(scratch.Path() / "whole.wav");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = whole;
        c.damage(bytes);
        const fs::path path = scratch.Path() / "damaged.wav";
        // Every case reuses this path, so it is truncated: a longer file before it leaves no bytes
        // behind.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        const std::string wrong = CheckWrittenWav(descriptor, c.frames, kRate);
        ::close(descriptor);
        // Compared whole, because a search for an empty text would succeed in any answer.
        if (std::string(c.wrong).empty())
            EXPECT_EQ(wrong, "");
        else
            EXPECT_NE(wrong.find(c.wrong), std::string::npos) << wrong;
    }
}
}
