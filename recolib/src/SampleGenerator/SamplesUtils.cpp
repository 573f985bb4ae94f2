#include "SamplesUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Orvane::RecoLib
{
namespace
{
using RowMajorArray = Eigen::Array<float, -1, -1, Eigen::RowMajor>;

// Adds frame sums `first` .. `first` + Width - 1 of one row. Width sums side by side
// stay in registers, several packets wide, so the additions of one sum, which must
// come one after the other, overlap with those of the others.
template <int Width>
void AddFrames(const RowMajorArray& blocks, Eigen::Index first, Eigen::Index spans, Eigen::Index hop,
               Eigen::Index frameLength, float* sums)
{
    using Lanes = Eigen::Array<float, Width, 1>;
    Lanes sum = Lanes::Zero();
    for (Eigen::Index span = 0; span < spans; ++span)
    {
        const Eigen::Index offsets = std::min<Eigen::Index>(hop, frameLength - span * hop);
        for (Eigen::Index j = 0; j < offsets; ++j)
            sum += Lanes::Map(&blocks(j, span + first));
    }
    Lanes::Map(sums + first) = sum;
}
}

SampleArray MSE(SampleArray x, uint64_t* frames, int32_t frameLength, int32_t hop)
{
    const Eigen::Index rows = x.rows();
    const Eigen::Index length = x.cols();
    const Eigen::Index frameCount = length / hop;
    if (length > std::numeric_limits<Eigen::Index>::max() - frameLength)
        throw std::bad_alloc();

    SampleArray result = SampleArray::Zero(rows, frameCount);
    *frames = static_cast<uint64_t>(frameCount);
    if (frameCount == 0 || rows == 0)
        return result;

    // Frame t adds the squares of padded columns t * hop + k, k = 0 .. F - 1, in that
    // order. Written as k = span * hop + j, those are columns (t + span) * hop + j, so
    // with the padded row laid out as blocks(j, u) = padded[u * hop + j], one (span, j)
    // step adds a contiguous run of blocks to all frame sums at once, each sum still
    // in column order.
    const Eigen::Index half = frameLength / 2;
    const Eigen::Index spans = (frameLength + hop - 1) / hop;
    const Eigen::Index columns = frameCount + spans - 1;
    const Eigen::Index paddedLength = columns * hop;
    const Eigen::Index copied = std::min<Eigen::Index>(length, paddedLength - half);

    Eigen::Array<float, 1, -1> padded(paddedLength);
    RowMajorArray blocks(hop, columns);
    Eigen::Array<float, 1, -1> sums(frameCount);
    for (Eigen::Index row = 0; row < rows; ++row)
    {
        padded.setZero();
        padded.segment(half, copied) = x.row(row).head(copied).square();
        blocks = Eigen::Map<const RowMajorArray>(padded.data(), columns, hop).transpose();

        Eigen::Index first = 0;
        for (; first + 16 <= frameCount; first += 16)
            AddFrames<16>(blocks, first, spans, hop, frameLength, sums.data());
        for (; first < frameCount; ++first)
            AddFrames<1>(blocks, first, spans, hop, frameLength, sums.data());
        result.row(row) = sums;
    }
    result *= 1.0f / static_cast<float>(frameLength);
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
