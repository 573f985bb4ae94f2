#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace Steinberg::Vst
{
// The host's list of events for one block: room for a fixed number of events,
// emptied by the host after each block.
class EventList : public IEventList
{
public:
    explicit EventList(int32 maxSize = 50);
    virtual ~EventList();

    void setMaxSize(int32 maxSize);
    int32 getMaxSize() const { return static_cast<int32>(mEvents.size()); }
    void clear() { mFillCount = 0; }
    // Null for an index outside the filled part.
    Event* getEventByIndex(int32 index);

    int32 PLUGIN_API getEventCount() override { return mFillCount; }
    tresult PLUGIN_API getEvent(int32 index, Event& e) override;
    // kResultFalse once the list is full; the event is then dropped.
    tresult PLUGIN_API addEvent(Event& e) override;

    DECLARE_FUNKNOWN_METHODS

private:
    std::vector<Event> mEvents;
    int32 mFillCount = 0;
};
}
