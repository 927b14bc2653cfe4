// The device-library (ZK_*) and player-library (OM_*) calls of the live
// stream manager, as a table of function pointers. The default table calls
// the real libraries; tests install their own table (or wrap the real one)
// with setLiveSdkApi. A null entry is skipped (a null getPort opens no port).
#pragma once

#include "ombrel.h"
#include "zentrik.h"

using LivePlayerFrameInfo = OM_FrameInfo;
// One decoded frame, valid during the call only. Player threads.
using LiveDecodeCallback = OM_DecodeCallback;

struct LiveSdkApi
{
    // Device library.
    int (*login)(const char *address, int port, const char *user, const char *password) = nullptr;
    int (*logout)(int loginHandle) = nullptr;
    int (*realPlayEx)(int loginHandle, const char *url, const char *user, const char *password,
                      ZK_StreamDataCallback cb, const ZK_StreamParam *param) = nullptr;
    int (*stopRealPlay)(int streamHandle) = nullptr;
    int (*addWatch)(const char *cloudId, int stream, int extra) = nullptr;
    int (*removeWatch)(const char *cloudId) = nullptr;
    int (*startSaveStream)(int streamHandle, const char *folder, int fileSeconds, int maxSizeMb) = nullptr;
    int (*stopSaveStream)(int streamHandle) = nullptr;
    int (*startSaveStreamById)(const char *cloudId, const char *folder, int fileMs) = nullptr;
    int (*stopSaveStreamById)(const char *cloudId) = nullptr;

    // Player library.
    int (*getPort)() = nullptr;
    int (*openStream)(int port, const void *header, int headerSize, int kind, int buffering) = nullptr;
    int (*setDecodeCallback)(int port, LiveDecodeCallback cb, void *user) = nullptr;
    int (*setPlayMode)(int port, int mode) = nullptr;
    int (*play)(int port, int value) = nullptr;
    int (*stop)(int port) = nullptr;
    int (*freePort)(int port) = nullptr;
    int (*inputVideoData)(int port, const void *data, int length, int frameType, uint32_t timestamp) = nullptr;
    int (*inputAudioData)(int port, const void *data, int length, uint32_t timestamp) = nullptr;
    int (*capturePicture)(int port, const char *path, int code) = nullptr;
};

// The table in use. Set before any stream starts; read by every thread.
const LiveSdkApi &liveSdkApi();
void setLiveSdkApi(const LiveSdkApi &api);
// The real libraries.
LiveSdkApi libraryLiveSdkApi();
