#pragma once

#include <Eigen/Core>

#include <cstdint>

namespace Orvane::RecoLib
{
// One row per channel, one column per sample or frame.
using SampleArray = Eigen::Array<float, -1, -1>;

// Framed mean squares: frame t is centred on column t * hop and always averages
// `frameLength` values, columns outside the input counting as zeros.
// Returns rows x (cols / hop); the frame count is stored through `frames`.
SampleArray MSE(SampleArray x, uint64_t* frames, int32_t frameLength, int32_t hop);
// The same over `rowCount` rows of `length` samples held in separate buffers.
SampleArray MSE(const float* const* rows, Eigen::Index rowCount, Eigen::Index length, uint64_t* frames,
                int32_t frameLength, int32_t hop);

// 10 * log10(max(S, amin) / ref), then nothing below (highest level, at least 0) - topDb.
// ref is max(largest power, 0) with `useMaxRef`, else 1.
SampleArray PowToDbMultiChan(SampleArray S, float amin, bool useMaxRef, int32_t topDb);
}
