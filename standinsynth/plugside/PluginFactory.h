#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <vector>

namespace Orvane::PlugSide
{
// Makes one object of a class, holding one reference.
using CreateFunction = Steinberg::FUnknown* (*)();

// A plug-in factory over a fixed list of classes; it deletes itself with its
// last reference.
class CPluginFactory : public Steinberg::IPluginFactory
{
public:
    explicit CPluginFactory(const Steinberg::PFactoryInfo& info);
    virtual ~CPluginFactory();

    void AddClass(const Steinberg::PClassInfo& info, CreateFunction create);

    Steinberg::tresult PLUGIN_API getFactoryInfo(Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 PLUGIN_API countClasses() override;
    Steinberg::tresult PLUGIN_API getClassInfo(Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::FIDString cid, Steinberg::FIDString _iid,
                                                 void** obj) override;

    DECLARE_FUNKNOWN_METHODS

private:
    struct SClass
    {
        Steinberg::PClassInfo mInfo;
        CreateFunction mCreate;
    };

    Steinberg::PFactoryInfo mInfo;
    std::vector<SClass> mClasses;
};

// A class record with the given id, category and name (cardinality many instances).
Steinberg::PClassInfo MakeClassInfo(const Steinberg::FUID& cid, const char* category, const char* name);
}

// What every bundle exports.
#define ORVANE_BUNDLE_EXPORT extern "C" __attribute__((visibility("default")))
