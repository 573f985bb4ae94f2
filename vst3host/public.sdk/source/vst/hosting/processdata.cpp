/*
 * Builds and frees the bus arrays that a ProcessData points to, sized from the audio buses a
 * component reports. The sample size and the ownership flag are recorded before the arrays are
 * made, since both creation and destruction depend on them. unprepare and the destructor share
 * destroy, which leaves null pointers and zero counts, so a repeated call finds nothing to free.
 */
#include "public.sdk/source/vst/hosting/processdata.h"

#include <cstddef>

namespace Steinberg::Vst
{
HostProcessData::~HostProcessData()
{
    unprepare();
}

bool HostProcessData::prepare(IComponent& component, int32 bufferSamples, int32 symbolicSampleSize)
{
    // Must run before the two fields below change: destroy reads the old sample size and ownership
    // to free the old buffers.
    destroy();
    this->symbolicSampleSize = symbolicSampleSize;
    mChannelBufferOwner = bufferSamples > 0;
    numInputs = createBuffers(component, inputs, kInput, bufferSamples);
    numOutputs = createBuffers(component, outputs, kOutput, bufferSamples);
    return true;
}

void HostProcessData::unprepare()
{
    destroy();
}

int32 HostProcessData::createBuffers(IComponent& component, AudioBusBuffers*& buffers, BusDirection dir,
                                     int32 bufferSamples)
{
    const int32 busCount = component.getBusCount(kAudio, dir);
    if (busCount <= 0)
    {
        buffers = nullptr;
        return 0;
    }
    buffers = new AudioBusBuffers[static_cast<std::size_t>(busCount)];
    for (int32 i = 0; i < busCount; ++i)
    {
        BusInfo info{};
        AudioBusBuffers& bus = buffers[i];
        // A bus whose info cannot be read, or that reports no channels, keeps its place with zero
        // channels, so that bus indexes still match the component's.
        bus.numChannels = component.getBusInfo(kAudio, dir, i, info) == kResultTrue && info.channelCount > 0
                              ? info.channelCount
                              : 0;
        bus.silenceFlags = 0;
        bus.channelBuffers32 = nullptr;
        if (bus.numChannels == 0)
            continue;
        const auto channelCount = static_cast<std::size_t>(bus.numChannels);
        const auto frames = static_cast<std::size_t>(bufferSamples);
        if (symbolicSampleSize == kSample64)
        {
            bus.channelBuffers64 = new Sample64*[channelCount];
            for (std::size_t j = 0; j < channelCount; ++j)
                bus.channelBuffers64[j] = mChannelBufferOwner ? new Sample64[frames]() : nullptr;
        }
        else
        {
            bus.channelBuffers32 = new Sample32*[channelCount];
            // Owned buffers start zeroed. For a stereo bus with bufferSamples 0 the result is an
            // array of two null pointers for the host to fill.
            for (std::size_t j = 0; j < channelCount; ++j)
                bus.channelBuffers32[j] = mChannelBufferOwner ? new Sample32[frames]() : nullptr;
        }
    }
    return busCount;
}

void HostProcessData::destroy()
{
    auto destroyBuses = [this](AudioBusBuffers*& buffers, int32& count) {
        for (int32 i = 0; buffers != nullptr && i < count; ++i)
        {
            AudioBusBuffers& bus = buffers[i];
            // The 32 and 64 bit pointers share storage in a union, so this one test serves both
            // sample sizes.
            if (bus.channelBuffers32 == nullptr)
                continue;
            const auto channelCount = static_cast<std::size_t>(bus.numChannels);
            if (symbolicSampleSize == kSample64)
            {
                for (std::size_t j = 0; mChannelBufferOwner && j < channelCount; ++j)
                    delete[] bus.channelBuffers64[j];
                delete[] bus.channelBuffers64;
            }
            else
            {
                // Channel buffers bound by the host are not ours to free; only the pointer array
                // is.
                for (std::size_t j = 0; mChannelBufferOwner && j < channelCount; ++j)
                    delete[] bus.channelBuffers32[j];
                delete[] bus.channelBuffers32;
            }
        }
        delete[] buffers;
        buffers = nullptr;
        count = 0;
    };
    destroyBuses(inputs, numInputs);
    destroyBuses(outputs, numOutputs);
    mChannelBufferOwner = false;
}
}
