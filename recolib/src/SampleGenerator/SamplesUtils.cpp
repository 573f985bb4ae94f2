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

struct BlockView
{
    const float* data;      // blocks(0, 0) of the first row taken
    Eigen::Index pitch;     // distance from blocks(j, u) to blocks(j + 1, u)
    Eigen::Index rowStride; // distance from one row's blocks to the next row's
};

// Adds frame sums `first` .. `first` + Width - 1 of Rows rows at once. The sums
// stay in registers, several packets wide, so the additions of one sum, which
// must come one after the other, overlap with those of the others.
template <int Rows, int Width>
void AddFrames(const BlockView& blocks, Eigen::Index first, Eigen::Index spans, Eigen::Index hop,
               Eigen::Index frameLength, float* sums, Eigen::Index sumStride)
{
    static_assert(Rows == 1 || Rows == 2);
    using Lanes = Eigen::Array<float, Width, 1>;
    // Named sums rather than an array, so that they stay in registers.
    Lanes sum0 = Lanes::Zero();
    Lanes sum1 = Lanes::Zero();
    for (Eigen::Index span = 0; span < spans; ++span)
    {
        const Eigen::Index offsets = std::min<Eigen::Index>(hop, frameLength - span * hop);
        for (Eigen::Index j = 0; j < offsets; ++j)
        {
            const float* const squares = blocks.data + j * blocks.pitch + span + first;
            sum0 += Lanes::Map(squares);
            if constexpr (Rows == 2)
                sum1 += Lanes::Map(squares + blocks.rowStride);
        }
    }
    Lanes::Map(sums + first) = sum0;
    if constexpr (Rows == 2)
        Lanes::Map(sums + sumStride + first) = sum1;
}

template <int Rows>
void AddRowFrames(const BlockView& blocks, Eigen::Index frameCount, Eigen::Index spans, Eigen::Index hop,
                  Eigen::Index frameLength, float* sums, Eigen::Index sumStride)
{
    Eigen::Index first = 0;
    for (; first + 16 <= frameCount; first += 16)
        AddFrames<Rows, 16>(blocks, first, spans, hop, frameLength, sums, sumStride);
    for (; first + 8 <= frameCount; first += 8)
        AddFrames<Rows, 8>(blocks, first, spans, hop, frameLength, sums, sumStride);
    for (; first < frameCount; ++first)
        AddFrames<Rows, 1>(blocks, first, spans, hop, frameLength, sums, sumStride);
}

// The framing of MSE over rows that `squareRow(row, out, count)` provides: it
// writes the squares of the first `count` samples of `row` to `out`.
template <typename SquareRow>
SampleArray FramedMeanSquares(Eigen::Index rows, Eigen::Index length, uint64_t* frames, int32_t frameLength,
                              int32_t hop, SquareRow&& squareRow)
{
    const Eigen::Index frameCount = length / hop;
    if (length > std::numeric_limits<Eigen::Index>::max() - frameLength)
        throw std::bad_alloc();

    SampleArray result = SampleArray::Zero(rows, frameCount);
    *frames = static_cast<uint64_t>(frameCount);
    if (frameCount == 0 || rows == 0)
        return result;

    // Frame t adds the squares of padded columns t * hop + k, k = 0 .. F - 1, in that
    // order (padded column c holds input column c - F / 2, zero outside the input).
    // Written as k = span * hop + j, those are columns (t + span) * hop + j, so with
    // each padded row laid out as blocks(j, u) = padded[u * hop + j], one (span, j)
    // step adds a contiguous run of blocks to all frame sums at once, each sum still
    // in column order.
    const Eigen::Index half = frameLength / 2;
    const Eigen::Index spans = (frameLength + hop - 1) / hop;
    const Eigen::Index columns = frameCount + spans - 1;

    // Row r's blocks are columns r * columns .. r * columns + columns - 1. One
    // padded row at a time, squared, then spread into the blocks: the padded row
    // is read with a stride of hop, the blocks are written front to back.
    RowMajorArray blocks(hop, rows * columns);
    const Eigen::Index paddedLength = columns * hop;
    const Eigen::Index copied = std::min<Eigen::Index>(length, paddedLength - half);
    Eigen::Array<float, 1, -1> padded = Eigen::Array<float, 1, -1>::Zero(paddedLength);
    for (Eigen::Index row = 0; row < rows; ++row)
    {
        squareRow(row, padded.data() + half, copied);
        for (Eigen::Index j = 0; j < hop; ++j)
        {
            float* const out = &blocks(j, row * columns);
            const float* const in = padded.data() + j;
            for (Eigen::Index u = 0; u < columns; ++u)
                out[u] = in[u * hop];
        }
    }

    // The frame sums, row-major so that each row's sums are contiguous.
    RowMajorArray sums(rows, frameCount);
    Eigen::Index row = 0;
    for (; row + 2 <= rows; row += 2)
        AddRowFrames<2>({&blocks(0, row * columns), blocks.cols(), columns}, frameCount, spans, hop, frameLength,
                        &sums(row, 0), frameCount);
    for (; row < rows; ++row)
        AddRowFrames<1>({&blocks(0, row * columns), blocks.cols(), columns}, frameCount, spans, hop, frameLength,
                        &sums(row, 0), frameCount);

    result = sums * (1.0f / static_cast<float>(frameLength));
    return result;
}
}

SampleArray MSE(SampleArray x, uint64_t* frames, int32_t frameLength, int32_t hop)
{
    return FramedMeanSquares(x.rows(), x.cols(), frames, frameLength, hop,
                             [&x](Eigen::Index row, float* out, Eigen::Index count) {
                                 Eigen::Map<Eigen::Array<float, 1, -1>>(out, count) = x.row(row).head(count).square();
                             });
}

SampleArray MSE(const float* const* rows, Eigen::Index rowCount, Eigen::Index length, uint64_t* frames,
                int32_t frameLength, int32_t hop)
{
    return FramedMeanSquares(rowCount, length, frames, frameLength, hop,
                             [rows](Eigen::Index row, float* out, Eigen::Index count) {
                                 using Row = Eigen::Array<float, 1, -1>;
                                 Eigen::Map<Row>(out, count) = Eigen::Map<const Row>(rows[row], count).square();
                             });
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
