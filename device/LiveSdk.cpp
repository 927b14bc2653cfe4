#include "device/LiveSdk.h"

#include <QMutex>

namespace {

// Guards s_api and s_installed; the table is set before streams start and
// read (copied by reference) afterwards.
QMutex s_apiMutex;
LiveSdkApi s_api;
bool s_installed = false;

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
    QMutexLocker locker(&s_apiMutex);
    if (!s_installed) {
        s_api = libraryLiveSdkApi();
        s_installed = true;
    }
    return s_api;
}

void setLiveSdkApi(const LiveSdkApi &api)
{
    QMutexLocker locker(&s_apiMutex);
    s_api = api;
    s_installed = true;
}
