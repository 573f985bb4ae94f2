#pragma once

#include <cstdint>
#include <string>

namespace Orvane::RecoLib
{
// Writes `length` mono frames as a 32-bit float WAV at `outputPath`
// and logs how that went. Where the file at the path can be replaced with all
// it had kept, the sample is written beside it and takes its place only when
// whole; anywhere else it is written in place. Either way a truncated sample
// is never left looking like a good one.
bool WriteSampleFile(const std::string& outputPath, const float* frames, int64_t length, int sampleRate);
}
