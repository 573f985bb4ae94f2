/*
 * Serves a bundle's classes to a host. AddClass pairs a description with a creation function, the
 * host reads the descriptions by index, and createInstance looks a class up by id and makes the
 * object. Indexes follow the order of the AddClass calls, so a class added later changes the count
 * but not the earlier indexes.
 */
#include "PluginFactory.h"

#include "pluginterfaces/base/funknown.h"

#include <cstring>

using namespace Steinberg;

namespace Orvane::PlugSide
{
IMPLEMENT_FUNKNOWN_METHODS(CPluginFactory, IPluginFactory, IPluginFactory::iid)

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mInfo(info)
{
    // Starts the reference count at one, which belongs to the creator of the factory.
    FUNKNOWN_CTOR
}

CPluginFactory::~CPluginFactory()
{
    FUNKNOWN_DTOR
}

void CPluginFactory::AddClass(const PClassInfo& info, CreateFunction create)
{
    mClasses.push_back({info, create});
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;
    *info = mInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(mClasses.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (info == nullptr || index < 0 || index >= countClasses())
        return kInvalidArgument;
    *info = mClasses[static_cast<std::size_t>(index)].mInfo;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    for (const SClass& entry : mClasses)
    {
        if (!FUnknownPrivate::iidEqual(entry.mInfo.cid, cid))
            continue;
        FUnknown* instance = entry.mCreate();
        if (instance == nullptr)
            return kOutOfMemory;
        // A successful query takes its own reference, so releasing the creation reference leaves
        // the caller with one. After a failed query that release is the last and destroys the
        // object.
        const tresult result = instance->queryInterface(_iid, obj);
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        return result == kResultOk ? kResultOk : kNoInterface;
    }
    return kInvalidArgument;
}

PClassInfo MakeClassInfo(const FUID& cid, const char* category, const char* name)
{
    TUID tuid;
    cid.toTUID(tuid);
    return PClassInfo(tuid, PClassInfo::kManyInstances, category, name);
}
}
