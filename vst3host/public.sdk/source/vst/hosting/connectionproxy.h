#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <thread>

namespace Steinberg::Vst
{
// Stands between two connection points (component and controller) so that the
// host can cut the connection; forwards messages only on the thread that made it.
class ConnectionProxy : public FObject, public IConnectionPoint
{
public:
    explicit ConnectionProxy(IConnectionPoint* srcConnection);
    ~ConnectionProxy() override;

    tresult PLUGIN_API connect(IConnectionPoint* other) override;
    tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
    tresult PLUGIN_API notify(IMessage* message) override;

    // Disconnects from the connection point given to connect.
    bool disconnect();

    OBJ_METHODS(ConnectionProxy, FObject)
    REFCOUNT_METHODS(FObject)
    DEF_INTERFACES_1(IConnectionPoint, FObject)

protected:
    std::thread::id mThread;
    IPtr<IConnectionPoint> mSrcConnection;
    IPtr<IConnectionPoint> mDstConnection;
};
}
