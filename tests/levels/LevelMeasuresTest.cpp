/*
 * Checks the two steps that turn samples into levels: MSE gives the mean square of overlapping
 * frames for each channel, and PowToDbMultiChan turns such powers into dB with a lower limit. Rows
 * are channels and columns are samples or frames. Frame t is centred on column t * hop, and
 * whatever lies outside the window counts as zero. Many results are compared exactly, so even a
 * different order of adding can fail a test.
 */
#include "SamplesUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Orvane::RecoLib::MSE;
using Orvane::RecoLib::PowToDbMultiChan;
using Orvane::RecoLib::SampleArray;

constexpr int32_t kFrameLength = 1024;
constexpr int32_t kHop = 256;
// The smallest power that is told apart: 1e-10 is -100 dB, which keeps the logarithm of zero out.
constexpr float kFloor = 1e-10f;
constexpr int32_t kTopDb = 80;

// The render loop's window: two channels of 4096 frames.
SampleArray Window()
{
    return SampleArray::Zero(2, 4096);
}

SampleArray MeanSquares(const SampleArray& window, uint64_t& frames)
{
    return MSE(window, &frames, kFrameLength, kHop);
}

TEST(MeanSquaresTest, FullScaleWindowAveragesOnlyWhatFallsInside)
{
    SampleArray window = Window();
    for (Eigen::Index c = 0; c < window.cols(); ++c)
    {
        window(0, c) = (c % 2 == 0) ? 1.0f : -1.0f;
        // Opposite signs in the two channels: if they were mixed before squaring, they would
        // cancel to 0.
        window(1, c) = -window(0, c);
    }

    uint64_t frames = 0;
    const SampleArray mse = MeanSquares(window, frames);
    ASSERT_EQ(frames, 16u);
    ASSERT_EQ(mse.rows(), 2);
    ASSERT_EQ(mse.cols(), 16);
    for (Eigen::Index row = 0; row < 2; ++row)
    {
        // The sum is divided by the full 1024 even where a frame sticks out. Frame 0 covers -512
        // to 511, so 512 / 1024 = 0.5; frame 1 starts at -256 and has 768 samples inside, which
        // gives 0.75.
        EXPECT_EQ(mse(row, 0), 0.5f);
        EXPECT_EQ(mse(row, 1), 0.75f);
        for (Eigen::Index t = 2; t <= 14; ++t)
            EXPECT_EQ(mse(row, t), 1.0f) << "frame " << t;
        // Frame 15 covers 3328 to 4351, of which 768 columns lie inside.
        EXPECT_EQ(mse(row, 15), 0.75f);
    }

    const SampleArray db = PowToDbMultiChan(mse, kFloor, false, kTopDb);
    for (Eigen::Index t = 2; t <= 14; ++t)
        EXPECT_EQ(db(0, t), 0.0f);
}

TEST(MeanSquaresTest, FrameZeroSeesOnlyTheFirstHalfFrame)
{
    SampleArray window = Window();
    window.rightCols(4096 - 512).setConstant(0.25f);

    uint64_t frames = 0;
    const SampleArray mse = MeanSquares(window, frames);
    EXPECT_EQ(mse(0, 0), 0.0f);
    EXPECT_EQ(mse(1, 0), 0.0f);
    // Frame 1 reaches to column 767 and so takes in the first 256 loud ones.
    EXPECT_GT(mse(0, 1), 0.0f);

    // Column 511 is the last one frame 0 covers (-512..511); frame 4 starts at 512.
    SampleArray edge = Window();
    edge(1, 511) = 1.0f;
    const SampleArray edgeMse = MeanSquares(edge, frames);
    EXPECT_EQ(edgeMse(1, 0), 1.0f / 1024.0f);
    EXPECT_EQ(edgeMse(0, 0), 0.0f);
    EXPECT_EQ(edgeMse(1, 3), 1.0f / 1024.0f);
    EXPECT_EQ(edgeMse(1, 4), 0.0f);
}

