#include "FiniteFrames.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using Orvane::RecoLib::CountNonFiniteFrames;
using Limits = std::numeric_limits<float>;

TEST(FiniteFramesTest, CountsNanAndBothInfinitiesOnly)
{
    struct SCase
    {
        const char* mName;
        float mValue;
        int64_t mCounted;
    };
    const std::vector<SCase> cases = {
        {"quiet NaN", Limits::quiet_NaN(), 1},
        {"negative NaN", -Limits::quiet_NaN(), 1},
        {"NaN with a payload", std::bit_cast<float>(0x7f800001u), 1},
        {"infinity", Limits::infinity(), 1},
        {"minus infinity", -Limits::infinity(), 1},
        // Loud, tiny or negative zero: all may stand in a float WAV.
        {"largest float", Limits::max(), 0},
        {"most negative float", Limits::lowest(), 0},
        {"far above full scale", 1e30f, 0},
        {"denormal", Limits::denorm_min(), 0},
        {"negative zero", -0.0f, 0},
    };
    // Long enough to be counted in parts, and of an odd length, so that the last
    // frame is left over from any part or vector width.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<float> frames(3 * 4096 + 5, 0.25f);
        for (const std::size_t at : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, frames.size() - 1})
            frames[at] = c.mValue;
        EXPECT_EQ(CountNonFiniteFrames(frames.data(), static_cast<int64_t>(frames.size())), 4 * c.mCounted);
    }
}

TEST(FiniteFramesTest, LooksAtTheGivenFramesOnly)
{
    const std::vector<float> frames = {Limits::quiet_NaN(), 0.5f, 0.5f, Limits::infinity()};
    EXPECT_EQ(CountNonFiniteFrames(frames.data() + 1, 2), 0);
    EXPECT_EQ(CountNonFiniteFrames(frames.data(), 0), 0);
    EXPECT_EQ(CountNonFiniteFrames(frames.data(), 4), 2);
}
}
