#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::RecoLib
{
// Turns one preset file into one sample.
class IPresetSampleGenerator
{
public:
    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    // True when the sample was written.
    virtual bool GenerateSampleFromFilePath(const std::string& presetPath, const std::string& outputPath,
                                            const std::vector<int32_t>& notes) = 0;
    virtual ~IPresetSampleGenerator() = default;
};
}
