#pragma once

#include "IBaseController.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Orvane::StandIn
{
// Edit controller with the maker's extension: an applied preset travels to the
// processor as one message over the component connection.
class CStandInController : public Steinberg::Vst::EditController, public WrapperLib::IBaseController
{
public:
    static const Steinberg::FUID kClassId;

    static Steinberg::FUnknown* Create();

    bool ApplyPresetData(const JuceOrvaneLib::PresetData& presetData, bool fromHost) override;
    void PrepareForPresetData() override {}
    bool CompletePresetData(int32_t part, bool fromHost) override;
    void PrepareForHostInit() override {}
    void NotifyHostReady() override {}

    OBJ_METHODS(CStandInController, EditController)
    REFCOUNT_METHODS(EditController)
};
}
