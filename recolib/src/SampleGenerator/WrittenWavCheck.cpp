/*
 * Walks the RIFF chunks of a finished WAV file and returns the first mismatch as a phrase, or an
 * empty string when everything agrees. CheckWrittenWav compares the outer size with the real file
 * size, then steps from chunk to chunk until it reaches the data chunk. Reads go through pread, so
 * the descriptor's own file position neither matters nor moves.
 */
#include "WrittenWavCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace Orvane::RecoLib
{
namespace
{
constexpr uint16_t kFloatFormat = 3;
constexpr uint16_t kExtensibleFormat = 0xFFFE;
constexpr int64_t kBytesPerFrame = 4;
constexpr int64_t kChunkHeader = 8;
constexpr int64_t kRiffHeader = 12;

uint32_t Little32(const unsigned char* bytes)
{
    // Each byte is widened before its shift, since a top byte of 0x80 or more would otherwise
    // reach the sign bit of an int. Bytes 00 01 00 00 give 256.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t Little16(const unsigned char* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

template <std::size_t N>
bool ReadAt(int descriptor, int64_t offset, std::array<unsigned char, N>& bytes)
{
    // A short read counts as a failure, so a true result means that all N bytes were filled.
    return ::pread(descriptor, bytes.data(), N, offset) == static_cast<ssize_t>(N);
}

std::string CheckFormat(const std::array<unsigned char, 16>& format, int sampleRate)
{
    const uint16_t tag = Little16(&format[0]);
    // Offsets within the chunk body: tag at 0, channels at 2, sample rate at 4, bits per sample at
    // 14.
    if ((tag != kFloatFormat && tag != kExtensibleFormat) || Little16(&format[2]) != 1 ||
        Little32(&format[4]) != static_cast<uint32_t>(sampleRate) || Little16(&format[14]) != 32)
        return "its format is not mono 32-bit float at " + std::to_string(sampleRate) + " Hz";
    return {};
}
}

std::string CheckWrittenWav(int descriptor, int64_t frames, int sampleRate)
{
    struct stat status{};
    if (::fstat(descriptor, &status) != 0)
        return "it cannot be read back";
    const int64_t fileSize = status.st_size;

    std::array<unsigned char, kRiffHeader> riff{};
    if (!ReadAt(descriptor, 0, riff) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return "it has no WAV header";
    const int64_t riffSize = Little32(riff.data() + 4);
    // The RIFF size leaves out its own 8-byte header: a 444-byte file must say 436. The sum is
    // done in 64 bits, so a size near 4 GB cannot wrap.
    if (riffSize + kChunkHeader != fileSize)
        return "its header gives " + std::to_string(riffSize + kChunkHeader) + " bytes for a file of " +
               std::to_string(fileSize);

    bool formatSeen = false;
    for (int64_t offset = kRiffHeader; offset + kChunkHeader <= fileSize;)
    {
        std::array<unsigned char, kChunkHeader> chunk{};
        if (!ReadAt(descriptor, offset, chunk))
            return "it cannot be read back";
        const int64_t size = Little32(chunk.data() + 4);
        const int64_t body = offset + kChunkHeader;
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0)
        {
            std::array<unsigned char, 16> format{};
            if (size < 16 || !ReadAt(descriptor, body, format))
                return "its format chunk is cut short";
            if (std::string wrong = CheckFormat(format, sampleRate); !wrong.empty())
                return wrong;
            formatSeen = true;
        }
        else if (std::memcmp(chunk.data(), "fact", 4) == 0)
        {
            std::array<unsigned char, 4> length{};
            if (size < 4 || !ReadAt(descriptor, body, length))
                return "its fact chunk is cut short";
            if (Little32(length.data()) != static_cast<uint64_t>(frames))
                return "its header gives " + std::to_string(Little32(length.data())) + " frames, not " +
                       std::to_string(frames);
        }
        else if (std::memcmp(chunk.data(), "data", 4) == 0)
        {
            if (!formatSeen)
                return "its data comes before its format";
            // 1000 frames need exactly 4000 bytes.
            if (size != frames * kBytesPerFrame)
                return "its header gives " + std::to_string(size / kBytesPerFrame) + " frames, not " +
                       std::to_string(frames);
            // Stricter than WAV itself, which allows chunks after the data.
            if (body + size != fileSize)
                return "its data does not end where the file does";
            return {};
        }
        // RIFF pads odd chunks to an even length, so a 5-byte body takes 6. The offset grows by at
        // least 8 each time, so even empty chunks cannot stall the loop.
        offset = body + size + (size & 1);
    }
    return "it has no data chunk";
}
}
