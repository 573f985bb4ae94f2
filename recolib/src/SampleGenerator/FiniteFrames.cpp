#include "FiniteFrames.h"

#include <bit>

namespace Orvane::RecoLib
{
namespace
{
// NaN and the infinities are the floats whose exponent bits are all set. Testing
// the bits holds whatever the compiler is told to assume about finite math.
constexpr uint32_t kExponent = 0x7f800000u;
constexpr int64_t kChunkFrames = 4096;

bool IsNonFinite(float value)
{
    return (std::bit_cast<uint32_t>(value) & kExponent) == kExponent;
}
}

int64_t CountNonFiniteFrames(const float* frames, int64_t count)
{
    int64_t nonFinite = 0;
    int64_t first = 0;
    // A loop of fixed length with a 32-bit count is one g++ vectorises at -O2.
    for (; first + kChunkFrames <= count; first += kChunkFrames)
    {
        uint32_t inChunk = 0;
        for (int64_t i = 0; i < kChunkFrames; ++i)
            inChunk += IsNonFinite(frames[first + i]) ? 1u : 0u;
        nonFinite += inChunk;
    }
    for (; first < count; ++first)
        nonFinite += IsNonFinite(frames[first]) ? 1 : 0;
    return nonFinite;
}
}
