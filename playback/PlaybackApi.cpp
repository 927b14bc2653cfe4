#include "playback/PlaybackApi.h"

namespace {

PlaybackApi &table()
{
    static PlaybackApi api = libraryPlaybackApi();
    return api;
}

// Player library entries until the library is linked.
int omNoPort() { return ZK_ERR_NOT_SUPPORTED; }
int omPort(int) { return ZK_ERR_NOT_SUPPORTED; }
int omOpenStream(int, const char *, int, int, int) { return ZK_ERR_NOT_SUPPORTED; }
int omSetDecodeCallback(int, OM_DecodeCallback, void *) { return ZK_ERR_NOT_SUPPORTED; }
int omSetPlayMode(int, int) { return ZK_ERR_NOT_SUPPORTED; }
int omPlay(int, void *) { return ZK_ERR_NOT_SUPPORTED; }
int omInputVideo(int, const char *, int, int, int) { return ZK_ERR_NOT_SUPPORTED; }
int omInputAudio(int, const char *, int, int) { return ZK_ERR_NOT_SUPPORTED; }
int omConvert(int, int, const char *, char *, int) { return ZK_ERR_NOT_SUPPORTED; }

} // namespace

const PlaybackApi &playbackApi()
{
    return table();
}

void setPlaybackApi(const PlaybackApi &api)
{
    table() = api;
}

PlaybackApi libraryPlaybackApi()
{
    PlaybackApi api;
    api.setReplayDataCallback = ZK_SetReplayDataCallback;
    api.login = ZK_Login;
    api.logout = ZK_Logout;
    api.logoutNvr = ZK_LogoutNvr;
    api.loginPlatform = ZK_LoginPlatform;
    api.logoutPlatform = ZK_LogoutPlatform;
    api.realPlay = ZK_RealPlay;
    api.realPlayNvr = ZK_RealPlayNvr;
    api.stopRealPlay = ZK_StopRealPlay;
    api.stopRealPlayNvr = ZK_StopRealPlayNvr;
    api.addWatch = ZK_AddWatch;
    api.removeWatch = ZK_RemoveWatch;
    api.sendCommand = ZK_SendCommand;
    api.startReplay = ZK_StartReplay;
    api.startReplayById = ZK_StartReplayById;
    api.controlReplay = ZK_ControlReplay;
    api.controlReplayById = ZK_ControlReplayById;
    api.queryRecordDay = ZK_QueryRecordDay;
    api.queryRecordMonth = ZK_QueryRecordMonth;
    api.queryRecordDayById = ZK_QueryRecordDayById;
    api.queryRecordMonthById = ZK_QueryRecordMonthById;
    api.openRecordFile = ZK_OpenRecordFile;
    api.readRecordFrame = ZK_ReadRecordFrame;
    api.seekRecordFile = ZK_SeekRecordFile;
    api.getRecordFilePosition = ZK_GetRecordFilePosition;
    api.closeRecordFile = ZK_CloseRecordFile;
    api.getRecordTimeFromFile = ZK_GetRecordTimeFromFile;

    api.getPort = omNoPort;
    api.freePort = omPort;
    api.openStream = omOpenStream;
    api.setDecodeCallback = omSetDecodeCallback;
    api.setPlayMode = omSetPlayMode;
    api.play = omPlay;
    api.stop = omPort;
    api.inputVideoData = omInputVideo;
    api.inputAudioData = omInputAudio;
    api.convertYuvToRgb = omConvert;
    return api;
}
