/*
 * Fixed-capacity store for events: setMaxSize allocates all the room up front and a fill count
 * marks how much of it is in use, so adding an event allocates nothing and clearing only resets
 * the count.
 */
#include "public.sdk/source/vst/hosting/eventlist.h"

namespace Steinberg::Vst
{
IMPLEMENT_FUNKNOWN_METHODS(EventList, IEventList, IEventList::iid)

EventList::EventList(int32 maxSize)
{
    FUNKNOWN_CTOR
    setMaxSize(maxSize);
}

EventList::~EventList()
{
    FUNKNOWN_DTOR
}

// Drops the events held so far; a zero or negative size gives a list that refuses every event.
void EventList::setMaxSize(int32 maxSize)
{
    mEvents.assign(maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0, Event{});
    mFillCount = 0;
}

Event* EventList::getEventByIndex(int32 index)
{
    if (index < 0 || index >= mFillCount)
        return nullptr;
    return &mEvents[static_cast<std::size_t>(index)];
}

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e)
{
    const Event* event = getEventByIndex(index);
    if (event == nullptr)
        return kResultFalse;
    e = *event;
    return kResultTrue;
}

tresult PLUGIN_API EventList::addEvent(Event& e)
{
    if (mFillCount >= getMaxSize())
        return kResultFalse;
    mEvents[static_cast<std::size_t>(mFillCount++)] = e;
    return kResultTrue;
}
}
