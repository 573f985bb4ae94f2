// What the tool adds to a write before it calls the sample whole: a sync of
// the file once libsndfile has closed it, and the header read back.
#include "PresetSampleGenerator.h"
#include "WrittenWavCheck.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The longest sample the generator writes, already synced once.
void BM_WrittenSampleCheck(benchmark::State& state)
{
    const sf_count_t frames = Orvane::RecoLib::PresetSampleGenerator::kChannelFrames;
    const fs::path path = fs::temp_directory_path() / ("bench_written-" + std::to_string(::getpid()) + ".wav");
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    const std::vector<float> samples(static_cast<std::size_t>(frames), 0.25f);
    sf_writef_float(file, samples.data(), frames);
    ::fsync(descriptor);
    sf_close(file);
    for (auto _ : state)
    {
        ::fsync(descriptor);
        benchmark::DoNotOptimize(Orvane::RecoLib::CheckWrittenWav(descriptor, frames, 44100));
    }
    ::close(descriptor);
    fs::remove(path);
}
BENCHMARK(BM_WrittenSampleCheck)->Unit(benchmark::kMicrosecond);
}
