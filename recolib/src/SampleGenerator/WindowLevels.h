#pragma once

#include "SamplesUtils.h"

#include <cstdint>

namespace Orvane::RecoLib
{
// Levels in dB (2 x 16: frames of 1024 at a hop of 256) of the 4096 frames of
// both channels that start at `first`.
SampleArray MeasureWindow(const float* channel0, const float* channel1, int64_t first);

// Frame 0 of both channels: what the first 512 frames of the window carry.
float OnsetLevel(const SampleArray& levels);
// Frames 0 to 3 of both channels.
float ReleaseLevel(const SampleArray& levels);
}
