#pragma once

#include "OBaseWrapper.h"

#include <span>
#include <vector>

// The one hosted plug-in instance: blocks of at most kMaxBlockSize frames at the
// rate given to setup (44100 Hz until then).
class CVST3LoaderImpl : public Orvane::OBaseWrapper
{
public:
    static constexpr Steinberg::int32 kMaxBlockSize = 1024;

    explicit CVST3LoaderImpl(SVST3Config& config);
    ~CVST3LoaderImpl() override;

    // Binds the caller's channel buffers to the main buses and applies the rate,
    // which can change only before the first block. inputs may be null; main
    // output channels beyond the caller's buffers render into channels of our
    // own, whose samples are dropped. The buffers must outlive the rendering.
    void setup(float** inputs, std::span<float* const> outputs, float sampleRate);

    // Renders sampleFrames (at most kMaxBlockSize) frames into the bound outputs.
    void doProcess(Steinberg::int32 sampleFrames) override;

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    bool _sizeWindow(Steinberg::int32 width, Steinberg::int32 height) override;

    // Edits reported by the controller are not passed on to the processor.
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID tag) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID tag,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID tag) override;

    // What the users read directly: the controller (for its extension), the input
    // event list (null without an event input bus) and the process data (the
    // channel pointers of the first output bus).
    using BaseWrapper::mController;
    using BaseWrapper::mInputEvents;
    using BaseWrapper::mProcessData;

protected:
    void setupProcessTimeInfo() override;

private:
    // Zeroed channels of our own for main input channels the caller gave no buffer
    // for; zeroed again before every block in case the plug-in wrote into them.
    std::vector<float> mSilentInputs;
    // Zeroed channels of our own for main output channels the caller gave no
    // buffer for, so that no channel pointer goes past the caller's array.
    std::vector<float> mSpareOutputs;
};
