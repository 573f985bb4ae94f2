// Reading one preset is part of every run; this keeps an eye on its cost for
// a preset of typical size.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "PresetData.h"
#include "PresetDataSerialization.h"
#include "PresetTextOArchive.h"

using namespace Orvane::JuceOrvaneLib;

namespace
{
// Holds 800 parameters with values from 0 to 0.99875, 16 macro names, and two parts that repeat
// the main header, each with an empty part list.
PresetData TypicalPreset()
{
    PresetData pd;
    for (int i = 0; i < 800; ++i)
        pd.mParameters["Param_" + std::to_string(i)] = static_cast<float>(i) / 800.0f;
    for (int i = 0; i < 16; ++i)
        pd.mStringParameters["Macro_" + std::to_string(i)] = "Macro name " + std::to_string(i);
    pd.mId.mName = "Warm Pad";
    pd.mId.mBank = "Factory";
    pd.mId.mInstrumentId = kMirexa;
    pd.mId.mType = "Pad";
    pd.mId.mSubtype = "Soft Pad";
    pd.mId.mCharacteristicsByType = {{"Characteristics", {"Bright", "Warm"}}, {"Genres", {"Ambient"}}};
    pd.mParts = {pd.mId, pd.mId};
    pd.mPartLists = {{}, {}};
    return pd;
}

std::string ArchiveOf(PresetData pd)
{
    std::ostringstream os;
    {
        // The inner block destroys the archive before the text is taken, so whatever its
        // destructor writes is part of the result.
        PresetTextOArchive oa(os);
        oa << pd;
    }
    return os.str();
}
} // namespace

static void ReadPreset(benchmark::State& state)
{
    const std::string text = ArchiveOf(TypicalPreset());
    for (auto _ : state)
    {
        // Reading uses up the stream, so each iteration gets a new one. The operator below reads
        // from it into pd, although it points the other way.
        std::istringstream is(text);
        PresetData pd;
        pd << is;
        benchmark::DoNotOptimize(pd);
    }
    // Adds a throughput figure: archive bytes read per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadPreset);

static void WritePreset(benchmark::State& state)
{
    PresetData pd = TypicalPreset();
    for (auto _ : state)
    {
        std::ostringstream os;
        {
            PresetTextOArchive oa(os);
            oa << pd;
        }
        benchmark::DoNotOptimize(os);
    }
}
BENCHMARK(WritePreset);
