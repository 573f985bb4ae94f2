#pragma once

#include "public.sdk/source/vst/basewrapper/basewrapper.h"

namespace Orvane
{
// The maker's layer over the SDK host wrapper.
class OBaseWrapper : public Steinberg::Vst::BaseWrapper
{
public:
    explicit OBaseWrapper(SVST3Config& config) : BaseWrapper(config) {}

    bool init() override { return BaseWrapper::init(); }
};
}
