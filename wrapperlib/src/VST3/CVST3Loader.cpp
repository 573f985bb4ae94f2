/*
 * Takes a plug-in from a path on disk to an initialised wrapper, all within the constructor: load
 * the library, get its factory, create the processor, find its controller, then build and
 * initialise the wrapper. Failures up to the entry point lookup throw, while the later ones it
 * tests for leave mImpl null. Objects made by the factory run code from the library, so the
 * library has to outlive them.
 */
#include "CVST3Loader.h"

#include "IBaseController.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr const char* kFactoryFunctionName = "GetPluginFactory";
constexpr const char* kAudioModuleCategory = "Audio Module Class";

using GetFactoryProc = IPluginFactory* (*)();

bool IsAudioModuleClass(const PClassInfo& info)
{
    // The category is a fixed-size array, so the comparison is bounded by its size in case the
    // text fills it without a terminator.
    return std::strncmp(info.category, kAudioModuleCategory, PClassInfo::kCategorySize) == 0;
}

// The controller of a processor: the processor itself for a single-component
// plug-in, else an instance of the class its component names. Null when none.
IEditController* CreateController(IPluginFactory& factory, IAudioProcessor& processor)
{
    IEditController* controller = nullptr;
    // On success queryInterface has already added a reference, which passes to the caller with the
    // pointer.
    if (processor.queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller)) == kResultTrue &&
        controller != nullptr)
        return controller;
    controller = nullptr;

    IComponent* component = nullptr;
    if (processor.queryInterface(IComponent::iid, reinterpret_cast<void**>(&component)) == kResultTrue &&
        component != nullptr)
    {
        TUID controllerClassId{};
        if (component->getControllerClassId(controllerClassId) == kResultTrue)
        {
            if (factory.createInstance(controllerClassId, IEditController::iid,
                                       reinterpret_cast<void**>(&controller)) != kResultTrue)
                controller = nullptr;
        }
        // Gives back the reference that queryInterface added; a controller created above has its
        // own.
        component->release();
    }
    return controller;
}
}

CVST3Loader::CVST3Loader(const std::string& bundlePath, bool notifyBeforeInit) : mBundlePath(bundlePath)
{
    {
        // Probing first gives a missing file its own message, apart from a library that is there
        // but fails to load. The inner braces close the stream before the load.
        std::ifstream probe(mBundlePath);
        if (probe.fail())
            throw std::runtime_error("File not found - Path = " + mBundlePath);
    }

    if (!mBundle.LoadLib(mBundlePath.c_str(), true))
        throw std::runtime_error("Library not loaded - Path = " + mBundlePath + " ERROR " + mBundle.GetError());

    auto getFactory = reinterpret_cast<GetFactoryProc>(mBundle.GetFunctionImpl(kFactoryFunctionName, true));
    if (getFactory == nullptr)
        throw std::runtime_error(std::string("Function not loaded - funname = ") + kFactoryFunctionName + " ERROR " +
                                 mBundle.GetError());

    // The entry point hands us a reference; the wrapper takes its own.
    IPtr<IPluginFactory> factory = owned(getFactory());
    if (!factory)
        return;

    PClassInfo classInfo{};
    // The first audio module class wins, and its info stays in classInfo for the calls below.
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        factory->getClassInfo(i, &classInfo);
        if (IsAudioModuleClass(classInfo))
            break;
    }

    // What counts is whether a processor came back, not the result code.
    IAudioProcessor* processor = nullptr;
    factory->createInstance(classInfo.cid, IAudioProcessor::iid, reinterpret_cast<void**>(&processor));
    if (processor == nullptr)
        return;

    BaseWrapper::SVST3Config config;
    config.factory = factory;
    config.processor = processor;
    config.controller = CreateController(*factory, *processor);
    config.vst3ComponentID = FUID::fromTUID(classInfo.cid);

    mImpl = std::make_unique<CVST3LoaderImpl>(config);

    // This has to sit between building the wrapper and init, as the extension expects the call
    // before initialisation. The cast gives null for a controller without the extension, which is
    // then skipped.
    if (notifyBeforeInit && mImpl->mController)
    {
        if (auto* extension = dynamic_cast<Orvane::WrapperLib::IBaseController*>(mImpl->mController.get()))
            extension->PrepareForHostInit();
    }

    if (!mImpl->init())
    {
        // The wrapper holds the only reference: releasing it destroys it.
        mImpl.release()->release();
    }
}

CVST3Loader::~CVST3Loader()
{
    // Destroys the wrapper ahead of mBundle, since the plug-in's code lives in that library.
    mImpl.reset();
}
