/*
 * Collects the parameter changes of one block as one queue per parameter, each queue holding
 * points sorted by sample offset. addParameterData finds or hands out a queue, which the caller
 * then fills with addPoint. The used count splits the queue vector into a live front part and a
 * spare rest, so queues and their point storage are reused after clearQueue.
 */
#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <algorithm>

namespace Steinberg::Vst
{
IMPLEMENT_FUNKNOWN_METHODS(ParameterValueQueue, IParamValueQueue, IParamValueQueue::iid)

ParameterValueQueue::ParameterValueQueue(ParamID paramID) : mParamID(paramID)
{
    FUNKNOWN_CTOR
}

ParameterValueQueue::~ParameterValueQueue()
{
    FUNKNOWN_DTOR
}

tresult PLUGIN_API ParameterValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kResultFalse;
    const SPoint& point = mValues[static_cast<std::size_t>(index)];
    sampleOffset = point.mSampleOffset;
    value = point.mValue;
    return kResultTrue;
}

tresult PLUGIN_API ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Binary search for the first point not before sampleOffset. With points at 0 and 64, offset
    // 32 is inserted at index 1, while offset 64 overwrites the value held at index 1.
    auto at = std::lower_bound(mValues.begin(), mValues.end(), sampleOffset,
                               [](const SPoint& point, int32 offset) { return point.mSampleOffset < offset; });
    if (at != mValues.end() && at->mSampleOffset == sampleOffset)
        at->mValue = value;
    else
        at = mValues.insert(at, SPoint{value, sampleOffset});
    index = static_cast<int32>(at - mValues.begin());
    return kResultTrue;
}

IMPLEMENT_FUNKNOWN_METHODS(ParameterChanges, IParameterChanges, IParameterChanges::iid)

ParameterChanges::ParameterChanges(int32 maxParameters)
{
    FUNKNOWN_CTOR
    setMaxParameters(maxParameters);
}

ParameterChanges::~ParameterChanges()
{
    FUNKNOWN_DTOR
}

// Grows or shrinks the pool. Shrinking lets go of the queues at the end, so the used count is cut
// to match.
void ParameterChanges::setMaxParameters(int32 maxParameters)
{
    const std::size_t count = maxParameters > 0 ? static_cast<std::size_t>(maxParameters) : 0;
    while (mQueues.size() < count)
        mQueues.push_back(owned(new ParameterValueQueue(kNoParamId)));
    mQueues.resize(count);
    mUsedQueueCount = std::min(mUsedQueueCount, static_cast<int32>(count));
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= mUsedQueueCount)
        return nullptr;
    return mQueues[static_cast<std::size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& pid, int32& index)
{
    for (int32 i = 0; i < mUsedQueueCount; ++i)
    {
        if (mQueues[static_cast<std::size_t>(i)]->getParameterId() == pid)
        {
            index = i;
            return mQueues[static_cast<std::size_t>(i)];
        }
    }
    // A new queue is made only when no free one is left.
    if (mUsedQueueCount == static_cast<int32>(mQueues.size()))
        mQueues.push_back(owned(new ParameterValueQueue(pid)));
    ParameterValueQueue* queue = mQueues[static_cast<std::size_t>(mUsedQueueCount)];
    // A reused queue still has the id and points of an earlier block, as clearQueue resets only
    // the count, so both are replaced here.
    queue->setParamID(pid);
    queue->clear();
    index = mUsedQueueCount++;
    return queue;
}
}
