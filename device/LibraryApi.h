// The one door to the device library (ZK_*) and the player library (OM_*).
//
// Every call the client makes to either library goes through zentrikApi() or
// ombrelApi(): tables of function pointers with one entry per library
// function, of the library function's own type. The entries are named after
// the functions without their prefix (ZK_RealPlayEx -> realPlayEx,
// ZK_Loc_StartSpeak -> locStartSpeak, OM_InitAACEncode -> initAACEncode).
// The tables in use call the real libraries until a test or a benchmark
// installs its own (tests/support/LibraryFake.h). Installing swaps the table
// whole: a thread reads either the old table or the new one, never a mix,
// and a table once installed stays valid until the process ends.
//
// The thread and callback contract of each call is the library's own
// (zentrik.h, ombrel.h).
#pragma once

#include "ombrel.h"
#include "zentrik.h"

// X(entry, library function) for every device-library call of the client.
#define KORVANE_ZENTRIK_CALLS(X)                                                                   \
    /* set-up */                                                                                   \
    X(init, ZK_Init)                                                                               \
    X(cleanup, ZK_Cleanup)                                                                         \
    X(setLocalOption, ZK_SetLocalOption)                                                           \
    X(setPlatformOption, ZK_SetPlatformOption)                                                     \
    X(setOption, ZK_SetOption)                                                                     \
    X(setStatusCallback, ZK_SetStatusCallback)                                                     \
    X(setMessageCallback, ZK_SetMessageCallback)                                                   \
    X(setPlatformMessageCallback, ZK_SetPlatformMessageCallback)                                   \
    X(setPlatformDataCallback, ZK_SetPlatformDataCallback)                                         \
    X(setReplayDataCallback, ZK_SetReplayDataCallback)                                             \
    X(setNoopCallback, ZK_SetNoopCallback)                                                         \
    /* log-in */                                                                                   \
    X(login, ZK_Login)                                                                             \
    X(logout, ZK_Logout)                                                                           \
    X(logoutNvr, ZK_LogoutNvr)                                                                     \
    X(loginPlatform, ZK_LoginPlatform)                                                             \
    X(logoutPlatform, ZK_LogoutPlatform)                                                           \
    /* LAN search and found devices */                                                             \
    X(startSearch, ZK_StartSearch)                                                                 \
    X(stopSearch, ZK_StopSearch)                                                                   \
    X(getSearchCount, ZK_GetSearchCount)                                                           \
    X(getSearchResult, ZK_GetSearchResult)                                                         \
    X(setSearchedDeviceNet, ZK_SetSearchedDeviceNet)                                               \
    X(restoreSearchedDevice, ZK_RestoreSearchedDevice)                                             \
    /* live streams and watches */                                                                 \
    X(realPlay, ZK_RealPlay)                                                                       \
    X(realPlayEx, ZK_RealPlayEx)                                                                   \
    X(realPlayNvr, ZK_RealPlayNvr)                                                                 \
    X(stopRealPlay, ZK_StopRealPlay)                                                               \
    X(stopRealPlayNvr, ZK_StopRealPlayNvr)                                                         \
    X(addWatch, ZK_AddWatch)                                                                       \
    X(removeWatch, ZK_RemoveWatch)                                                                 \
    /* recording on the device library's side */                                                   \
    X(startSaveStream, ZK_StartSaveStream)                                                         \
    X(stopSaveStream, ZK_StopSaveStream)                                                           \
    X(startSaveStreamById, ZK_StartSaveStreamById)                                                 \
    X(stopSaveStreamById, ZK_StopSaveStreamById)                                                   \
    X(notifyRecordStart, ZK_NotifyRecordStart)                                                     \
    /* talk */                                                                                     \
    X(locStartSpeak, ZK_Loc_StartSpeak)                                                            \
    X(locStopSpeak, ZK_Loc_StopSpeak)                                                              \
    X(startSpeakById, ZK_StartSpeakById)                                                           \
    X(stopSpeakById, ZK_StopSpeakById)                                                             \
    X(sendTalkData, ZK_SendTalkData)                                                               \
    X(sendTalkDataById, ZK_SendTalkDataById)                                                       \
    /* configuration and commands */                                                               \
    X(getConfig, ZK_GetConfig)                                                                     \
    X(setConfig, ZK_SetConfig)                                                                     \
    X(systemControl, ZK_SystemControl)                                                             \
    X(sendCommand, ZK_SendCommand)                                                                 \
    X(sendCommandById, ZK_SendCommandById)                                                         \
    X(sendControlXml, ZK_SendControlXml)                                                           \
    X(reboot, ZK_Reboot)                                                                           \
    X(restoreDefaults, ZK_RestoreDefaults)                                                         \
    /* recorded video on devices */                                                                \
    X(startReplay, ZK_StartReplay)                                                                 \
    X(startReplayById, ZK_StartReplayById)                                                         \
    X(controlReplay, ZK_ControlReplay)                                                             \
    X(controlReplayById, ZK_ControlReplayById)                                                     \
    X(queryRecordDay, ZK_QueryRecordDay)                                                           \
    X(queryRecordMonth, ZK_QueryRecordMonth)                                                       \
    X(queryRecordDayById, ZK_QueryRecordDayById)                                                   \
    X(queryRecordMonthById, ZK_QueryRecordMonthById)                                               \
    X(startDownload, ZK_StartDownload)                                                             \
    X(stopDownload, ZK_StopDownload)                                                               \
    /* record files on disk */                                                                     \
    X(openRecordFile, ZK_OpenRecordFile)                                                           \
    X(readRecordFrame, ZK_ReadRecordFrame)                                                         \
    X(seekRecordFile, ZK_SeekRecordFile)                                                           \
    X(getRecordFilePosition, ZK_GetRecordFilePosition)                                             \
    X(closeRecordFile, ZK_CloseRecordFile)                                                         \
    X(getRecordTimeFromFile, ZK_GetRecordTimeFromFile)                                             \
    /* the record writer of the record engine */                                                   \
    X(startRecordWriter, ZK_StartRecordWriter)                                                     \
    X(locInputRecordStream, ZK_Loc_InputRecordStream)                                              \
    X(stopRecordWriter, ZK_StopRecordWriter)                                                       \
    /* firmware and configuration files */                                                         \
    X(upgradeFirmware, ZK_UpgradeFirmware)                                                         \
    X(getUpgradeProgress, ZK_GetUpgradeProgress)                                                   \
    X(uploadConfigFile, ZK_UploadConfigFile)                                                       \
    X(downloadConfigFile, ZK_DownloadConfigFile)

