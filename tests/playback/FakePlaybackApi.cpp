/*
 * Fills the ZentrikApi and OmbrelApi tables of the shared library fake with lambdas. Device-side
 * calls write a text line into a log and return a fixed code or the current value of an atomic
 * knob. Record-file calls go straight through to the ZK_ record-file functions. The player keeps a
 * table of ports and decodes each video input at once by calling that port's decode callback. The
 * log and the port table share one mutex, so playback threads and the test thread may touch them
 * concurrently. install() ends by clearing the log, and the knobs are read at each call, so a test
 * can change them between calls.
 */
#include "FakePlaybackApi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace fake {

std::atomic<int> startReplayResult{0};
std::atomic<int> saveStreamResult{0};
std::atomic<int> sendCommandResult{0};
// Both log-in lambdas return this value, so an unchanged fake hands out handle 7.
std::atomic<int> loginResult{7};
std::atomic<int> queryResult{0};
std::atomic<int> recordTimeResult{-1000};
// Each refused video input takes one from this count until it reaches zero.
std::atomic<int> fullBufferAnswers{0};
std::atomic<int> decodedFrames{0};
std::atomic<int> videoInputs{0};
std::atomic<int> guiThreadOpens{0};

namespace {

std::mutex g_mutex;
QStringList g_calls; // guarded by g_mutex

// Holds the state of one player port. The decode callback and user pointer come from
// setDecodeCallback, and the size comes from a video header given to openStream. A size of zero
// yields an empty picture.
struct Port
{
    OM_DecodeCallback cb = nullptr;
    void *user = nullptr;
    int width = 0;
    int height = 0;
};
std::map<int, Port> g_ports; // guarded by g_mutex
// Starts at 1 and only grows, so port numbers are never reused within a run; it is changed only
// under g_mutex.
int g_nextPort = 1;

// This takes g_mutex itself, so code already holding the lock appends to g_calls directly, because
// std::mutex is not recursive.
void log(const QString &call)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls << call;
}

QString s(const char *text)
{
    // A null C string is logged as "null", so the log still shows an argument that was missing.
    return text ? QString::fromUtf8(text) : QStringLiteral("null");
}

} // namespace

QStringList calls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Returns a copy taken under the lock, so the caller can inspect it while other threads keep
    // logging.
    return g_calls;
}

void clearCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
}

LibraryFake &library()
{
    // A function-local static is built once, on first use, with thread-safe initialisation. Every
    // later install() rewrites the tables of this same object.
    static LibraryFake fake(LibraryFake::RealLibraries);
    return fake;
}

