#include "WindowLevels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Orvane::RecoLib;

// The whole measure of one window: copy it, frame it, turn it into dB.
void BM_MeasureWindow(benchmark::State& state)
{
    std::vector<float> left(8192);
    std::vector<float> right(8192);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.3f * std::sin(0.01f * static_cast<float>(i));
        right[i] = 0.3f * std::cos(0.013f * static_cast<float>(i));
    }
    for (auto _ : state)
    {
        const SampleArray levels = MeasureWindow(left.data(), right.data(), 1024);
        benchmark::DoNotOptimize(ReleaseLevel(levels));
    }
}
BENCHMARK(BM_MeasureWindow)->Unit(benchmark::kMicrosecond);

// What the render loop does per measured block: the release level of a window
// within full scale, which needs only its first frames.
void BM_ReleaseLevel(benchmark::State& state)
{
    std::vector<float> left(8192);
    std::vector<float> right(8192);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.3f * std::sin(0.01f * static_cast<float>(i));
        right[i] = 0.3f * std::cos(0.013f * static_cast<float>(i));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReleaseLevelAt(left.data(), right.data(), 1024));
}
BENCHMARK(BM_ReleaseLevel)->Unit(benchmark::kMicrosecond);
}
