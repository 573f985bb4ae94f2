// One small plug-in built in several variants, each showing one way a bundle can
// differ from what the host expects. The variant is chosen by a definition:
//   VARIANT_NO_FACTORY_EXPORT  no GetPluginFactory
//   VARIANT_REFUSING_ENTRY     ModuleEntry says no
//   VARIANT_NULL_FACTORY       GetPluginFactory returns null
//   VARIANT_NO_CLASSES         a factory without classes
//   VARIANT_AUDIO_SECOND       "Other" class first, "Audio Module Class" second
//   VARIANT_NO_AUDIO_CLASS     a category that only begins with "Audio Module Class", then another
//   VARIANT_SINGLE_COMPONENT   processor and controller are one object
//   VARIANT_NO_PROCESSOR       the audio class yields no IAudioProcessor
//   VARIANT_FAILING_INIT       the processor's initialize fails
//   VARIANT_EXTENSION          the controller implements IBaseController
#include "IBaseController.h"
#include "ITestProbe.h"
#include "plugside/AudioProcessorComponent.h"
#include "plugside/PluginFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
int32 sCreatedClassIndex = -1;
int32 sCreateInstanceCalls = 0;
int32 sPrepareCalls = 0;
bool sPreparedBeforeInit = false;
bool sProcessorInitialised = false;

// Position i in this table belongs to CreateProcessor<i> in MakeFactory, so the index a test reads
// back also tells which class id was asked for.
const FUID kClassIds[] = {
    FUID(0x54455354, 0x42554E44, 0x4C45000A, 0x00000000),
    FUID(0x54455354, 0x42554E44, 0x4C45000B, 0x00000001),
};
// Used twice: MakeFactory registers the controller class under it, and CTestProcessor names it as
// its controller. The two uses must agree, or the host cannot get from the processor to its
// controller.
const FUID kControllerId(0x54455354, 0x42554E44, 0x4C45000C, 0x00000002);

// Reads the file-level counters rather than fields of its own. That lets a controller object
// report on the processor and on the factory calls, which it has no link to.
class CProbe : public ITestProbe
{
public:
    int32_t CreatedClassIndex() const override { return sCreatedClassIndex; }
    int32_t CreateInstanceCalls() const override { return sCreateInstanceCalls; }
    int32_t PrepareForHostInitCalls() const override { return sPrepareCalls; }
    bool PreparedBeforeInit() const override { return sPreparedBeforeInit; }
};

class CTestProcessor : public Orvane::PlugSide::CAudioProcessorComponent
{
public:
    CTestProcessor() { setControllerClass(kControllerId); }

    // In VARIANT_FAILING_INIT a base call that succeeded is turned into kResultFalse, while a real
    // failure keeps its own code. The host therefore sees a failure from an object that has in
    // fact been set up.
    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = CAudioProcessorComponent::initialize(context);
        // Set whatever the base call returned, so PreparedBeforeInit reports the order of the
        // calls and not their success.
        sProcessorInitialised = true;
        AddEventInput("Events");
        AddAudioOutput("Out", SpeakerArr::kStereo);
#if defined(VARIANT_FAILING_INIT)
        // Keeps the host context it was given, as a careless plug-in would.
        return result == kResultOk ? kResultFalse : result;
#else
        return result;
#endif
    }

    tresult PLUGIN_API process(ProcessData&) override { return kResultOk; }
};

// Deriving from CProbe next to EditController is what lets a dynamic_cast from the edit controller
// find ITestProbe. In VARIANT_NO_PROCESSOR this class is also what the audio class creates.
class CTestController : public EditController,
                        public CProbe
#if defined(VARIANT_EXTENSION)
    ,
                        public Orvane::WrapperLib::IBaseController
