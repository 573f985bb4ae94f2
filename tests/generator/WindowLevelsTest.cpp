#include "WindowLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Orvane::RecoLib;

// Two channels with room for a window on either side of frame 8192.
struct Channels
{
    std::vector<float> left = std::vector<float>(16384, 0.0f);
    std::vector<float> right = std::vector<float>(16384, 0.0f);
    SampleArray At(int64_t first) const { return MeasureWindow(left.data(), right.data(), first); }
};

TEST(WindowLevelsTest, OnsetSeesOnlyTheFirstHalfFrameOfTheWindow)
{
    Channels channels;
    // Loud from frame 8192 + 512 on: frame 0 of the window at 8192 covers 7680..8703.
    for (std::size_t i = 8192 + 512; i < channels.left.size(); ++i)
        channels.left[i] = channels.right[i] = 0.5f;
    EXPECT_EQ(OnsetLevel(channels.At(8192)), -80.0f);
    EXPECT_GT(OnsetLevel(channels.At(8192 + 1)), -80.0f);

    // One channel sounding alone still counts, at half its level in dB.
    Channels oneSided;
    for (std::size_t i = 8192; i < 8192 + 1024; ++i)
        oneSided.left[i] = 1.0f;
    const SampleArray levels = oneSided.At(8192);
    EXPECT_FLOAT_EQ(OnsetLevel(levels), (levels(0, 0) + -80.0f) * 0.5f);
}

TEST(WindowLevelsTest, ReleaseAveragesTheFirstFourFramesOfBothChannels)
{
    Channels channels;
    const SampleArray silent = channels.At(4096);
    EXPECT_EQ(ReleaseLevel(silent), -80.0f);

    // Full scale over the window: frames 0..3 of both rows are 0.5, 0.75, 1, 1 in power.
    for (std::size_t i = 0; i < channels.left.size(); ++i)
        channels.left[i] = channels.right[i] = (i % 2 == 0) ? 1.0f : -1.0f;
    const SampleArray full = channels.At(4096);
    const float expected = (10.0f * std::log10(0.5f) + 10.0f * std::log10(0.75f)) * 2.0f / 8.0f;
    EXPECT_NEAR(ReleaseLevel(full), expected, 1e-5f);
}

TEST(WindowLevelsTest, WindowTakesBothChannelsInRowOrder)
{
    Channels channels;
    for (std::size_t i = 100; i < 100 + 4096; ++i)
        channels.right[i] = 1.0f;
    const SampleArray levels = channels.At(100);
    EXPECT_EQ(levels(0, 5), -80.0f);
    EXPECT_EQ(levels(1, 5), 0.0f);
}

TEST(WindowLevelsTest, ShortcutMeasuresAgreeWithTheWholeWindow)
{
    struct Case
    {
        const char* name;
        float (*sample)(std::size_t frame, int channel);
    };
    const std::vector<Case> cases = {
        {"silence", [](std::size_t, int) { return 0.0f; }},
        {"quiet tail", [](std::size_t i, int) { return i < 9000 ? 0.0f : 1e-3f * std::sin(0.05f * i); }},
        {"full scale square", [](std::size_t i, int c) { return ((i / 37) % 2 == 0) == (c == 0) ? 1.0f : -1.0f; }},
        {"onset at the edge of frame 0", [](std::size_t i, int) { return i < 8192 + 511 ? 0.0f : 0.3f; }},
        // Above full scale late in the window: the floor rises for frames 0 to 3 as well.
        {"hot end", [](std::size_t i, int) { return i < 8192 + 3000 ? 1e-4f : 4.0f; }},
        {"one hot sample", [](std::size_t i, int c) { return (c == 1 && i == 8192 + 4000) ? 1.5f : 0.01f; }},
        {"just above full scale", [](std::size_t i, int) { return i > 8192 + 2500 ? 1.0001f : 0.0f; }},
        {"NaN", [](std::size_t i, int) { return i == 8192 + 3500 ? std::nanf("") : 0.5f; }},
        // Levels near 0 dB are fine enough to show a frame sum added in another order.
        {"noise near full scale",
         [](std::size_t i, int c) {
             const uint32_t hash = static_cast<uint32_t>(i * 2 + c) * 2654435761u;
             return static_cast<float>(hash >> 8) / static_cast<float>(1 << 23) - 1.0f;
         }},
    };
    for (const Case& c : cases)
    {
        Channels channels;
        for (std::size_t i = 0; i < channels.left.size(); ++i)
        {
            channels.left[i] = c.sample(i, 0);
            channels.right[i] = c.sample(i, 1);
        }
        for (const int64_t first : {int64_t{4096}, int64_t{8192}, int64_t{8192 + 777}})
        {
            const SampleArray whole = channels.At(first);
            const float onset = OnsetLevelAt(channels.left.data(), channels.right.data(), first);
            const float release = ReleaseLevelAt(channels.left.data(), channels.right.data(), first);
            if (std::isnan(OnsetLevel(whole)))
            {
                EXPECT_TRUE(std::isnan(onset)) << c.name;
                continue;
            }
            // Bit for bit: the thresholds are compared exactly.
            EXPECT_EQ(onset, OnsetLevel(whole)) << c.name << " at " << first;
            EXPECT_EQ(release, ReleaseLevel(whole)) << c.name << " at " << first;
        }
    }
}
}
