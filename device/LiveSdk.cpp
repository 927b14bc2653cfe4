/*
 * Holds the process-wide LiveSdkApi table. The first read with nothing installed fills it from
 * libraryLiveSdkApi, and setLiveSdkApi replaces it. The atomic flag lets every read after
 * installation return the table without taking the mutex.
 */
#include "device/LiveSdk.h"

#include <atomic>
#include <mutex>

namespace {

// The table is set before streams start and only read afterwards (by every
// frame of every stream, so without a lock once installed).
std::mutex s_apiMutex; // serialises installing
LiveSdkApi s_api;
std::atomic<bool> s_installed{false};

} // namespace

LiveSdkApi libraryLiveSdkApi()
{
    LiveSdkApi api;
    api.login = ZK_Login;
    api.logout = ZK_Logout;
    api.realPlayEx = ZK_RealPlayEx;
    api.stopRealPlay = ZK_StopRealPlay;
    api.addWatch = ZK_AddWatch;
    api.removeWatch = ZK_RemoveWatch;
    api.startSaveStream = ZK_StartSaveStream;
    api.stopSaveStream = ZK_StopSaveStream;
    api.startSaveStreamById = ZK_StartSaveStreamById;
    api.stopSaveStreamById = ZK_StopSaveStreamById;
    api.getPort = OM_GetPort;
    api.openStream = OM_OpenStream;
    api.setDecodeCallback = OM_SetDecodeCallback;
    api.setPlayMode = OM_SetPlayMode;
    api.play = OM_Play;
    api.stop = OM_Stop;
    api.freePort = OM_FreePort;
    api.inputVideoData = OM_InputVideoData;
    api.inputAudioData = OM_InputAudioData;
    api.capturePicture = OM_CapturePicture;
    return api;
}

const LiveSdkApi &liveSdkApi()
{
    // The acquire load pairs with the release stores, so a reader that sees true also sees the
    // filled table.
    if (s_installed.load(std::memory_order_acquire))
        return s_api;
    std::lock_guard<std::mutex> locker(s_apiMutex);
    // This is checked again under the lock, because another thread may have installed a table
    // between the first load and locking.
    if (!s_installed.load(std::memory_order_relaxed)) {
        s_api = libraryLiveSdkApi();
        s_installed.store(true, std::memory_order_release);
    }
    return s_api;
}

void setLiveSdkApi(const LiveSdkApi &api)
{
    std::lock_guard<std::mutex> locker(s_apiMutex);
    // This overwrites whatever table is present, including the default one, and marks it installed
    // so liveSdkApi never fills it afterwards.
    s_api = api;
    s_installed.store(true, std::memory_order_release);
}
