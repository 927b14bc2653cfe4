// The one library fake over the real libraries, with behaviours that note
// what the live stream manager asks for: stream words, ports taken and
// freed, streams opened per port, decoded frames per port (with their
// width), watches.
#pragma once

#include "tests/support/LibraryFake.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QString>

#include <mutex>

namespace livespy {

// Records what the live stream manager asks of the device and player libraries by wrapping entries
// of one process-wide LibraryFake. install() saves the real entry tables into State and then
// replaces entries of the fake's zk and om tables with capture-less lambdas. Each lambda notes its
// call under State::mutex and forwards to the saved entry. setDecodeCallback registers decodeSpy
// in place of the caller's callback; decodeSpy counts pictures and widths and then forwards to the
// callback stored for that port. read(), widths() and count() take the same mutex, so a test's
// reading never overlaps a write from a wrapped call.
struct State
{
    std::mutex mutex;
    ZentrikApi zk; // the real libraries
    OmbrelApi om;
    QList<int> streamWords;
    QList<int> stoppedHandles;
    QList<QPair<QString, int>> watches;
    QList<QString> unwatches;
    QList<int> portsTaken;
    QList<int> portsFreed;
    QMap<int, int> videoOpened;   // port -> OM_OpenStream calls of kind 0
    QMap<int, int> audioOpened;   // port -> OM_OpenStream calls of kind 1 the player took
    QMap<int, int> videoInput;    // port -> frames handed to the player
    QMap<int, int> audioInput;    // port -> audio frames handed to the player
    QMap<int, int> decoded;       // port -> decoded pictures
    QMap<int, QList<int>> widths; // port -> the picture widths seen, in order of first sight
    // The application's decode callback for each port, as given to setDecodeCallback. decodeSpy
    // forwards each picture to it.
    QMap<int, OM_DecodeCallback> callbacks;
    // Counts capturePicture calls whatever their result.
    int captures = 0;
};

inline State &state()
{
    // A function-local static, built on first use and shared by every lambda and reader.
    static State s;
    return s;
}

inline int decodeSpy(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
{
    OM_DecodeCallback forward = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Audio frames and calls without frame info are not counted. Each width is listed once per
        // port, in the order it first appears.
        if (info && info->type != OM_FRAME_AUDIO) {
            ++state().decoded[port];
            QList<int> &seen = state().widths[port];
            if (!seen.contains(info->width))
                seen << info->width;
        }
        // The callback is looked up under the lock but called after it is released. The forwarded
        // call may reach other wrapped entries, which lock this same non-recursive mutex.
        forward = state().callbacks.value(port);
    }
    // A port with no stored callback gets 0.
    return forward ? forward(port, data, length, info, user) : 0;
}

// Made once, at the first install; lives to the end of the process.
inline LibraryFake &fake()
{
    static LibraryFake library(LibraryFake::RealLibraries);
    return library;
}

inline void install()
{
    State &s = state();
    // Saves the real tables each time install() runs. The lambdas reach them only through state().
    s.zk = libraryZentrikApi();
    s.om = libraryOmbrelApi();
    ZentrikApi &zk = fake().zk;
    OmbrelApi &om = fake().om;
    zk.realPlayEx = [](int login,
                       const char *url,
                       const char *user,
                       const char *password,
                       ZK_StreamDataCallback cb,
                       const ZK_StreamParam *param) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            // Records the stream word from the parameters; the streamWords cases compare the last
            // one recorded.
            state().streamWords << param->streamWord;
        }
        return state().zk.realPlayEx(login, url, user, password, cb, param);
    };
    zk.stopRealPlay = [](int handle) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().stoppedHandles << handle;
        }
        return state().zk.stopRealPlay(handle);
    };
    zk.addWatch = [](const char *id, int stream, int extra) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().watches << qMakePair(QString::fromLatin1(id), stream);
        }
        return state().zk.addWatch(id, stream, extra);
    };
    zk.removeWatch = [](const char *id) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().unwatches << QString::fromLatin1(id);
        }
        return state().zk.removeWatch(id);
    };
    om.getPort = [] {
        // The real call runs first, so portsTaken holds the port numbers the player actually
        // handed out.
        const int port = state().om.getPort();
        std::lock_guard<std::mutex> lock(state().mutex);
        state().portsTaken << port;
        return port;
    };
    om.freePort = [](int port) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().portsFreed << port;
        }
        return state().om.freePort(port);
    };
    om.openStream = [](int port, const void *header, int size, int kind, int buffering) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            // Video opens are counted before the call whatever it returns. Audio opens are counted
            // only after a call that returned OM_OK.
            if (kind == OM_STREAM_VIDEO)
                ++state().videoOpened[port];
        }
        const int result = state().om.openStream(port, header, size, kind, buffering);
        if (kind == OM_STREAM_AUDIO && result == OM_OK) {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().audioOpened[port];
        }
        return result;
    };
    om.setDecodeCallback = [](int port, OM_DecodeCallback cb, void *user) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().callbacks[port] = cb;
        }
        // decodeSpy is registered only when the caller gives a callback, so passing null still
        // clears the port's callback.
        return state().om.setDecodeCallback(port, cb ? &decodeSpy : nullptr, user);
    };
    om.inputVideoData
            = [](int port, const void *data, int length, int frameType, uint32_t timestamp) {
                  {
                      std::lock_guard<std::mutex> lock(state().mutex);
                      ++state().videoInput[port];
                  }
                  return state().om.inputVideoData(port, data, length, frameType, timestamp);
              };
    om.inputAudioData = [](int port, const void *data, int length, uint32_t timestamp) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().audioInput[port];
        }
        return state().om.inputAudioData(port, data, length, timestamp);
    };
    om.capturePicture = [](int port, const char *path, int code) {
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            ++state().captures;
        }
        return state().om.capturePicture(port, path, code);
    };
}

// Copies a whole State field under the lock. A typical use is read(&State::streamWords).
template<class T> T read(T State::*field)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().*field;
}

inline QList<int> widths(int port)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // value() gives an empty list for a port never seen, without adding an entry.
    return state().widths.value(port);
}

inline int count(QMap<int, int> State::*field, int port)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // Gives 0 for a port that has no entry in the chosen map.
    return (state().*field).value(port);
}

} // namespace livespy
