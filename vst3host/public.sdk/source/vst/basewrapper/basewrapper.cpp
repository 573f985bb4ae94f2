/*
 * Takes one plug-in instance from start to teardown. init obtains the component from the
 * processor, initialises it and a separate controller, links the two and sets up processing and
 * buses; activation waits for the first doProcess. Edits reported by the controller collect in
 * mInputChanges and go out with the next block. A flag records each stage reached, and shutdown
 * goes by these flags, so it serves both a failed init and the destructor.
 */
#include "public.sdk/source/vst/basewrapper/basewrapper.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include "logger/CLog.h"

#include <exception>

namespace Steinberg::Vst
{
namespace
{
void LogTearDownFailure(const char* call, const char* reason)
{
    CSingleton<CLog>::getInstance()->buildLog("recommendation", kLogError, "[BaseWrapper] the plug-in threw from ",
                                              call, " during teardown: ", reason);
}

// Teardown runs in the destructor, where no exception may escape: each of the
// plug-in's teardown calls is made on its own, and one that throws is logged and
// passed over so that the rest of the teardown still happens.
template <typename Call>
void TearDownCall(const char* name, Call&& call) noexcept
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        LogTearDownFailure(name, error.what());
    }
    catch (...)
    {
        LogTearDownFailure(name, "unknown exception");
    }
}
}

// owned takes over the caller's reference without adding one, whereas mFactory adds its own, so
// the caller still has to release the factory.
BaseWrapper::BaseWrapper(SVST3Config& config)
    : mProcessor(owned(config.processor)),
      mController(owned(config.controller)),
      mFactory(config.factory),
      mVst3EffectClassID(config.vst3ComponentID),
      mPlugInterfaceSupport(owned(new PlugInterfaceSupport))
{
    // The references now belong to the wrapper.
    config.processor = nullptr;
    config.controller = nullptr;
    // The process data points at the member itself, so later changes to mProcessContext reach the
    // processor without setting this again.
    mProcessData.processContext = &mProcessContext;
    mProcessContext.sampleRate = mSampleRate;
}

BaseWrapper::~BaseWrapper()
{
    // Must come first, as it still calls into the plug-in. The references go afterwards, with the
    // factory outlasting this wrapper's hold on the objects.
    shutdown();
    mInputEvents = nullptr;
    mController = nullptr;
    mComponent = nullptr;
    mProcessor = nullptr;
    mFactory = nullptr;
}

bool BaseWrapper::isSingleComponent() const
{
    if (!mController || !mComponent)
        return false;
    // Two interface pointers to one object can hold different addresses, so comparing them
    // directly proves nothing. Querying FUnknown must give the same pointer for the same object,
    // which makes these two comparable.
    FUnknownPtr<FUnknown> component(mComponent);
    FUnknownPtr<FUnknown> controller(mController);
    return component.get() == controller.get();
}

bool BaseWrapper::init()
{
    if (!mProcessor)
        return false;
    mComponent = FUnknownPtr<IComponent>(mProcessor);
    if (!mComponent)
        return false;

    const tresult componentResult = mComponent->initialize(static_cast<IHostApplication*>(this));
    // Terminate also after a failed initialize, so that the plug-in drops what it took from the host.
    mComponentInitialized = true;
    if (componentResult != kResultTrue)
    {
        shutdown();
        return false;
    }

    if (mController)
    {
        // A single object was already initialised through its component side. Skipping the second
        // initialize also leaves mControllerInitialized false, so shutdown terminates the object
        // once.
        const bool single = isSingleComponent();
        if (!single)
        {
            const tresult controllerResult = mController->initialize(static_cast<IHostApplication*>(this));
            mControllerInitialized = true;
            if (controllerResult != kResultTrue)
            {
                shutdown();
                return false;
            }
        }
        mController->setComponentHandler(this);

        if (!single)
        {
            FUnknownPtr<IConnectionPoint> componentPoint(mComponent);
            FUnknownPtr<IConnectionPoint> controllerPoint(mController);
            if (componentPoint && controllerPoint)
            {
                // Each proxy wraps one side and is what that side sees as its peer: a message from
                // the component goes through mComponentCP to the controller, and the reverse goes
                // through mControllerCP.
                mComponentCP = owned(new ConnectionProxy(componentPoint));
                mControllerCP = owned(new ConnectionProxy(controllerPoint));
                mComponentCP->connect(controllerPoint);
                mControllerCP->connect(componentPoint);
                mComponentsConnected = true;
            }

            MemoryStream state;
            if (mComponent->getState(&state) == kResultTrue)
            {
                // Writing left the position at the end of the stream; without the rewind the
                // controller would find nothing to read.
                state.seek(0, IBStream::kIBSeekSet, nullptr);
                mController->setComponentState(&state);
            }
        }
    }

    // Processing and buses are set up while the component is still inactive; _startProcess
    // activates it later.
    setupProcessing();
    if (!setupBuses())
    {
        shutdown();
        return false;
    }
    // Created last, so a failed init never leaves a timer running.
    mTimer = owned(Timer::create(this, kTimerIntervalMs));
    return true;
}

