/*
 * Drives CBlockFraming block by block with made-up levels and checks what it orders and what it
 * reports at the end. Simulate plays the render loop: it hands Advance two callbacks for the
 * levels, records the actions of each block and reads the result once the loop ends. The tests
 * then compare these records with block numbers worked out by hand. The expected numbers rest on a
 * budget of 1158 blocks, a re-trigger period of 43, a hold of 87 and a longest length of 949, so a
 * change to any of these in the framing means new numbers here.
 */
#include "BlockFraming.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Orvane::RecoLib::CBlockFraming;

struct RenderRun
{
    int32_t renderedBlocks = 0;
    std::vector<int32_t> retriggers;
    int32_t pauses = 0;
    std::vector<int32_t> noteOffs;
    int32_t onsetMeasurements = 0;
    int32_t releaseMeasurements = 0;
    bool found = false;
    int32_t onsetBlock = 0;
    int64_t length = 0;
    bool hasSound = false;
};

// The render loop without a plug-in: `onset(b)` and `release(b)` stand for the
// levels of the windows of block b.
RenderRun Simulate(const std::function<float(int32_t)>& onset, const std::function<float(int32_t)>& release)
{
    RenderRun run;
    CBlockFraming framing;
    for (int32_t block = 0;; ++block)
    {
        ++run.renderedBlocks;
        // The levels are passed as callbacks, and the counters inside them show which levels
        // Advance asks for. A measurement made too early or once too often thus fails a test even
        // if the actions stay the same.
        const CBlockFraming::Actions actions = framing.Advance(
            block,
            [&] {
                ++run.onsetMeasurements;
                return onset(block);
            },
            [&] {
                ++run.releaseMeasurements;
                return release(block);
            });
        // Two rules for every block of every run: notes are never started and released in the same
        // block, and a pause comes only together with a re-trigger.
        EXPECT_FALSE(actions.retrigger && actions.noteOff) << block;
        EXPECT_FALSE(actions.pause && !actions.retrigger) << block;
        if (actions.retrigger)
            run.retriggers.push_back(block);
        if (actions.pause)
            ++run.pauses;
        if (actions.noteOff)
            run.noteOffs.push_back(block);
        // The second condition ends the loop at the budget even if the framing never asks to stop.
        if (actions.stop || block == CBlockFraming::kLastBlock)
            break;
    }
    run.found = framing.Found();
    run.onsetBlock = framing.OnsetBlock();
    run.length = framing.Length();
    run.hasSound = framing.HasSound();
    return run;
}

constexpr float kSilent = -80.0f;
constexpr float kLoud = -10.0f;

std::function<float(int32_t)> From(int32_t onsetBlock)
{
    return [onsetBlock](int32_t block) { return block >= onsetBlock ? kLoud : kSilent; };
}

std::function<float(int32_t)> Always(float level)
{
    return [level](int32_t) { return level; };
}

TEST(BlockFramingTest, SilenceRetriggersEveryPeriodUntilTheBudgetEnds)
{
    // The loud release level must have no effect: without an onset it is never asked for.
    const RenderRun run = Simulate(Always(kSilent), Always(kLoud));
    EXPECT_EQ(run.renderedBlocks, 1158);
    ASSERT_EQ(run.retriggers.size(), 26u);
    for (std::size_t i = 0; i < run.retriggers.size(); ++i)
        EXPECT_EQ(run.retriggers[i], 43 * static_cast<int32_t>(i + 1));
    // 26 * 43 = 1118; the next multiple, 1161, lies past the last block, 1157.
    EXPECT_EQ(run.retriggers.back(), 1118);
    EXPECT_EQ(run.pauses, 12);
    EXPECT_TRUE(run.noteOffs.empty());
    EXPECT_EQ(run.onsetMeasurements, 1158);
    EXPECT_EQ(run.releaseMeasurements, 0);
    EXPECT_FALSE(run.found);
    EXPECT_EQ(run.length, 0);
    EXPECT_FALSE(run.hasSound);
}

TEST(BlockFramingTest, Stops)
{
    // The onset level is silent before onsetBlock and loud from there on; the release level is
    // constant. Lengths are in blocks of 1024 frames, and a length of 0 means that an onset was
    // found but the sample did not fit the budget.
    struct Case
    {
        const char* name;
        int32_t onsetBlock;
        float releaseLevel;
        int32_t renderedBlocks;
        int64_t lengthBlocks;
        int32_t releaseMeasurements;
        std::size_t retriggers;
    };
    const std::vector<Case> cases = {
        // Already quiet when the hold ends: the shortest sample.
        {"quiet at the end of the hold", 0, -75.0f, 88, 87, 1, 0},
        {"onset on a re-trigger block wins", 43, -75.0f, 43 + 88, 87, 1, 0},
        {"onset after re-triggers", 50, -75.0f, 50 + 88, 87, 1, 1},
        // -70 dB itself is not below the threshold: an endless release.
        {"endless release from block 0", 0, -70.0f, 950, 949, 862, 0},
        {"endless release, latest onset that fits", 208, kLoud, 208 + 950, 949, 862, 4},
        {"endless release, onset one block too late", 209, kLoud, 1158, 0, 862, 4},
        {"hold fits exactly", 1070, -75.0f, 1158, 87, 1, 24},
        {"hold does not fit", 1071, -75.0f, 1158, 0, 0, 24},
    };
    for (const Case& c : cases)
    {
        const RenderRun run = Simulate(From(c.onsetBlock), Always(c.releaseLevel));
        EXPECT_TRUE(run.found) << c.name;
        EXPECT_EQ(run.onsetBlock, c.onsetBlock) << c.name;
        EXPECT_EQ(run.renderedBlocks, c.renderedBlocks) << c.name;
        EXPECT_EQ(run.length, c.lengthBlocks * 1024) << c.name;
        EXPECT_EQ(run.hasSound, c.lengthBlocks > 0) << c.name;
        EXPECT_EQ(run.releaseMeasurements, c.releaseMeasurements) << c.name;
        EXPECT_EQ(run.retriggers.size(), c.retriggers) << c.name;
        // Blocks 0 to onsetBlock are measured for an onset, and none after it.
        EXPECT_EQ(run.onsetMeasurements, c.onsetBlock + 1) << c.name;
        // The note-offs go out once, at the end of the hold.
        if (c.onsetBlock + 87 <= CBlockFraming::kLastBlock)
            EXPECT_EQ(run.noteOffs, std::vector<int32_t>{c.onsetBlock + 87}) << c.name;
        else
            EXPECT_TRUE(run.noteOffs.empty()) << c.name;
    }
}

TEST(BlockFramingTest, ReleaseStopsAtTheFirstQuietMeasurement)
{
    // Onset at 10; the release measurements start at 97 and fall below -70 dB at 300.
    const RenderRun run = Simulate(From(10), [](int32_t block) { return block < 300 ? -50.0f : -70.5f; });
    // The length runs from the onset to the quiet block, which is itself rendered but not counted.
    EXPECT_EQ(run.length, (300 - 10) * 1024);
    EXPECT_EQ(run.releaseMeasurements, 300 - 97 + 1);
    EXPECT_EQ(run.renderedBlocks, 301);
}

TEST(BlockFramingTest, PausesRunOutButRetriggersGoOn)
{
    // Onset at block 600: re-triggers at 43..559 (13 of them), only the first 12 paused.
    const RenderRun run = Simulate(From(600), Always(-75.0f));
    EXPECT_EQ(run.retriggers.size(), 13u);
    EXPECT_EQ(run.pauses, 12);
}
}
