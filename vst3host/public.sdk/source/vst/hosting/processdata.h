#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

namespace Steinberg::Vst
{
// Process data whose audio buses match a component's audio buses. With a buffer
// size of 0 it holds no sample memory: the host binds its own channel buffers.
class HostProcessData : public ProcessData
{
public:
    HostProcessData() = default;
    ~HostProcessData();
    HostProcessData(const HostProcessData&) = delete;
    HostProcessData& operator=(const HostProcessData&) = delete;

    // One AudioBusBuffers per audio bus of each direction, channel pointers null
    // (or owned buffers of bufferSamples frames each when bufferSamples > 0).
    bool prepare(IComponent& component, int32 bufferSamples, int32 symbolicSampleSize);
    void unprepare();

protected:
    int32 createBuffers(IComponent& component, AudioBusBuffers*& buffers, BusDirection dir, int32 bufferSamples);
    void destroy();

    bool mChannelBufferOwner = false;
};
}
