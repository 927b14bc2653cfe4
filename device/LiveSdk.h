// The device-library (ZK_*) and player-library (OM_*) calls of the live
// stream manager, as a table of function pointers. The default table calls
// the real libraries; the player library is loaded at run time (libombrel.so
// from the program folder or the library path), so a build without it still
// runs: the player entries are null then and no port is ever opened. Tests
// install their own table with setLiveSdkApi.
#pragma once

#include "zentrik.h"

#include <cstddef>

// Per-frame information of the player's decode callback. Only width, height
// and type are read here.
struct LivePlayerFrameInfo
{
    int width = 0;       // +0
    int height = 0;      // +4
    long long timestamp = 0; // +8
    int reserved = 0;    // +16
    int type = 0;        // +20 0 audio PCM, otherwise a video frame (16-byte prefix, Y, Cr, Cb)
};
static_assert(offsetof(LivePlayerFrameInfo, type) == 20, "LivePlayerFrameInfo.type");

// One decoded frame, valid during the call only. Player threads.
using LiveDecodeCallback = int (*)(int port, const char *data, int length, const LivePlayerFrameInfo *info,
                                   void *user);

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
    int (*inputVideoData)(int port, const char *data, int length, int frameType, unsigned int timestamp) = nullptr;
    int (*inputAudioData)(int port, const char *data, int length, unsigned int timestamp) = nullptr;
    int (*capturePicture)(int port, const char *path, int code) = nullptr;
};

// The table in use. Set before any stream starts; read by every thread.
const LiveSdkApi &liveSdkApi();
void setLiveSdkApi(const LiveSdkApi &api);
// The real libraries: the device library's functions, the player library's
// when libombrel.so could be loaded (otherwise null).
LiveSdkApi libraryLiveSdkApi();
// Fills only the player entries of api from libombrel.so; false when the
// library or one of its functions is missing.
bool loadPlayerLibrary(LiveSdkApi *api);
