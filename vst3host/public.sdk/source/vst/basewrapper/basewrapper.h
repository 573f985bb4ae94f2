#pragma once

#include "base/source/fobject.h"
#include "base/source/timer.h"
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/vst/hosting/connectionproxy.h"
#include "public.sdk/source/vst/hosting/eventlist.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/pluginterfacesupport.h"
#include "public.sdk/source/vst/hosting/processdata.h"

namespace Steinberg::Vst
{
// Host side of one VST3 plug-in instance: brings the processor and its edit
// controller up, connects them, sets processing and buses up and runs blocks.
// Subclasses name the host, answer window requests and give the time info.
class BaseWrapper : public IHostApplication,
                    public IComponentHandler,
                    public IUnitHandler,
                    public ITimerCallback,
                    public FObject
{
public:
    // What the host hands over. The wrapper takes over one reference each to the
    // processor and to the controller (which may be null) and shares the factory.
    struct SVST3Config
    {
        IPluginFactory* factory = nullptr;
        IAudioProcessor* processor = nullptr;
        IEditController* controller = nullptr;
        FUID vst3ComponentID;
    };

    static constexpr int32 kMaxEvents = 2048;
    static constexpr uint32 kTimerIntervalMs = 50;

    explicit BaseWrapper(SVST3Config& config);
    ~BaseWrapper() override;

    // Initialises component and controller; false leaves nothing of the plug-in initialised.
    virtual bool init();

    virtual void _canDoubleReplacing(bool /*val*/) {}
    virtual void _setInitialDelay(int32 /*delay*/) {}
    virtual void _noTail(bool /*val*/) {}
    virtual void _ioChanged() {}
    virtual void _updateDisplay() {}
    virtual void _setNumInputs(int32 inputs) { mNumInputs = inputs; }
    virtual void _setNumOutputs(int32 outputs) { mNumOutputs = outputs; }
    virtual bool _sizeWindow(int32 width, int32 height) = 0;

    void setBlockSize(int32 newBlockSize);
    bool isActive() const { return mActive; }
    bool isProcessing() const { return mProcessing; }

    // IHostApplication (getName is the subclass's)
    tresult PLUGIN_API createInstance(TUID cid, TUID _iid, void** obj) override;

    // IComponentHandler
    tresult PLUGIN_API beginEdit(ParamID tag) override;
    tresult PLUGIN_API performEdit(ParamID tag, ParamValue valueNormalized) override;
    tresult PLUGIN_API endEdit(ParamID tag) override;
    tresult PLUGIN_API restartComponent(int32 flags) override;

    // IUnitHandler
    tresult PLUGIN_API notifyUnitSelection(UnitID unitId) override;
    tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) override;

    // ITimerCallback
    void onTimer(Timer* timer) override;

    OBJ_METHODS(BaseWrapper, FObject)
    REFCOUNT_METHODS(FObject)
    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

protected:
    virtual void setupProcessTimeInfo() = 0;
    virtual void processOutputEvents() {}
    virtual void processOutputParametersChanges() {}
    virtual void doProcess(int32 sampleFrames);
    virtual bool setupBuses();

    // Gives the processor the stored mode, sample size, block size and rate; true when it accepted.
    bool setupProcessing(int32 processModeOverwrite = -1);
    // Activates the component and starts processing, as the first block needs.
    void _startProcess();
    // Stops processing and deactivates the component, where they were started.
    void _stopProcess();

    IPtr<IAudioProcessor> mProcessor;
    IPtr<IComponent> mComponent;
    IPtr<IEditController> mController;
    IPtr<IPluginFactory> mFactory;
    FUID mVst3EffectClassID;

    int32 mVst3SampleSize = kSample32;
    int32 mVst3processMode = kRealtime;
    SampleRate mSampleRate = 44100;
    int32 mBlockSize = 256;
    int32 mNumInputs = 0;
    int32 mNumOutputs = 0;
    // Bit i set when audio bus i of that direction is a main bus.
    uint64 mMainAudioInputBuses = 0;
    uint64 mMainAudioOutputBuses = 0;

    HostProcessData mProcessData;
    ProcessContext mProcessContext{};
    ParameterChanges mInputChanges;
    ParameterChanges mOutputChanges;
    // Exists only while the plug-in has an event input bus.
    IPtr<EventList> mInputEvents;

    IPtr<Timer> mTimer;
    IPtr<PlugInterfaceSupport> mPlugInterfaceSupport;
    IPtr<ConnectionProxy> mComponentCP;
    IPtr<ConnectionProxy> mControllerCP;

    bool mComponentInitialized = false;
    bool mControllerInitialized = false;
    bool mComponentsConnected = false;
    bool mActive = false;
    bool mProcessing = false;
    bool mHasEventInputBuses = false;

private:
    int32 countMainBusChannels(BusDirection dir, uint64& mainBusBitset);
    bool isSingleComponent() const;
    // Undoes what init did: timer, processing, connection, initialisation.
    void shutdown();
};
}
