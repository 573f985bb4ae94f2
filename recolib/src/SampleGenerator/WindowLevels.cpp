#include "WindowLevels.h"

#include <utility>

namespace Orvane::RecoLib
{
namespace
{
constexpr Eigen::Index kWindowFrames = 4096;
constexpr int32_t kFrameLength = 1024;
constexpr int32_t kHop = 256;
constexpr float kPowerFloor = 1e-10f;
constexpr int32_t kTopDb = 80;
}

SampleArray MeasureWindow(const float* channel0, const float* channel1, int64_t first)
{
    using Row = Eigen::Map<const Eigen::Array<float, 1, -1>>;
    SampleArray window(2, kWindowFrames);
    window.row(0) = Row(channel0 + first, kWindowFrames);
    window.row(1) = Row(channel1 + first, kWindowFrames);

    uint64_t frames = 0;
    return PowToDbMultiChan(MSE(std::move(window), &frames, kFrameLength, kHop), kPowerFloor, false, kTopDb);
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
}