#endif
{
public:
#if defined(VARIANT_EXTENSION)
    bool ApplyPresetData(const Orvane::JuceOrvaneLib::PresetData&, bool) override { return true; }
    void PrepareForPresetData() override {}
    bool CompletePresetData(int32_t, bool) override { return true; }
    void PrepareForHostInit() override
    {
        // The post-increment makes only the first call record the order. If that call comes before
        // initialize, the flag becomes true and the count 1; a second call after initialize raises
        // the count to 2 and leaves the flag true.
        if (sPrepareCalls++ == 0)
            sPreparedBeforeInit = !sProcessorInitialised;
    }
    void NotifyHostReady() override {}
#endif
};

// Processor and controller in one object.
class CSingleComponent : public EditController, public CProbe, public IComponent, public IAudioProcessor
{
public:
    // EditController and IComponent both bring in initialize and terminate, so one override serves
    // both sides. A host that initialised component and controller separately would reach this
    // same object twice.
    tresult PLUGIN_API initialize(FUnknown* context) override { return EditController::initialize(context); }
    tresult PLUGIN_API terminate() override { return EditController::terminate(); }
    // There is no second class to name, so a host has to find the controller by querying this
    // object.
    tresult PLUGIN_API getControllerClassId(TUID) override { return kNotImplemented; }
    tresult PLUGIN_API setIoMode(IoMode) override { return kResultOk; }
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override
    {
        // One audio output and one event input; the other two combinations, audio input and event
        // output, give 0.
        return (type == kAudio && dir == kOutput) || (type == kEvent && dir == kInput) ? 1 : 0;
    }
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override
    {
        // The count is at most 1, so 0 is the only valid index, and only for a direction that has
        // a bus.
        if (index != 0 || getBusCount(type, dir) == 0)
            return kInvalidArgument;
        info = BusInfo{};
        info.mediaType = type;
        info.direction = dir;
        // Two channels for the audio output, matching the stereo arrangement reported below, and
        // one for the event input.
        info.channelCount = type == kAudio ? 2 : 1;
        info.busType = kMain;
        info.flags = BusInfo::kDefaultActive;
        return kResultTrue;
    }
    tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    tresult PLUGIN_API activateBus(MediaType, BusDirection, int32, TBool) override { return kResultTrue; }
    tresult PLUGIN_API setActive(TBool) override { return kResultOk; }
    tresult PLUGIN_API setState(IBStream*) override { return kResultOk; }
    // Reports success with nothing written, so a host that passes the state on hands over an empty
    // stream. The signature also matches the controller's getState, so both interfaces end up
    // here.
    tresult PLUGIN_API getState(IBStream*) override { return kResultOk; }

    tresult PLUGIN_API setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32) override
    {
        // Any requested arrangement is refused, which keeps the fixed stereo answer of
        // getBusArrangement true.
        return kResultFalse;
    }
    tresult PLUGIN_API getBusArrangement(BusDirection, int32, SpeakerArrangement& arr) override
    {
        arr = SpeakerArr::kStereo;
        return kResultTrue;
    }
    tresult PLUGIN_API canProcessSampleSize(int32 size) override { return size == kSample32 ? kResultTrue : kResultFalse; }
    uint32 PLUGIN_API getLatencySamples() override { return 0; }
    tresult PLUGIN_API setupProcessing(ProcessSetup&) override { return kResultOk; }
    tresult PLUGIN_API setProcessing(TBool) override { return kResultOk; }
    tresult PLUGIN_API process(ProcessData&) override { return kResultOk; }
    uint32 PLUGIN_API getTailSamples() override { return 0; }

    // Several bases carry their own FUnknown methods. These macros give the object one
    // queryInterface, which answers for the two processor interfaces and leaves the rest to
    // EditController, and one shared reference count.
    OBJ_METHODS(CSingleComponent, EditController)
    DEFINE_INTERFACES
        DEF_INTERFACE(IComponent)
        DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(EditController)
    REFCOUNT_METHODS(EditController)
};

