#pragma once

#include <cstdint>
#include <string>

namespace Orvane::RecoLib
{
// Reads back the header of the WAV file open as `descriptor`: empty when it
// describes exactly `frames` mono 32-bit float frames at `sampleRate` and the
// file ends where its data does, what is wrong otherwise. libsndfile writes
// the final header when it closes the file and may not report a failure then.
std::string CheckWrittenWav(int descriptor, int64_t frames, int sampleRate);
}
