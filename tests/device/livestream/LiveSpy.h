// Wraps the real library table of the live stream manager and records what
// it is asked to do: stream words, ports taken and freed, streams opened per
// port, decoded frames per port (with their width), watches.
#pragma once

#include "device/LiveSdk.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QString>

#include <mutex>

namespace livespy {

struct State
{
    std::mutex mutex;
    LiveSdkApi real;
    QList<int> streamWords;
    QList<int> stoppedHandles;
    QList<QPair<QString, int>> watches;
    QList<QString> unwatches;
    QList<int> portsTaken;
    QList<int> portsFreed;
    QMap<int, int> videoOpened;  // port -> OM_OpenStream calls of kind 0
    QMap<int, int> audioOpened;  // port -> OM_OpenStream calls of kind 1 the player took
    QMap<int, int> videoInput;   // port -> frames handed to the player
    QMap<int, int> audioInput;   // port -> audio frames handed to the player
    QMap<int, int> decoded;      // port -> decoded pictures
    QMap<int, QList<int>> widths; // port -> the picture widths seen, in order of first sight
    QMap<int, LiveDecodeCallback> callbacks;
    int captures = 0;
};

inline State &state()
{
    static State s;
    return s;
}

inline int decodeSpy(int port, const char *data, int length, const LivePlayerFrameInfo *info, void *user)
{
    LiveDecodeCallback forward = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (info && info->type != OM_FRAME_AUDIO) {
            ++state().decoded[port];
            QList<int> &seen = state().widths[port];
            if (!seen.contains(info->width))
                seen << info->width;
        }
        forward = state().callbacks.value(port);
    }
    return forward ? forward(port, data, length, info, user) : 0;
}

inline void install()
{
    State &s = state();
    s.real = libraryLiveSdkApi();
    LiveSdkApi api = s.real;
    api.realPlayEx = [](int login, const char *url, const char *user, const char *password,
                        ZK_StreamDataCallback cb, const ZK_StreamParam *param) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().streamWords << param->streamWord;
        }
        return state().real.realPlayEx(login, url, user, password, cb, param);
    };
    api.stopRealPlay = [](int handle) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().stoppedHandles << handle;
        }
        return state().real.stopRealPlay(handle);
    };
    api.addWatch = [](const char *id, int stream, int extra) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().watches << qMakePair(QString::fromLatin1(id), stream);
        }
        return state().real.addWatch(id, stream, extra);
    };
    api.removeWatch = [](const char *id) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().unwatches << QString::fromLatin1(id);
        }
        return state().real.removeWatch(id);
    };
    api.getPort = [] {
        const int port = state().real.getPort();
        std::lock_guard<std::mutex> lock(state().mutex);
        state().portsTaken << port;
        return port;
    };
    api.freePort = [](int port) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().portsFreed << port;
        }
        return state().real.freePort(port);
    };
    api.openStream = [](int port, const void *header, int size, int kind, int buffering) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            if (kind == OM_STREAM_VIDEO)
                ++state().videoOpened[port];
        }
        const int result = state().real.openStream(port, header, size, kind, buffering);
        if (kind == OM_STREAM_AUDIO && result == OM_OK) {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().audioOpened[port];
        }
        return result;
    };
    api.setDecodeCallback = [](int port, LiveDecodeCallback cb, void *user) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().callbacks[port] = cb;
        }
        return state().real.setDecodeCallback(port, cb ? &decodeSpy : nullptr, user);
    };
    api.inputVideoData = [](int port, const void *data, int length, int frameType, uint32_t timestamp) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().videoInput[port];
        }
        return state().real.inputVideoData(port, data, length, frameType, timestamp);
    };
    api.inputAudioData = [](int port, const void *data, int length, uint32_t timestamp) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().audioInput[port];
        }
        return state().real.inputAudioData(port, data, length, timestamp);
    };
    api.capturePicture = [](int port, const char *path, int code) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().captures;
        }
        return state().real.capturePicture(port, path, code);
    };
    setLiveSdkApi(api);
}

template <class T> T read(T State::*field)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().*field;
}

inline QList<int> widths(int port)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().widths.value(port);
}

inline int count(QMap<int, int> State::*field, int port)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return (state().*field).value(port);
}

} // namespace livespy