// The factory is given a plain function without arguments, so the class index has to be part of
// the function itself. When the second class of VARIANT_AUDIO_SECOND is created,
// CreateProcessor<1> runs and sCreatedClassIndex becomes 1.
template <int32 Index>
FUnknown* CreateProcessor()
{
    ++sCreateInstanceCalls;
    sCreatedClassIndex = Index;
#if defined(VARIANT_SINGLE_COMPONENT)
    // The object has several FUnknown bases, so the cast picks one of them; a direct conversion
    // would be ambiguous.
    return static_cast<IAudioProcessor*>(new CSingleComponent);
#elif defined(VARIANT_NO_PROCESSOR)
    // A valid object, but a query for IAudioProcessor on it fails, which is the case this variant
    // provides.
    return static_cast<IEditController*>(new CTestController);
#else
    return static_cast<IAudioProcessor*>(new CTestProcessor);
#endif
}

[[maybe_unused]] FUnknown* CreateController()
{
    // Counted together with the processors, while sCreatedClassIndex is left alone. Creating one
    // processor and one controller gives a count of 2.
    ++sCreateInstanceCalls;
    return static_cast<IEditController*>(new CTestController);
}

// Classes are listed in the order of the AddClass calls, and the variants rely on that order.
// Unused where the factory export is left out or returns null.
[[maybe_unused]] IPluginFactory* MakeFactory()
{
    using Orvane::PlugSide::MakeClassInfo;
    auto* factory = new Orvane::PlugSide::CPluginFactory(PFactoryInfo("Test", "", "", PFactoryInfo::kUnicode));
#if defined(VARIANT_AUDIO_SECOND)
    factory->AddClass(MakeClassInfo(kClassIds[0], "Other Class", "First"), &CreateProcessor<0>);
    // The audio class sits at index 1, so a host that simply takes the first class creates
    // CreateProcessor<0> and the probe shows 0 instead of 1.
    factory->AddClass(MakeClassInfo(kClassIds[1], kVstAudioEffectClass, "Second"), &CreateProcessor<1>);
    factory->AddClass(MakeClassInfo(kControllerId, kVstComponentControllerClass, "Controller"), &CreateController);
#elif defined(VARIANT_NO_AUDIO_CLASS)
    // The controller comes first here, so that the last class is a processor.
    factory->AddClass(MakeClassInfo(kControllerId, kVstComponentControllerClass, "Controller"), &CreateController);
    // Only a comparison of the whole category rejects this one: its first 18 characters equal
    // "Audio Module Class".
    factory->AddClass(MakeClassInfo(kClassIds[0], "Audio Module Class Extra", "First"), &CreateProcessor<0>);
    factory->AddClass(MakeClassInfo(kClassIds[1], "Other Class", "Second"), &CreateProcessor<1>);
#elif defined(VARIANT_SINGLE_COMPONENT)
    factory->AddClass(MakeClassInfo(kClassIds[0], kVstAudioEffectClass, "Only"), &CreateProcessor<0>);
#elif !defined(VARIANT_NO_CLASSES)
    factory->AddClass(MakeClassInfo(kClassIds[0], kVstAudioEffectClass, "Only"), &CreateProcessor<0>);
    factory->AddClass(MakeClassInfo(kControllerId, kVstComponentControllerClass, "Controller"), &CreateController);
#endif
    return factory;
}
}

ORVANE_BUNDLE_EXPORT bool ModuleEntry(void*)
{
#if defined(VARIANT_REFUSING_ENTRY)
    return false;
#else
    return true;
#endif
}

ORVANE_BUNDLE_EXPORT bool ModuleExit()
{
    return true;
}

#if !defined(VARIANT_NO_FACTORY_EXPORT)
ORVANE_BUNDLE_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
#if defined(VARIANT_NULL_FACTORY)
    return nullptr;
#else
    // Each call builds a new factory, but the counters are shared, so they run on across
    // factories.
    return MakeFactory();
#endif
}
#endif
