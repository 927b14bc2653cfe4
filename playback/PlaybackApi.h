// The calls of the device library (ZK_*) and the player library (OM_*) that
// the playback side makes, as a table of function pointers. The default table
// calls the two libraries; tests install a fake table with setPlaybackApi
// before any playback object is used.
#pragma once

#include "playback/OmbrelTypes.h"

// Every entry defaults to null, so a table built from a default PlaybackApi leaves each entry it
// does not set null. libraryPlaybackApi fills every one.
struct PlaybackApi
{
    // device library
    int (*setReplayDataCallback)(ZK_StreamDataCallback cb, void *user) = nullptr;
    // The default table assigns the ZK_ functions directly, so their handles and return codes
    // reach callers unchanged.
    int (*login)(const char *address, int port, const char *user, const char *password) = nullptr;
    int (*logout)(int loginHandle) = nullptr;
    int (*logoutNvr)(int loginHandle) = nullptr;
    int (*loginPlatform)(const char *user, const char *password, const char *host, int port,
                         const char *version, const char *extra) = nullptr;
    int (*logoutPlatform)() = nullptr;
    int (*realPlay)(int loginHandle, ZK_StreamDataCallback cb, const ZK_StreamParam *param) = nullptr;
    int (*realPlayNvr)(int loginHandle, const char *url, const char *user, const char *password,
                       ZK_StreamDataCallback cb, const ZK_StreamParam *param) = nullptr;
    int (*stopRealPlay)(int streamHandle) = nullptr;
    int (*stopRealPlayNvr)(int streamHandle) = nullptr;
    int (*addWatch)(const char *cloudId, int stream, int extra) = nullptr;
    int (*removeWatch)(const char *cloudId) = nullptr;
    int (*sendCommand)(int loginHandle, int command, const char *text) = nullptr;
    int (*startReplay)(int loginHandle, int channel, const char *time) = nullptr;
    int (*startReplayById)(const char *cloudId, const char *time) = nullptr;
    int (*controlReplay)(int loginHandle, int channel, int code, int param, const char *text) = nullptr;
    // The ById forms name a device by its cloud id, where the other forms take a log-in handle and
    // a channel.
    int (*controlReplayById)(const char *cloudId, int code, int reserved, int param) = nullptr;
    int (*queryRecordDay)(int loginHandle, int channel, const char *date) = nullptr;
    int (*queryRecordMonth)(int loginHandle, int channel, const char *month) = nullptr;
    int (*queryRecordDayById)(const char *cloudId, const char *date) = nullptr;
    int (*queryRecordMonthById)(const char *cloudId, const char *month) = nullptr;
    int (*openRecordFile)(const char *path, char *videoHeader536, char *audioHeader276) = nullptr;
    // A frame comes back through the out-parameters: whether it is video, its data and length, its
    // timestamp and duration in ms, and its frame type.
    int (*readRecordFrame)(int fileHandle, int *isVideo, char **data, int *length, int64_t *timestampMs,
                           int64_t *durationMs, int *frameType) = nullptr;
    int (*seekRecordFile)(int fileHandle, int seconds) = nullptr;
    int (*getRecordFilePosition)(int fileHandle) = nullptr;
    int (*closeRecordFile)(int fileHandle) = nullptr;
    int (*getRecordTimeFromFile)(const char *path) = nullptr;
    int (*startDownload)(int loginHandle, int channel, const char *start, const char *end,
                         const char *target) = nullptr;
    int (*stopDownload)(int loginHandle, int channel) = nullptr;
    int (*startSaveStreamById)(const char *cloudId, const char *folder, int fileMs) = nullptr;
    int (*stopSaveStreamById)(const char *cloudId) = nullptr;

    // player library
    int (*getPort)() = nullptr;
    int (*freePort)(int port) = nullptr;
    // The default table's adapter forwards all five arguments unchanged to OM_OpenStream.
    int (*openStream)(int port, const char *header, int length, int streamKind, int bufferFrames) = nullptr;
    int (*setDecodeCallback)(int port, OM_DecodeCallback cb, void *user) = nullptr;
    int (*setPlayMode)(int port, int mode) = nullptr;
    // The default table drops window and passes 0 to OM_Play.
    int (*play)(int port, void *window) = nullptr;
    int (*stop)(int port) = nullptr;
    // In the default table the timestamp reaches the library reinterpreted as unsigned 32 bits, as
    // do audio timestamps.
    int (*inputVideoData)(int port, const char *data, int length, int frameType, int timestamp) = nullptr;
    int (*inputAudioData)(int port, const char *data, int length, int timestamp) = nullptr;
    // In the default table this forwards unchanged to OM_ConvertYuvToRgb.
    int (*convertYuvToRgb)(int width, int height, const char *yuv, char *rgb, int bits) = nullptr;
};

// The table in use. Set before any thread calls through it.
const PlaybackApi &playbackApi();
// Copies the whole table over the one in use rather than replacing its storage, so references
// returned earlier by playbackApi stay valid and read the new entries.
void setPlaybackApi(const PlaybackApi &api);
// The table of the real libraries.
PlaybackApi libraryPlaybackApi();