// Works from the outside in: no more timer calls, then no processing, then no messages between the
// two sides, and only then terminate, controller before component. It runs again from the
// destructor after a failed init, so each flag is cleared once its stage is undone.
void BaseWrapper::shutdown()
{
    mTimer = nullptr;
    _stopProcess();
    mProcessData.unprepare();

    if (mComponentsConnected)
    {
        TearDownCall("the component's disconnect", [this] { mComponentCP->disconnect(); });
        TearDownCall("the controller's disconnect", [this] { mControllerCP->disconnect(); });
        mComponentsConnected = false;
    }
    mComponentCP = nullptr;
    mControllerCP = nullptr;

    // A single object never sets mControllerInitialized but was still given the handler, hence the
    // second test. Without it the plug-in would keep a pointer to this wrapper.
    if (mController && (mControllerInitialized || isSingleComponent()))
        TearDownCall("the controller's setComponentHandler", [this] { mController->setComponentHandler(nullptr); });
    if (mController && mControllerInitialized)
        TearDownCall("the controller's terminate", [this] { mController->terminate(); });
    mControllerInitialized = false;

    if (mComponent && mComponentInitialized)
        TearDownCall("the component's terminate", [this] { mComponent->terminate(); });
    mComponentInitialized = false;
}

void BaseWrapper::setBlockSize(int32 newBlockSize)
{
    if (newBlockSize <= 0 || newBlockSize == mBlockSize)
        return;
    mBlockSize = newBlockSize;
    // Processing set-up is only allowed while the component is inactive.
    if (mComponentInitialized && !mActive)
        setupProcessing();
}

bool BaseWrapper::setupProcessing(int32 processModeOverwrite)
{
    if (!mProcessor)
        return false;
    ProcessSetup setup{};
    // Any negative value, such as the default -1, selects the stored mode; 0 and above are taken
    // as a mode.
    setup.processMode = processModeOverwrite >= 0 ? processModeOverwrite : mVst3processMode;
    setup.symbolicSampleSize = mVst3SampleSize;
    setup.maxSamplesPerBlock = mBlockSize;
    setup.sampleRate = mSampleRate;
    mProcessContext.sampleRate = mSampleRate;
    return mProcessor->setupProcessing(setup) == kResultTrue;
}

// Adds up the channels of the main buses, activates those buses and marks each one in the mask.
// With a stereo main bus 0, an auxiliary bus 1 and a mono main bus 2 it returns 3 and the mask is
// binary 101, which is 5. A bus whose info cannot be read is skipped.
int32 BaseWrapper::countMainBusChannels(BusDirection dir, uint64& mainBusBitset)
{
    int32 channels = 0;
    mainBusBitset = 0;
    const int32 busCount = mComponent->getBusCount(kAudio, dir);
    for (int32 i = 0; i < busCount; ++i)
    {
        BusInfo info{};
        if (mComponent->getBusInfo(kAudio, dir, i, info) != kResultTrue)
            continue;
        // The masks have room for 64 buses; any further bus is left as it is.
        if (info.busType == kMain && i < 64)
        {
            channels += info.channelCount;
            mainBusBitset |= uint64(1) << i;
            mComponent->activateBus(kAudio, dir, i, true);
        }
        else if (info.flags & BusInfo::kDefaultActive)
        {
            mComponent->activateBus(kAudio, dir, i, false);
        }
    }
    return channels;
}

bool BaseWrapper::setupBuses()
{
    if (!mComponent)
        return false;
    mProcessData.prepare(*mComponent, 0, mVst3SampleSize);

    _setNumInputs(countMainBusChannels(kInput, mMainAudioInputBuses));
    _setNumOutputs(countMainBusChannels(kOutput, mMainAudioOutputBuses));

    mHasEventInputBuses = mComponent->getBusCount(kEvent, kInput) > 0;
    if (mHasEventInputBuses)
    {
        mComponent->activateBus(kEvent, kInput, 0, true);
        // An event list from an earlier call is kept, so repeated set-up does not allocate again.
        if (!mInputEvents)
            mInputEvents = owned(new EventList(kMaxEvents));
    }
    else
    {
        mInputEvents = nullptr;
    }
    return true;
}