void install()
{
    // These are references, so the assignments below change the shared fake that the code under
    // test calls.
    ZentrikApi &api = library().zk;
    OmbrelApi &om = library().om;
    api.setReplayDataCallback = [](ZK_StreamDataCallback cb, void *) {
        log(QStringLiteral("setReplayDataCallback(%1)").arg(cb ? "cb" : "null"));
        return 0;
    };
    api.login = [](const char *address, int port, const char *, const char *) {
        log(QStringLiteral("login(%1,%2)").arg(s(address)).arg(port));
        return loginResult.load();
    };
    api.logout = [](int h) {
        log(QStringLiteral("logout(%1)").arg(h));
        return 0;
    };
    api.logoutNvr = [](int h) {
        log(QStringLiteral("logoutNvr(%1)").arg(h));
        return 0;
    };
    api.loginPlatform
            = [](const char *, const char *, const char *id, int port, const char *, const char *) {
                  log(QStringLiteral("loginPlatform(%1,%2)").arg(s(id)).arg(port));
                  return loginResult.load();
              };
    api.logoutPlatform = []() {
        log(QStringLiteral("logoutPlatform()"));
        return 0;
    };
    api.realPlay = [](int h, ZK_StreamDataCallback, const ZK_StreamParam *p) {
        log(QStringLiteral("realPlay(%1,%2)").arg(h).arg(p->streamWord));
        return 40;
    };
    api.realPlayNvr = [](int h,
                         const char *url,
                         const char *,
                         const char *,
                         ZK_StreamDataCallback,
                         const ZK_StreamParam *p) {
        // The stream word is logged in hexadecimal.
        log(QStringLiteral("realPlayNvr(%1,%2,%3)").arg(h).arg(s(url)).arg(p->streamWord, 0, 16));
        return 41;
    };
    api.stopRealPlay = [](int h) {
        log(QStringLiteral("stopRealPlay(%1)").arg(h));
        return 0;
    };
    api.stopRealPlayNvr = [](int h) {
        log(QStringLiteral("stopRealPlayNvr(%1)").arg(h));
        return 0;
    };
    api.addWatch = [](const char *id, int stream, int extra) {
        log(QStringLiteral("addWatch(%1,%2,%3)").arg(s(id)).arg(stream).arg(extra));
        return 0;
    };
    api.removeWatch = [](const char *id) {
        log(QStringLiteral("removeWatch(%1)").arg(s(id)));
        return 0;
    };
    api.sendCommand = [](int h, int command, const char *text) {
        log(QStringLiteral("sendCommand(%1,%2,%3)").arg(h).arg(command).arg(s(text)));
        return sendCommandResult.load();
    };
    api.startReplay = [](int h, int channel, const char *time) {
        log(QStringLiteral("startReplay(%1,%2,%3)").arg(h).arg(channel).arg(s(time)));
        return startReplayResult.load();
    };
    api.startDownload
            = [](int h, int channel, const char *start, const char *end, const char *target) {
                  // The three-argument arg() fills %3 to %5 in one pass, so a "%" inside a time or
                  // path is not substituted again.
                  log(QStringLiteral("startDownload(%1,%2,%3,%4,%5)")
                              .arg(h)
                              .arg(channel)
                              .arg(s(start), s(end), s(target)));
                  return 0;
              };
    api.stopDownload = [](int h, int channel) {
        log(QStringLiteral("stopDownload(%1,%2)").arg(h).arg(channel));
        return 0;
    };
    api.startSaveStreamById = [](const char *id, const char *folder, int fileMs) {
        log(QStringLiteral("startSaveStreamById(%1,%2,%3)").arg(s(id), s(folder)).arg(fileMs));
        return saveStreamResult.load();
    };
    api.stopSaveStreamById = [](const char *id) {
        log(QStringLiteral("stopSaveStreamById(%1)").arg(s(id)));
        return 0;
    };
    api.startReplayById = [](const char *id, const char *time) {
        log(QStringLiteral("startReplayById(%1,%2)").arg(s(id), s(time)));
        return startReplayResult.load();
    };
    api.controlReplay = [](int h, int channel, int code, int param, const char *text) {
        log(QStringLiteral("controlReplay(%1,%2,%3,%4,%5)")
                    .arg(h)
                    .arg(channel)
                    .arg(code)
                    .arg(param)
                    .arg(s(text)));
        return 0;
    };
    api.controlReplayById = [](const char *id, int code, int reserved, int param) {
        log(QStringLiteral("controlReplayById(%1,%2,%3,%4)")
                    .arg(s(id))
                    .arg(code)
                    .arg(reserved)
                    .arg(param));
        return 0;
    };
    api.queryRecordDay = [](int h, int channel, const char *date) {
        log(QStringLiteral("queryRecordDay(%1,%2,%3)").arg(h).arg(channel).arg(s(date)));
        return queryResult.load();
    };
    api.queryRecordMonth = [](int h, int channel, const char *month) {
        log(QStringLiteral("queryRecordMonth(%1,%2,%3)").arg(h).arg(channel).arg(s(month)));
        return queryResult.load();
    };
    api.queryRecordDayById = [](const char *id, const char *date) {
        log(QStringLiteral("queryRecordDayById(%1,%2)").arg(s(id), s(date)));
        return 0;
    };
    api.queryRecordMonthById = [](const char *id, const char *month) {
        log(QStringLiteral("queryRecordMonthById(%1,%2)").arg(s(id), s(month)));
        return 0;
    };
    // Record files are read by the device library's own reader; the fake only
    // notes the calls.
    api.openRecordFile = [](const char *path, char *video536, char *audio276) {
        // Without an application object nothing is counted; otherwise each open made on the
        // application's thread adds one.
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            ++guiThreadOpens;
        const int handle = ZK_OpenRecordFile(path, video536, audio276);
        // Only successful opens, with positive handles, are logged.
        if (handle > 0)
            log(QStringLiteral("openRecordFile(%1)").arg(handle));
        return handle;
    };
    // Frame reads and position queries go straight through and are not logged.
    api.readRecordFrame = &ZK_ReadRecordFrame;
    api.seekRecordFile = [](int handle, int seconds) {
        log(QStringLiteral("seekRecordFile(%1,%2)").arg(handle).arg(seconds));
        return ZK_SeekRecordFile(handle, seconds);
    };
    api.getRecordFilePosition = &ZK_GetRecordFilePosition;
    api.closeRecordFile = [](int handle) {
        log(QStringLiteral("closeRecordFile(%1)").arg(handle));
        return ZK_CloseRecordFile(handle);
    };
    api.getRecordTimeFromFile = [](const char *path) {
        const int fixed = recordTimeResult.load();
        // Any value above -1000 is returned unchanged, without touching the file.
        if (fixed > -1000)
            return fixed;
        return ZK_GetRecordTimeFromFile(path);
    };

    om.getPort = []() {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The first call gives port 1 and the next gives 2, and each port stays in the table until
        // freePort removes it.
        const int port = g_nextPort++;
        g_ports[port] = Port{};
        g_calls << QStringLiteral("getPort()=%1").arg(port);
        return port;
    };
    om.freePort = [](int port) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_calls << QStringLiteral("freePort(%1)").arg(port);
        // Freeing an unknown or already freed port returns -1; for example, freeing port 1 twice
        // gives 0 and then -1.
        return g_ports.erase(port) ? 0 : -1;
    };
    om.openStream = [](int port, const void *header, int length, int kind, int frames) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_calls << QStringLiteral("openStream(%1,%2,%3,%4)")
                           .arg(port)
                           .arg(length)
                           .arg(kind)
                           .arg(frames);
        // The size is taken only when the header is exactly one OM_VideoHeader; any other header
        // leaves the port's size unchanged.
        if (kind == OM_STREAM_VIDEO && length == int(sizeof(OM_VideoHeader))) {
            const auto *video = reinterpret_cast<const OM_VideoHeader *>(header);
            g_ports[port].width = video->width;
            g_ports[port].height = video->height;
        }
        return 0;
    };
    om.setDecodeCallback = [](int port, OM_DecodeCallback cb, void *user) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_ports[port].cb = cb;
        g_ports[port].user = user;
        return 0;
    };
    om.setPlayMode = [](int port, int mode) {
        log(QStringLiteral("setPlayMode(%1,%2)").arg(port).arg(mode));
        return 0;
    };
    om.play = [](int port, int) {
        log(QStringLiteral("play(%1)").arg(port));
        return 0;
    };
    om.stop = [](int port) {
        log(QStringLiteral("stop(%1)").arg(port));
        return 0;
    };
    om.inputVideoData = [](int port, const void *, int, int, uint32_t timestamp) {
        // The counter grows for every call, refused or not.
        ++videoInputs;
        int left = fullBufferAnswers.load();
        // The compare-exchange takes exactly one refusal even when threads race; on failure it
        // reloads left and tries again. With the count at 2, the first two calls answer
        // OM_ERR_BUFFER_FULL and the third decodes.
        while (left > 0) {
            if (fullBufferAnswers.compare_exchange_weak(left, left - 1))
                return int(OM_ERR_BUFFER_FULL);
        }
        // The port is copied under the lock and the callback runs after the lock is released, so
        // the callback can call back into the fake without deadlocking.
        Port p;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            auto it = g_ports.find(port);
            if (it == g_ports.end())
                return -1;
            p = it->second;
        }
        if (p.cb) {
            // The picture has the size of a YUV 4:2:0 frame, width * height * 3 / 2; for example
            // 320x180 gives 86400 bytes.
            const QByteArray picture(p.width * p.height * 3 / 2, '\x10');
            OM_FrameInfo info{};
            info.width = p.width;
            info.height = p.height;
            info.timestamp = timestamp;
            info.type = 1;
            ++decodedFrames;
            p.cb(port, picture.constData(), picture.size(), &info, p.user);
        }
        return 0;
    };
    // Audio input and colour conversion are accepted and ignored.
    om.inputAudioData = [](int, const void *, int, uint32_t) { return 0; };
    om.convertYuvToRgb = [](int, int, const void *, void *, int) { return 0; };
    // Clearing the log means calls made before this install do not show up in calls().
    clearCalls();
}

} // namespace fake
