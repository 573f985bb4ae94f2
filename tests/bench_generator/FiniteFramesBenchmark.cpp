#include "FiniteFrames.h"
#include "PresetSampleGenerator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Orvane::RecoLib;

// The check of the longest sample a run can write, every frame finite: the
// case that reads it all.
void BM_CountNonFiniteFrames(benchmark::State& state)
{
    std::vector<float> frames(PresetSampleGenerator::kChannelFrames);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = 0.3f * std::sin(0.01f * static_cast<float>(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountNonFiniteFrames(frames.data(), static_cast<int64_t>(frames.size())));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
}
BENCHMARK(BM_CountNonFiniteFrames)->Unit(benchmark::kMicrosecond);
}
