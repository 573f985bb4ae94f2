/*
 * Times the upgrade of an old factory preset header and, separately, one lookup in the pad
 * conversion table. The first benchmark starts from the header that OldFactoryHeader builds; the
 * second needs only a key.
 */
#include "DeprecatedPresets.h"
#include "PresetData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace Orvane::JuceOrvaneLib;

// An old factory header that takes every step: derivation, renames, filing by group.
PresetDataId OldFactoryHeader()
{
    PresetDataId id;
    id.mInstrumentId = kBrevon;
    id.mIsFactory = true;
    id.mName = "Slow Glass";
    id.mLegacyType = "Pad";
    id.mCharacteristics = {"Warm", "Quiet", "Ambient", "Soundtrack", "Pop/Rock", "Long", "Vintage Factory"};
    return id;
}

void BM_MigrateHeader(benchmark::State& state)
{
    const PresetDataId original = OldFactoryHeader();
    for (auto _ : state)
    {
        // Conversion edits the header in place, so each iteration needs an unconverted one; the
        // timing includes this copy.
        PresetDataId id = original;
        PresetData::ConvertAllDeprecatedStuff(id);
        benchmark::DoNotOptimize(id.mSubtype.data());
    }
}
BENCHMARK(BM_MigrateHeader)->Unit(benchmark::kMicrosecond);

void BM_ConversionLookup(benchmark::State& state)
{
    const std::string key = "Soundtrack";
    for (auto _ : state)
        benchmark::DoNotOptimize(DeprecatedPresets::kPadCharacsConversionTable.find(key));
}
BENCHMARK(BM_ConversionLookup);
}
