// The record engine on the client's real path against a private simulator:
// the simulator client of tests/support with the engine made by the client
// core, a store of its own, and checks of the files as a player reads them.
// Shared by the engine's simulator tests, the crash helper and the bench.
#pragma once

#include "tests/recording/RecordFixtures.h"
#include "tests/support/SimClient.h"

#include "device/ClientCore.h"
#include "device/LiveDevice.h"
#include "recording/RecordIndex.h"
#include "recording/RecordManager.h"
#include "store/CmsDb.h"
#include "zentrik.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace recordsim {

// Small pictures, a key frame every second (short fragments), sound on request.
inline std::string cameraJson(const std::string &serial,
                              bool audio = true,
                              int fps = 10,
                              const char *main = "320x180",
                              const char *sub = "160x96")
{
    return R"({"kind": "ipc", "type": "IPC-A1", "serial": ")" + serial
           + R"(", "user": "admin", "password": "admin123", "audio": )" + (audio ? "true" : "false")
           + R"(, "audioCodec": "AAC", "main": ")" + main + R"(", "sub": ")" + sub + R"(", "fps": )"
           + std::to_string(fps) + R"(, "keyInterval": )" + std::to_string(fps) + "}";
}

inline std::string recorderJson(const std::string &serial,
                                int channels,
                                int fps = 10,
                                const char *main = "320x180",
                                const char *sub = "160x96")
{
    return R"({"kind": "nvr", "type": "NVR-16", "serial": ")" + serial
           + R"(", "user": "admin", "password": "admin123", "audio": false, "channels": )"
           + std::to_string(channels) + R"(, "main": ")" + main + R"(", "sub": ")" + sub
           + R"(", "fps": )" + std::to_string(fps) + R"(, "keyInterval": )" + std::to_string(fps)
           + "}";
}

// Registers the engine factory before the client core is made.
struct EngineFactoryScope
{
    EngineFactoryScope() { setRecordEngineFactory(&RecordManager::create); }
    ~EngineFactoryScope() { setRecordEngineFactory(nullptr); }
};

// The last status the library reported for a log-in handle, -1 when none.
inline int lastStatus(const StatusCollector &collector, int handle, int from = 0)
{
    for (int i = collector.statuses.size() - 1; i >= from; --i) {
        if (collector.statuses[i].handle == handle)
            return collector.statuses[i].code;
    }
    return -1;
}

// The on-line state as the main window keeps it: 4 on line; 2, 3, 5 off.
inline void followStatus(const StatusCollector &collector,
                         LiveDevice *device,
                         const QList<LiveDevice *> &children = {})
{
    const int code = lastStatus(collector, device->loginHandle);
    DeviceState state;
    if (code == ZK_STATUS_LOGGED_IN)
        state = DeviceState::Online;
    else if (code == 2 || code == 3 || code == 5)
        state = DeviceState::Offline;
    else
        return;
    device->state = state;
    for (LiveDevice *child : children)
        child->state = state;
}

// Every .mp4 under a folder.
inline QStringList recordFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.mp4")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Opens the file as a player does and reads every packet: true when it has
// video and reads to its end (with cutEnd, also when reading stops at a cut
// after some video); *lastMs the end of its last video packet.
inline bool playsWithLibavformat(const QString &path,
                                 qint64 *lastMs = nullptr,
                                 QString *why = nullptr,
                                 bool cutEnd = false)
{
    AVFormatContext *ctx = nullptr;
    const QByteArray file = path.toUtf8();
    if (avformat_open_input(&ctx, file.constData(), nullptr, nullptr) != 0) {
        if (why)
            *why = QStringLiteral("does not open");
        return false;
    }
    bool ok = avformat_find_stream_info(ctx, nullptr) >= 0;
    const int video = ok ? av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    ok = ok && video >= 0;
    qint64 last = 0;
    int packets = 0;
    AVPacket *packet = av_packet_alloc();
    int r = 0;
    while (ok && (r = av_read_frame(ctx, packet)) >= 0) {
        if (packet->stream_index == video) {
            const AVRational base = ctx->streams[video]->time_base;
            const qint64 end
                    = av_rescale_q(packet->pts + packet->duration, base, AVRational{1, 1000});
            last = qMax(last, end);
            ++packets;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&ctx);
    if (ok && r != AVERROR_EOF && why)
        *why = QStringLiteral("read error %1").arg(r);
    ok = ok && (r == AVERROR_EOF || cutEnd) && packets > 0;
    if (!ok && why && why->isEmpty())
        *why = QStringLiteral("no video");
    if (lastMs)
        *lastMs = last;
    return ok;
}

// Opens the file with the device library's reader; the number of frames, -1
// when it does not open.
inline int framesWithLibrary(const QString &path)
{
    const int file = ZK_OpenRecordFile(path.toUtf8().constData(), nullptr, nullptr);
    if (file <= 0)
        return -1;
    int frames = 0;
    int isVideo = 0, length = 0, type = 0;
    char *data = nullptr;
    int64_t ts = 0, duration = 0;
    while (ZK_ReadRecordFrame(file, &isVideo, &data, &length, &ts, &duration, &type) == 0)
        ++frames;
    ZK_CloseRecordFile(file);
    return frames;
}

using recordtest::Entry;
using recordtest::storeStrategy;

} // namespace recordsim
