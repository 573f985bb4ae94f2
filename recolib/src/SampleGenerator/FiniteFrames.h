#pragma once

#include <cstdint>

namespace Orvane::RecoLib
{
// How many of the `count` frames at `frames` are NaN or infinite.
int64_t CountNonFiniteFrames(const float* frames, int64_t count);
}