TEST(MeanSquaresTest, FrameCountTruncatesAndIsAlwaysStored)
{
    struct Case
    {
        Eigen::Index rows;
        Eigen::Index cols;
        uint64_t frames;
    };
    // The count is cols / 256 rounded down: 4095 gives 15, 255 gives none. Padding at the edges
    // adds no frame.
    const std::vector<Case> cases = {
        {2, 4096, 16},
        {2, 4095, 15},
        {1, 255, 0},
        {3, 256, 1},
        {2, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A value that no case expects, so a count that is not stored is noticed, above all where
        // it should be 0.
        uint64_t frames = 12345;
        const SampleArray mse = MSE(SampleArray::Ones(c.rows, c.cols), &frames, kFrameLength, kHop);
        EXPECT_EQ(frames, c.frames) << c.rows << "x" << c.cols;
        EXPECT_EQ(mse.rows(), c.rows);
        EXPECT_EQ(mse.cols(), static_cast<Eigen::Index>(c.frames));
    }
}

TEST(MeanSquaresTest, SumsInColumnOrder)
{
    // Added one by one after the 1, each 2^-26 is lost in rounding; summed among
    // themselves first, the seven of them would be large enough to show.
    SampleArray x = SampleArray::Zero(1, 16);
    // Its square is 2^-26. Floats just above 1 are 2^-23 apart, so a single square is under half a
    // step and rounds away, while seven together, 1.75 * 2^-24, are over half a step and would
    // round up.
    const float tiny = std::ldexp(1.0f, -13);
    x(0, 0) = 1.0f;
    for (Eigen::Index c = 1; c < 8; ++c)
        x(0, c) = tiny;
    uint64_t frames = 0;
    const SampleArray mse = MSE(x, &frames, 16, 16);
    ASSERT_EQ(frames, 1u);
    // Frame 0 covers columns -8..7.
    EXPECT_EQ(mse(0, 0), 1.0f / 16.0f);
}

TEST(LevelsTest, SilenceIsRaisedToTheTopDbFloor)
{
    uint64_t frames = 0;
    const SampleArray db = PowToDbMultiChan(MeanSquares(Window(), frames), kFloor, false, kTopDb);
    ASSERT_EQ(db.rows(), 2);
    ASSERT_EQ(db.cols(), 16);
    // Zero power is first raised to -100 dB and then to the floor at -80 dB.
    EXPECT_TRUE((db == -80.0f).all()) << db;
}

TEST(LevelsTest, FloorIsSharedByAllChannels)
{
    struct Case
    {
        const char* name;
        float loud;
        float quiet;
        float expectedLoud;
        float expectedQuiet;
    };
    // The floor lies 80 dB below the loudest level of all channels, but never below -80 dB. A
    // power of 100 is 20 dB and gives 20 - 80 = -60 dB.
    const std::vector<Case> cases = {
        // Below 0 dB the floor stays at -80 dB.
        {"quiet window", 1e-2f, 0.0f, -20.0f, -80.0f},
        // A level above 0 dB lifts the floor for every channel.
        {"hot window", 100.0f, 0.0f, 20.0f, -60.0f},
        {"levels above the floor stay", 1.0f, 1e-6f, 0.0f, -60.0f},
    };
    for (const Case& c : cases)
    {
        SampleArray s(2, 2);
        // The loud value stands in channel 0 only, so a raised level in row 1 shows that the peak
        // is shared.
        s << c.loud, c.quiet, c.quiet, c.quiet;
        const SampleArray db = PowToDbMultiChan(s, kFloor, false, kTopDb);
        EXPECT_FLOAT_EQ(db(0, 0), c.expectedLoud) << c.name;
        EXPECT_FLOAT_EQ(db(1, 0), c.expectedQuiet) << c.name;
        EXPECT_FLOAT_EQ(db(1, 1), c.expectedQuiet) << c.name;
    }
}

TEST(LevelsTest, MaxReference)
{
    // All zeros: ref 0, so every level is log10(amin) - log10(amin) = 0 dB.
    EXPECT_TRUE((PowToDbMultiChan(SampleArray::Zero(2, 3), kFloor, true, kTopDb) == 0.0f).all());

    SampleArray s(1, 3);
    // Relative to the peak of 4, 0.4 is a tenth and gives -10 dB. Zero would come to about -106 dB
    // and is raised to -80.
    s << 4.0f, 0.4f, 0.0f;
    const SampleArray db = PowToDbMultiChan(s, kFloor, true, kTopDb);
    EXPECT_FLOAT_EQ(db(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(db(0, 1), -10.0f);
    EXPECT_FLOAT_EQ(db(0, 2), -80.0f);
}

TEST(LevelsTest, EmptyInputGivesEmptyOutput)
{
    // Two channels without a single frame: there is no peak to look for, and the call must still
    // return.
    EXPECT_EQ(PowToDbMultiChan(SampleArray(2, 0), kFloor, false, kTopDb).size(), 0);
}
}