// X(entry, library function) for every player-library call of the client.
#define KORVANE_OMBREL_CALLS(X)                                                                    \
    X(init, OM_Init)                                                                               \
    X(cleanup, OM_Cleanup)                                                                         \
    X(setLogCallback, OM_SetLogCallback)                                                           \
    X(getPort, OM_GetPort)                                                                         \
    X(freePort, OM_FreePort)                                                                       \
    X(openStream, OM_OpenStream)                                                                   \
    X(setDecodeCallback, OM_SetDecodeCallback)                                                     \
    X(setPlayMode, OM_SetPlayMode)                                                                 \
    X(play, OM_Play)                                                                               \
    X(stop, OM_Stop)                                                                               \
    X(inputVideoData, OM_InputVideoData)                                                           \
    X(inputAudioData, OM_InputAudioData)                                                           \
    X(capturePicture, OM_CapturePicture)                                                           \
    X(convertYuvToRgb, OM_ConvertYuvToRgb)                                                         \
    X(initAACEncode, OM_InitAACEncode)                                                             \
    X(encodeAAC, OM_EncodeAAC)                                                                     \
    X(releaseAACEncode, OM_ReleaseAACEncode)                                                       \
    X(encodeAudio, OM_EncodeAudio)

#define KORVANE_LIBRARY_ENTRY(entry, function) decltype(&function) entry = nullptr;

// The device library's calls.
struct ZentrikApi
{
    KORVANE_ZENTRIK_CALLS(KORVANE_LIBRARY_ENTRY)
};

// The player library's calls.
struct OmbrelApi
{
    KORVANE_OMBREL_CALLS(KORVANE_LIBRARY_ENTRY)
};

#undef KORVANE_LIBRARY_ENTRY

// The tables in use: the real libraries' until another table is installed.
const ZentrikApi &zentrikApi();
const OmbrelApi &ombrelApi();

// The one way to replace a table. A table is taken as it stands: where a
// caller finds an entry null it skips the call.
void installZentrikApi(const ZentrikApi &api);
void installOmbrelApi(const OmbrelApi &api);

// The tables of the real libraries.
ZentrikApi libraryZentrikApi();
OmbrelApi libraryOmbrelApi();
