/*
 * Holds the one PlaybackApi table that the playback side calls through, and builds the default
 * table from the two libraries. The table is a function-local static filled by libraryPlaybackApi
 * on first use. setPlaybackApi copies a whole table over it, so references returned by playbackApi
 * stay valid and read the new entries. Small adapters give some of the player library's calls the
 * table's shapes.
 */
#include "playback/PlaybackApi.h"

namespace {

PlaybackApi &table()
{
    // Initialised on the first call of either playbackApi or setPlaybackApi, so even a table set
    // by a test overwrites one built from the libraries.
    static PlaybackApi api = libraryPlaybackApi();
    return api;
}

// The player library's calls in the table's shapes.
int omOpenStream(int port, const char *header, int length, int kind, int buffering)
{
    return OM_OpenStream(port, header, length, kind, buffering);
}
// The window argument is dropped; the library is always given 0.
int omPlay(int port, void *)
{
    return OM_Play(port, 0);
}
int omInputVideo(int port, const char *data, int length, int frameType, int timestampMs)
{
    // The int timestamp is reinterpreted as unsigned 32 bits, so -1 reaches the library as
    // 4294967295.
    return OM_InputVideoData(port, data, length, frameType, static_cast<uint32_t>(timestampMs));
}
int omInputAudio(int port, const char *data, int length, int timestampMs)
{
    return OM_InputAudioData(port, data, length, static_cast<uint32_t>(timestampMs));
}
int omConvert(int width, int height, const char *yuv, char *rgb, int bits)
{
    return OM_ConvertYuvToRgb(width, height, yuv, rgb, bits);
}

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
    api.startDownload = ZK_StartDownload;
    api.stopDownload = ZK_StopDownload;
    api.startSaveStreamById = ZK_StartSaveStreamById;
    api.stopSaveStreamById = ZK_StopSaveStreamById;

    // Player calls whose shapes already match the table point straight at the library functions,
    // with no adapter.
    api.getPort = OM_GetPort;
    api.freePort = OM_FreePort;
    api.openStream = omOpenStream;
    api.setDecodeCallback = OM_SetDecodeCallback;
    api.setPlayMode = OM_SetPlayMode;
    api.play = omPlay;
    api.stop = OM_Stop;
    api.inputVideoData = omInputVideo;
    api.inputAudioData = omInputAudio;
    api.convertYuvToRgb = omConvert;
    return api;
}
