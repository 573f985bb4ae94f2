#pragma once

#include <cstdint>

namespace Orvane::JuceOrvaneLib
{
class PresetData;
}

namespace Orvane::WrapperLib
{
// Extension that the synthesizer's edit controller implements next to
// IEditController. The host reaches it with a dynamic_cast from the edit
// controller, so host and plug-in must both be built from this header; the
// order of the operations is part of that contract.
class IBaseController
{
public:
    // Makes the controller (and through it the processor) sound like presetData.
    virtual bool ApplyPresetData(const JuceOrvaneLib::PresetData& presetData, bool fromHost) = 0;
    // Comes before ApplyPresetData for every preset.
    virtual void PrepareForPresetData() = 0;
    // Comes after ApplyPresetData for every preset; the host passes part 0.
    virtual bool CompletePresetData(int32_t part, bool fromHost) = 0;
    // Before the host initialises the plug-in, when the host asks for it.
    virtual void PrepareForHostInit() = 0;
    // Once, when the host has loaded the plug-in.
    virtual void NotifyHostReady() = 0;

protected:
    ~IBaseController() = default;
};
}
