#include "SamplesUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Orvane::RecoLib
{
SampleArray MSE(SampleArray x, uint64_t* frames, int32_t frameLength, int32_t hop)
{
    const Eigen::Index rows = x.rows();
    const Eigen::Index length = x.cols();
    const Eigen::Index frameCount = length / hop;
    if (length > std::numeric_limits<Eigen::Index>::max() - frameLength)
        throw std::bad_alloc();

    SampleArray padded = SampleArray::Zero(rows, length + frameLength);
    padded.middleCols(frameLength / 2, length) = x.square();

    // Each frame sum adds its values in column order; running all frames side by
    // side keeps that order while giving the processor independent chains.
    SampleArray result = SampleArray::Zero(rows, frameCount);
    const float* squares = padded.data();
    float* sums = result.data();
    for (Eigen::Index offset = 0; offset < frameLength; ++offset)
    {
        for (Eigen::Index frame = 0; frame < frameCount; ++frame)
        {
            const float* column = squares + (frame * hop + offset) * rows;
            float* sum = sums + frame * rows;
            for (Eigen::Index row = 0; row < rows; ++row)
                sum[row] += column[row];
        }
    }
    result *= 1.0f / static_cast<float>(frameLength);

    *frames = static_cast<uint64_t>(frameCount);
    return result;
}

SampleArray PowToDbMultiChan(SampleArray S, float amin, bool useMaxRef, int32_t topDb)
{
    if (S.size() == 0)
        return S;

    const float ref = useMaxRef ? std::max(S.maxCoeff(), 0.0f) : 1.0f;
    SampleArray levels = S.max(amin).log10();
    levels -= std::log10(std::max(ref, amin));
    levels *= 10.0f;

    const float threshold = std::max(levels.maxCoeff(), 0.0f) - static_cast<float>(topDb);
    return levels.max(threshold);
}
}
