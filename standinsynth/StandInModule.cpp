/*
 * Exports the entry points through which a VST3 host loads the module. The entry and exit hooks
 * have nothing to set up or release, and the factory offers two classes, the audio processor and
 * its edit controller.
 */
#include "StandInController.h"
#include "StandInProcessor.h"
#include "plugside/PluginFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

using namespace Steinberg;

ORVANE_BUNDLE_EXPORT bool ModuleEntry(void*)
{
    return true;
}

ORVANE_BUNDLE_EXPORT bool ModuleExit()
{
    return true;
}

ORVANE_BUNDLE_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    using namespace Orvane;
    auto* factory = new PlugSide::CPluginFactory(
        PFactoryInfo("Orvane", "", "", PFactoryInfo::kUnicode));
    // The controller must be registered under the ID that the processor's constructor passes to
    // setControllerClass.
    factory->AddClass(PlugSide::MakeClassInfo(StandIn::CStandInProcessor::kClassId, kVstAudioEffectClass, "Mirexa"),
                      &StandIn::CStandInProcessor::Create);
    factory->AddClass(PlugSide::MakeClassInfo(StandIn::CStandInController::kClassId, kVstComponentControllerClass,
                                              "Mirexa Controller"),
                      &StandIn::CStandInController::Create);
    return factory;
}
