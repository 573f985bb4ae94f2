#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace Steinberg::Vst
{
// The changes of one parameter within a block, as points (sample offset, value).
class ParameterValueQueue : public IParamValueQueue
{
public:
    explicit ParameterValueQueue(ParamID paramID);
    virtual ~ParameterValueQueue();

    void setParamID(ParamID paramID) { mParamID = paramID; }
    void clear() { mValues.clear(); }

    ParamID PLUGIN_API getParameterId() override { return mParamID; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(mValues.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    // Points are kept ordered by sample offset; a point at an offset already held replaces it.
    tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    struct SPoint
    {
        ParamValue mValue;
        int32 mSampleOffset;
    };

    ParamID mParamID;
    std::vector<SPoint> mValues;
};

// All parameter changes of one block. Queues are reused from block to block.
class ParameterChanges : public IParameterChanges
{
public:
    explicit ParameterChanges(int32 maxParameters = 0);
    virtual ~ParameterChanges();

    void setMaxParameters(int32 maxParameters);
    // Empties every queue; the queues stay allocated for the next block.
    void clearQueue() { mUsedQueueCount = 0; }

    int32 PLUGIN_API getParameterCount() override { return mUsedQueueCount; }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID& pid, int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    std::vector<IPtr<ParameterValueQueue>> mQueues;
    int32 mUsedQueueCount = 0;
};
}
