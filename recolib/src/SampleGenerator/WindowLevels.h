#pragma once

#include "SamplesUtils.h"

#include <cstdint>

namespace Orvane::RecoLib
{
// Levels in dB (2 x 16: frames of 1024 at a hop of 256, floor 1e-10, no maximum
// reference, top 80 dB) of the 4096 frames of both channels that start at `first`.
SampleArray MeasureWindow(const float* channel0, const float* channel1, int64_t first);

// Frame 0 of both channels of a measured window: what the first 512 frames carry.
float OnsetLevel(const SampleArray& levels);
// Frames 0 to 3 of both channels of a measured window.
float ReleaseLevel(const SampleArray& levels);

// The same two levels of the window at `first`, equal to measuring the whole
// window, but framing only what they need whenever that cannot change them.
float OnsetLevelAt(const float* channel0, const float* channel1, int64_t first);
float ReleaseLevelAt(const float* channel0, const float* channel1, int64_t first);
}
