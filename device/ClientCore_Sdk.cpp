// Library set-up and teardown of the client core.
#include "device/ClientCore.h"

#include "common/LogWriter.h"
#include "device/DeviceManager.h"
#include "device/LibraryApi.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveStreamManager.h"
#include "device/PlatformDataRoute.h"
#include "device/PtzControl.h"

namespace {

// Calls a library function of the table when it is there; results of the
// set-up calls are not used.
template<class F, class... Args> void call(F function, Args... args)
{
    if (function)
        function(args...);
}

} // namespace

void ClientCore::initSdk(int loginType)
{
    const ZentrikApi &api = zentrikApi();
    const OmbrelApi &player = ombrelApi();
    setLogLevel(8);
    if (loginType == 0) {
        call(api.init, 6);
        call(api.setStatusCallback, &Status_CB, m_user);
        call(api.setMessageCallback, &Message_CB, m_user);
        call(api.setLocalOption, 1);
    } else if (loginType == 1) {
        call(api.init, 0);
        call(api.setPlatformMessageCallback, &PlatformMessage_CB);
        // Registered once; the receivers claim the data (the live streams first).
        platformdata::claim(liveStreamHooks().platformLiveData);
        call(api.setPlatformDataCallback, &platformdata::route);
        call(api.setPlatformOption, 0);
    }
    // Every line of the device library, at its own level, in the client's log.
    call(api.setNoopCallback, &ZentrikLog_CB, 3);
    call(player.setLogCallback, &PlayerLog_CB, 0);
    call(player.init);
}

void ClientCore::cleanup()
{
    const ZentrikApi &api = zentrikApi();
    const OmbrelApi &player = ombrelApi();
    // Record threads use the stream manager and the registry: they end first.
    if (m_recordEngine)
        m_recordEngine->shutdown();
    delete m_liveStreamManager;
    m_liveStreamManager = nullptr;
    delete m_deviceManager;
    m_deviceManager = nullptr;
    delete m_ptzControl;
    m_ptzControl = nullptr;
    call(api.setStatusCallback, ZK_StatusCallback(nullptr), m_user);
    call(api.setMessageCallback, ZK_MessageCallback(nullptr), m_user);
    call(api.cleanup);
    call(player.cleanup);
}
