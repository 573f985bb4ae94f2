/*
 * Times two sides of preset upgrading: converting a large two-part preset already in memory, and
 * loading a small preset file from disk. The first takes its input from HostPreset, whose macro
 * slots are packed by Slot. The second writes a temporary file, reads it in every iteration and
 * removes it at the end.
 */
#include "LoadDefaultPresetIntoPresetData.h"

#include "PresetData.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace J = Orvane::JuceOrvaneLib;

// Packs the value into a string, lowest byte first: 0x800028E2 gives E2 28 00 80. The braces build
// the string from single characters, so zero bytes count and the length is always four.
std::string Slot(std::uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

// A two-part host preset of the size the plug-in writes: a few thousand parameters and every
// macro slot of both parts assigned, with parts whose rules rewrite slots.
J::PresetData HostPreset()
{
    J::PresetData preset;
    preset.mId.mInstrumentId = J::kTonebay5;
    preset.mId.mKind = 0;
    preset.mId.mIsFactory = true;
    preset.mId.mBank = "User";
    preset.mId.mVersion = "5.4.2";
    preset.mParts.resize(2);
    preset.mParts[0].mInstrumentId = J::kCrastel;
    preset.mParts[0].mVersion = "1.3.0";
    preset.mParts[1].mInstrumentId = J::kYerbil;
    preset.mParts[1].mVersion = "0.89.0";
    preset.mPartLists.resize(2);
    for (int part = 1; part <= 2; ++part)
    {
        const std::string prefix = "_Slot" + std::to_string(part) + "_";
        for (int i = 0; i < 1500; ++i)
            preset.mParameters[prefix + "Parameter" + std::to_string(i)] = 0.25f;
        // 4 macros of 36 slots make 144 per part, 288 in all. The top bit is set in each value;
        // the low part is 10466 for j = 1, and j = 25 repeats it because of the modulo.
        for (int macro = 1; macro <= 4; ++macro)
            for (int j = 1; j <= 36; ++j)
                preset.mStringParameters[prefix + "Macro" + std::to_string(macro) + "_Mapped" + std::to_string(j)] =
                    Slot(0x80000000u | (10448u + 18u * static_cast<std::uint32_t>(j % 24)));
    }
    return preset;
}

void BM_ConvertAllDeprecatedStuff(benchmark::State& state)
{
    const J::PresetData original = HostPreset();
    for (auto _ : state)
    {
        // Conversion changes the preset in place, so each iteration needs a fresh copy; the pause
        // keeps copying thousands of entries out of the result.
        state.PauseTiming();
        J::PresetData preset = original;
        state.ResumeTiming();
        benchmark::DoNotOptimize(J::PresetData::ConvertAllDeprecatedStuff(preset));
    }
}
BENCHMARK(BM_ConvertAllDeprecatedStuff);

// Read and upgrade of a small preset file, as the tool does once per run.
void BM_LoadDefaultPreset(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench-migration-" + std::to_string(::getpid()) + ".preset");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // first read.
    std::ofstream(path, std::ios::binary)
        << "22 serialization::archive 10 0 7 0 7 4 Test 7 Factory 25 0  7 Unknown 0 0 0 0 1 0 0  0 5 1.0.0 0 0 0 0 -1 "
           "0 0 0  0 0 0 0 0 0 0 7 0 0 0 0 0 0 1 0 0 0 9 Algorithm 0.5 0 0";
    for (auto _ : state)
    {
        J::PresetData preset;
        benchmark::DoNotOptimize(Orvane::WrapperLib::LoadDefaultPresetIntoPresetData(path.string(), "", preset));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadDefaultPreset);
} // namespace
