#include "WindowLevels.h"

namespace Orvane::RecoLib
{
namespace
{
constexpr Eigen::Index kWindowFrames = 4096;
constexpr int32_t kFrameLength = 1024;
constexpr int32_t kHop = 256;
constexpr float kPowerFloor = 1e-10f;
constexpr int32_t kTopDb = 80;

// Frames 0 to 3 (the ones the two levels read) lie within the first 2048 frames;
// framing those alone gives eight frames, the first four equal to the window's.
constexpr Eigen::Index kLeadingFrames = 2048;
constexpr Eigen::Index kLevelFrames = 4;

using Row = Eigen::Map<const Eigen::Array<float, 1, -1>>;

SampleArray Window(const float* channel0, const float* channel1, int64_t first, Eigen::Index frames)
{
    SampleArray window(2, frames);
    window.row(0) = Row(channel0 + first, frames);
    window.row(1) = Row(channel1 + first, frames);
    return window;
}

// The top-dB floor of a window is -80 dB unless one of its 32 levels is above
// 0 dB. With every sample within [-1, 1] no mean square of 1024 of them exceeds
// 1, so the floor is -80 dB, and the levels of frames 0 to 3 depend on those
// frames alone. Otherwise (or with a NaN) the whole window is measured.
bool FloorIsFixed(const float* channel0, const float* channel1, int64_t first)
{
    const float peak0 = Row(channel0 + first, kWindowFrames).abs().maxCoeff<Eigen::PropagateNaN>();
    const float peak1 = Row(channel1 + first, kWindowFrames).abs().maxCoeff<Eigen::PropagateNaN>();
    return peak0 <= 1.0f && peak1 <= 1.0f;
}

SampleArray LeadingLevels(const float* channel0, const float* channel1, int64_t first)
{
    if (!FloorIsFixed(channel0, channel1, first))
        return MeasureWindow(channel0, channel1, first);
    const float* const rows[2] = {channel0 + first, channel1 + first};
    uint64_t frames = 0;
    const SampleArray meanSquares = MSE(rows, 2, kLeadingFrames, &frames, kFrameLength, kHop);
    return PowToDbMultiChan(meanSquares.leftCols(kLevelFrames), kPowerFloor, false, kTopDb);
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