void BaseWrapper::_startProcess()
{
    if (!mActive)
    {
        // The component has to be active before processing starts; _stopProcess goes the opposite
        // way.
        mComponent->setActive(true);
        mActive = true;
    }
    mProcessor->setProcessing(true);
    mProcessing = true;
}

void BaseWrapper::_stopProcess()
{
    if (mProcessing)
    {
        // Cleared before the call, so the stop is not attempted a second time whatever the plug-in
        // does in it.
        mProcessing = false;
        TearDownCall("the processor's setProcessing(false)", [this] { mProcessor->setProcessing(false); });
    }
    if (mActive)
    {
        mActive = false;
        TearDownCall("the component's setActive(false)", [this] { mComponent->setActive(false); });
    }
}

void BaseWrapper::doProcess(int32 sampleFrames)
{
    if (!mProcessor || !mComponentInitialized)
        return;

    mProcessData.numSamples = sampleFrames;
    // The first block after init or after a stop starts the processor here.
    if (!mProcessing)
        _startProcess();

    mProcessData.inputEvents = mInputEvents;
    mProcessData.outputEvents = nullptr;
    setupProcessTimeInfo();

    mProcessData.inputParameterChanges = &mInputChanges;
    mProcessData.outputParameterChanges = &mOutputChanges;
    // Drops what the previous block reported, so processOutputParametersChanges sees only this
    // block's changes.
    mOutputChanges.clearQueue();

    mProcessor->process(mProcessData);

    processOutputParametersChanges();
    processOutputEvents();

    // Edits and events are delivered once; left in place, they would be sent again with each
    // block.
    mInputChanges.clearQueue();
    if (mInputEvents)
        mInputEvents->clear();
}

tresult PLUGIN_API BaseWrapper::createInstance(TUID cid, TUID _iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    const FUID classID = FUID::fromTUID(cid);
    const FUID interfaceID = FUID::fromTUID(_iid);
    // Both ids must name the same interface. The new object's first reference goes to the caller,
    // who has to release it.
    if (classID == IMessage::iid && interfaceID == IMessage::iid)
    {
        *obj = static_cast<IMessage*>(new HostMessage);
        return kResultTrue;
    }
    if (classID == IAttributeList::iid && interfaceID == IAttributeList::iid)
    {
        *obj = static_cast<IAttributeList*>(new HostAttributeList);
        return kResultTrue;
    }
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API BaseWrapper::beginEdit(ParamID /*tag*/)
{
    return kResultTrue;
}

tresult PLUGIN_API BaseWrapper::performEdit(ParamID tag, ParamValue valueNormalized)
{
    // Reaches the processor with the next block.
    int32 index = 0;
    // index first receives the position of the parameter's queue and is then reused for the
    // position of the point. Offset 0 places the change at the start of the block.
    if (IParamValueQueue* queue = mInputChanges.addParameterData(tag, index))
        queue->addPoint(0, valueNormalized, index);
    return kResultTrue;
}

tresult PLUGIN_API BaseWrapper::endEdit(ParamID /*tag*/)
{
    return kResultTrue;
}

tresult PLUGIN_API BaseWrapper::restartComponent(int32 /*flags*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API BaseWrapper::notifyUnitSelection(UnitID /*unitId*/)
{
    return kResultTrue;
}

tresult PLUGIN_API BaseWrapper::notifyProgramListChange(ProgramListID /*listId*/, int32 /*programIndex*/)
{
    return kResultTrue;
}

void BaseWrapper::onTimer(Timer* /*timer*/)
{
}

tresult PLUGIN_API BaseWrapper::queryInterface(const TUID _iid, void** obj)
{
    // FUnknown is reachable through several bases, so it is always answered through
    // IHostApplication, which keeps the wrapper's identity the same for each caller.
    QUERY_INTERFACE(_iid, obj, FUnknown::iid, IHostApplication)
    QUERY_INTERFACE(_iid, obj, IHostApplication::iid, IHostApplication)
    QUERY_INTERFACE(_iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(_iid, obj, IUnitHandler::iid, IUnitHandler)
    if (mPlugInterfaceSupport && mPlugInterfaceSupport->queryInterface(_iid, obj) == kResultTrue)
        return kResultOk;
    return FObject::queryInterface(_iid, obj);
}
}
