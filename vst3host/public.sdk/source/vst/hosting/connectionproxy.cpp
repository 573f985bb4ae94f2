/*
 * Stands between two connection points and passes messages from the wrapped source to the
 * connected destination, but only on the thread that created the proxy.
 */
#include "public.sdk/source/vst/hosting/connectionproxy.h"

namespace Steinberg::Vst
{
ConnectionProxy::ConnectionProxy(IConnectionPoint* srcConnection)
    : mThread(std::this_thread::get_id()), mSrcConnection(srcConnection)
{
}

ConnectionProxy::~ConnectionProxy() = default;

tresult PLUGIN_API ConnectionProxy::connect(IConnectionPoint* other)
{
    if (other == nullptr)
        return kInvalidArgument;
    if (mDstConnection)
        return kResultFalse;

    // Set before the source is told, so a message it sends from within connect already has a
    // destination; taken back if the source refuses.
    mDstConnection = other;
    tresult result = mSrcConnection->connect(this);
    if (result != kResultTrue)
        mDstConnection = nullptr;
    return result;
}

tresult PLUGIN_API ConnectionProxy::disconnect(IConnectionPoint* other)
{
    if (other == nullptr)
        return kInvalidArgument;
    if (other != mDstConnection)
        return kInvalidArgument;

    if (mSrcConnection)
        mSrcConnection->disconnect(this);
    mDstConnection = nullptr;
    return kResultTrue;
}

tresult PLUGIN_API ConnectionProxy::notify(IMessage* message)
{
    if (!mDstConnection)
        return kResultFalse;
    // Messages from other threads are dropped, not queued.
    if (std::this_thread::get_id() != mThread)
        return kResultFalse;
    return mDstConnection->notify(message);
}

bool ConnectionProxy::disconnect()
{
    // Without a destination this passes null and returns false.
    return disconnect(mDstConnection) == kResultTrue;
}
}
