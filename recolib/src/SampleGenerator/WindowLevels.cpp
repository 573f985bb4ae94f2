#include "WindowLevels.h"

#include <bit>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Orvane::RecoLib
{
namespace
{
constexpr Eigen::Index kWindowFrames = 4096;
constexpr int32_t kFrameLength = 1024;
constexpr int32_t kHop = 256;
constexpr float kPowerFloor = 1e-10f;
constexpr int32_t kTopDb = 80;

// The two levels read frames 0 to 3. Frame t covers window frames 256 t - 512 to
// 256 t + 511, so those four read the first 1280 frames after 512 frames of padding.
constexpr Eigen::Index kLevelFrames = 4;
constexpr Eigen::Index kPadding = kFrameLength / 2;
constexpr Eigen::Index kLeadingFrames = (kLevelFrames - 1) * kHop + kFrameLength / 2;

using Row = Eigen::Map<const Eigen::Array<float, 1, -1>>;

SampleArray Window(const float* channel0, const float* channel1, int64_t first, Eigen::Index frames)
{
    SampleArray window(2, frames);
    window.row(0) = Row(channel0 + first, frames);
    window.row(1) = Row(channel1 + first, frames);
    return window;
}

// Whether every sample of a window lies within [-1, 1]. As bit patterns without
// the sign, floats order like integers, and every larger value, infinity and NaN
// lies above 1.0f. The quarters of the window are looked at side by side, so that
// their checks do not wait for one another.
bool WithinFullScale(const float* samples)
{
    constexpr int32_t kOne = std::bit_cast<int32_t>(1.0f);
    const auto above = [](float sample) {
        return -static_cast<int32_t>((std::bit_cast<int32_t>(sample) & 0x7fffffff) > kOne);
    };
    constexpr Eigen::Index kQuarter = kWindowFrames / 4;
    int32_t above0 = 0;
    int32_t above1 = 0;
    int32_t above2 = 0;
    int32_t above3 = 0;
    for (Eigen::Index i = 0; i < kQuarter; ++i)
    {
        above0 |= above(samples[i]);
        above1 |= above(samples[i + kQuarter]);
        above2 |= above(samples[i + 2 * kQuarter]);
        above3 |= above(samples[i + 3 * kQuarter]);
    }
    return (above0 | above1 | above2 | above3) == 0;
}

// The top-dB floor of a window is -80 dB unless one of its 32 levels is above
// 0 dB. With every sample within [-1, 1] no mean square of 1024 of them exceeds
// 1, so the floor is -80 dB, and the levels of frames 0 to 3 depend on those
// frames alone. Otherwise (or with a NaN) the whole window is measured.
bool FloorIsFixed(const float* channel0, const float* channel1, int64_t first)
{
    return WithinFullScale(channel0 + first) && WithinFullScale(channel1 + first);
}

// The mean squares of frames 0 to 3 of both channels, equal to those of MSE: each
// frame sum adds its 1024 squares, the padding's zeros included, in column order,
// starting from zero.
SampleArray LeadingMeanSquares(const float* channel0, const float* channel1, int64_t first)
{
    using Squares = Eigen::Array<float, 1, kPadding + kLeadingFrames>;
    Squares squares[2];
    const float* const rows[2] = {channel0 + first, channel1 + first};
    for (int row = 0; row < 2; ++row)
    {
        squares[row].head<kPadding>().setZero();
        squares[row].tail<kLeadingFrames>() = Row(rows[row], kLeadingFrames).square();
    }

    // Both rows advance in the same loop, so that their additions overlap.
    using Sums = Eigen::Array<float, kLevelFrames, 1>;
    Sums sums[2];
    const float* const squares0 = squares[0].data();
    const float* const squares1 = squares[1].data();
#if defined(__SSE__)
    // Four steps at a time: the next four squares of each frame, loaded side by
    // side and transposed so that each packet holds one step of all four frames.
    const auto addSteps = [](__m128 sum, const float* at) {
        __m128 step0 = _mm_loadu_ps(at);
        __m128 step1 = _mm_loadu_ps(at + kHop);
        __m128 step2 = _mm_loadu_ps(at + 2 * kHop);
        __m128 step3 = _mm_loadu_ps(at + 3 * kHop);
        _MM_TRANSPOSE4_PS(step0, step1, step2, step3);
        sum = _mm_add_ps(sum, step0);
        sum = _mm_add_ps(sum, step1);
        sum = _mm_add_ps(sum, step2);
        return _mm_add_ps(sum, step3);
    };
    __m128 sum0 = _mm_setzero_ps();
    __m128 sum1 = _mm_setzero_ps();
    for (Eigen::Index k = 0; k < kFrameLength; k += 4)
    {
        sum0 = addSteps(sum0, squares0 + k);
        sum1 = addSteps(sum1, squares1 + k);
    }
    _mm_storeu_ps(sums[0].data(), sum0);
    _mm_storeu_ps(sums[1].data(), sum1);
#else
    sums[0] = Sums::Zero();
    sums[1] = Sums::Zero();
    for (Eigen::Index k = 0; k < kFrameLength; ++k)
    {
        sums[0] += Sums(squares0[k], squares0[k + kHop], squares0[k + 2 * kHop], squares0[k + 3 * kHop]);
        sums[1] += Sums(squares1[k], squares1[k + kHop], squares1[k + 2 * kHop], squares1[k + 3 * kHop]);
    }
#endif

    SampleArray meanSquares(2, kLevelFrames);
    meanSquares.row(0) = sums[0].transpose();
    meanSquares.row(1) = sums[1].transpose();
    return meanSquares * (1.0f / static_cast<float>(kFrameLength));
}

SampleArray LeadingLevels(const float* channel0, const float* channel1, int64_t first)
{
    if (!FloorIsFixed(channel0, channel1, first))
        return MeasureWindow(channel0, channel1, first);
    return PowToDbMultiChan(LeadingMeanSquares(channel0, channel1, first), kPowerFloor, false, kTopDb);
}
}

SampleArray MeasureWindow(const float* channel0, const float* channel1, int64_t first)
{
    uint64_t frames = 0;
    return PowToDbMultiChan(MSE(Window(channel0, channel1, first, kWindowFrames), &frames, kFrameLength, kHop),
                            kPowerFloor, false, kTopDb);
}

float OnsetLevel(const SampleArray& levels)
{
    return (levels(0, 0) + levels(1, 0)) * 0.5f;
}

float ReleaseLevel(const SampleArray& levels)
{
    return (levels(0, 0) + levels(1, 0) + levels(0, 1) + levels(1, 1) + levels(0, 2) + levels(1, 2) +
            levels(0, 3) + levels(1, 3)) *
           0.125f;
}

float OnsetLevelAt(const float* channel0, const float* channel1, int64_t first)
{
    return OnsetLevel(LeadingLevels(channel0, channel1, first));
}

float ReleaseLevelAt(const float* channel0, const float* channel1, int64_t first)
{
    return ReleaseLevel(LeadingLevels(channel0, channel1, first));
}
}
