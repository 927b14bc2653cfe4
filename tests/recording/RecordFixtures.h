// Stand-ins for the record engine's tests: a settable clock, a record writer
// that keeps what it is given, and device streams driven by the test through
// the live stream manager's real data path.
#pragma once

#include "common/ChannelName.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "recording/RecordClock.h"
#include "recording/RecordManager.h"
#include "tests/support/LibraryFake.h"
#include "tests/support/SimClient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace recordtest {

// A clock set by the test; it runs on from the set time unless frozen.
class FakeClock : public RecordClock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2025, 3, 3), QTime(12, 0)),
                       bool running = false)
    {
        set(start, running);
    }
    QDateTime now() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_running ? m_base.addMSecs(m_timer.elapsed()) : m_base;
    }
    void set(const QDateTime &time, bool running = false)
    {
        QMutexLocker lock(&m_mutex);
        m_base = time;
        m_running = running;
        m_timer.restart();
    }

private:
    mutable QMutex m_mutex;
    QDateTime m_base;
    bool m_running = false;
    QElapsedTimer m_timer;
};

// The one library fake of the record tests, over the real libraries:
// FakeWriters and FakeStreams set the entries they stand in for.
inline LibraryFake &recordLibrary()
{
    static LibraryFake library(LibraryFake::RealLibraries);
    return library;
}

// The record writer as a table of calls: files named through the caller's
// callback at the first frame (an empty file is made, so folders can be
// looked at), frames counted, failures on request. One at a time.
class FakeWriters
{
public:
    struct Writer
    {
        int handle = 0;
        QString folder;
        int fileSeconds = 0;
        int stream = 0;
        bool hasAudio = false;
        bool open = true;
        ZK_FileNameCallback fileName = nullptr;
        void *user = nullptr;
        QStringList files;
        bool reported = false; // its file failure was reported
        int frames = 0;
        int keyFrames = 0;
        int audioFrames = 0;
        QByteArray kinds; // 'K' key frame, 'P' other picture, 'A' sound, in order
    };

    FakeWriters()
        : m_previous(s_current)
    {
        s_current = this;
        ZentrikApi &zk = recordLibrary().zk;
        zk.startRecordWriter = &start;
        zk.locInputRecordStream = &input;
        zk.stopRecordWriter = &stop;
    }
    // The one made before (if any) is in use again; without one, the library's writer.
    ~FakeWriters()
    {
        s_current = m_previous;
        if (!m_previous) {
            ZentrikApi &zk = recordLibrary().zk;
            zk.startRecordWriter = &ZK_StartRecordWriter;
            zk.locInputRecordStream = &ZK_Loc_InputRecordStream;
            zk.stopRecordWriter = &ZK_StopRecordWriter;
        }
    }

    std::vector<Writer> all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Writer> out;
        for (const auto &entry : m_writers)
            out.push_back(entry.second);
        return out;
    }
    int openCount() const
    {
        int n = 0;
        for (const Writer &w : all())
            n += w.open ? 1 : 0;
        return n;
    }
    QStringList files() const
    {
        QStringList out;
        for (const Writer &w : all())
            out += w.files;
        return out;
    }
    int frames() const
    {
        int n = 0;
        for (const Writer &w : all())
            n += w.frames;
        return n;
    }
    void failStarts(int n)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failStarts = n;
    }
    void failInputs(int n)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failInputs = n;
    }
    // From now on no file can be written (empty error: files are written
    // again). As the library does: a writer reports its failed file once,
    // through the device status callback (ZK_STATUS_WRITE_FAILED, its
    // handle, "<file>: <error>"), and refuses every frame from then on.
    void failFiles(const QString &error)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fileError = error;
    }
    int reports() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    // While held, a frame handed to a writer waits (a slow disk).
    void hold(bool held)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
        m_released.notify_all();
    }
    int waiting() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waiting;
    }
    // Asks the writer's name provider with a buffer of `size` bytes.
    QByteArray askName(int handle, int size)
    {
        ZK_FileNameCallback cb = nullptr;
        void *user = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_writers.find(handle);
            if (it == m_writers.end())
                return {};
            cb = it->second.fileName;
            user = it->second.user;
        }
        std::vector<char> buffer(size_t(size) + 8, '#');
        std::memset(buffer.data(), 0, size_t(size));
        if (cb)
            cb(handle, buffer.data(), size, user);
        return QByteArray(buffer.data(), int(buffer.size()));
    }

private:
    static int start(const ZK_MediaHeader *header,
                     const char *folder,
                     int fileSeconds,
                     int,
                     int stream,
                     ZK_FileNameCallback cb,
                     void *user)
    {
        FakeWriters *self = s_current;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        if (self->m_failStarts > 0) {
            --self->m_failStarts;
            return 0;
        }
        Writer w;
        w.handle = self->m_next++;
        w.folder = QString::fromUtf8(folder);
        w.fileSeconds = fileSeconds;
        w.stream = stream;
        w.hasAudio = header && header->hasAudio;
        w.fileName = cb;
        w.user = user;
        self->m_writers[w.handle] = w;
        return w.handle;
    }
    static int input(int handle, const char *, int, int isVideo, int frameType, double)
    {
        FakeWriters *self = s_current;
        ZK_FileNameCallback cb = nullptr;
        void *user = nullptr;
        QString folder;
        QByteArray report;
        {
            std::unique_lock<std::mutex> lock(self->m_mutex);
            ++self->m_waiting;
            self->m_released.wait(lock, [self] { return !self->m_held; });
            --self->m_waiting;
            auto it = self->m_writers.find(handle);
            if (it == self->m_writers.end() || !it->second.open)
                return -1;
            if (self->m_failInputs > 0) {
                --self->m_failInputs;
                return -1;
            }
            Writer &w = it->second;
            if (!self->m_fileError.isEmpty() || w.reported) {
                if (w.reported)
                    return -1;
                w.reported = true;
                ++self->m_reports;
                report = QDir(w.folder).filePath("failed.mp4").toUtf8() + ": "
                         + self->m_fileError.toUtf8();
            }
        }
        if (!report.isEmpty()) {
            Status_CB(handle, ZK_STATUS_WRITE_FAILED, report.constData(), nullptr);
            return -1;
        }
        {
            std::unique_lock<std::mutex> lock(self->m_mutex);
            Writer &w = self->m_writers[handle];
            ++w.frames;
            w.keyFrames += isVideo && frameType ? 1 : 0;
            w.audioFrames += isVideo ? 0 : 1;
            w.kinds += !isVideo ? 'A' : frameType ? 'K' : 'P';
            if (!w.files.isEmpty())
                return 0;
            cb = w.fileName;
            user = w.user;
            folder = w.folder;
        }
        // The first frame starts the file: its name comes from the caller.
        char name[256] = {};
        if (cb)
            cb(handle, name, int(sizeof name) - 1, user);
        const QString file = QString::fromUtf8(name) + QStringLiteral(".mp4");
        QDir().mkpath(folder);
        QFile(QDir(folder).filePath(file)).open(QIODevice::WriteOnly);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_writers[handle].files << QDir(folder).filePath(file);
        return 0;
    }
    static int stop(int handle)
    {
        FakeWriters *self = s_current;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        auto it = self->m_writers.find(handle);
        if (it == self->m_writers.end())
            return -1;
        it->second.open = false;
        return 0;
    }

    static inline FakeWriters *s_current = nullptr;
    FakeWriters *m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::map<int, Writer> m_writers; // guarded by m_mutex
    int m_next = 1;
    int m_failStarts = 0;
    int m_failInputs = 0;
    QString m_fileError; // non-empty: files fail
    int m_reports = 0;
    bool m_held = false;
    int m_waiting = 0;
    std::condition_variable m_released; // waits on m_mutex
};

// Device streams for the live stream manager: ZK_RealPlayEx hands out
// handles, the test sends headers and frames into the manager's callback as
// the library's thread would.
class FakeStreams
{
public:
    FakeStreams()
        : m_previous(s_current)
    {
        s_current = this;
        // The live stream manager's calls: only the stream's start and stop
        // are answered; the player is not used.
        ZentrikApi &zk = recordLibrary().zk;
        OmbrelApi &om = recordLibrary().om;
        zk.login = nullptr;
        zk.logout = nullptr;
        zk.addWatch = nullptr;
        zk.removeWatch = nullptr;
        zk.startSaveStream = nullptr;
        zk.stopSaveStream = nullptr;
        zk.startSaveStreamById = nullptr;
        zk.stopSaveStreamById = nullptr;
        om = OmbrelApi();
        zk.realPlayEx = &realPlayEx;
        zk.stopRealPlay = &stopRealPlay;
    }
    // The one made before (if any) is in use again; without one, no stream starts.
    ~FakeStreams()
    {
        s_current = m_previous;
        if (!m_previous) {
            recordLibrary().zk.realPlayEx = nullptr;
            recordLibrary().zk.stopRealPlay = nullptr;
        }
    }

    void refuseStreams(bool refuse) { m_refuse = refuse; }
    // Streams asked for so far (refused ones too).
    int asked() const { return m_asked; }
    int openStreams() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_streams.size());
    }

    static ZK_MediaHeader header(bool audio = false)
    {
        ZK_MediaHeader h;
        std::memset(&h, 0, sizeof h);
        std::memcpy(h.magic, "ZKMH", 4);
        h.version = 1;
        h.hasVideo = 1;
        std::strcpy(h.video.name, "H264");
        h.video.width = 320;
        h.video.height = 180;
        h.video.frameRate = 25;
        if (audio) {
            h.hasAudio = 1;
            std::strcpy(h.audio.name, "AAC");
            h.audio.sampleRate = 8000;
            h.audio.channels = 1;
        }
        return h;
    }

    // The handle of the device's stream, 0 when none is open.
    static int handleOf(LiveDevice *device, int stream)
    {
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        return slot.handle;
    }
    static bool sendHeader(LiveDevice *device, int stream, const ZK_MediaHeader &h)
    {
        const int handle = handleOf(device, stream);
        if (handle < 1)
            return false;
        ZK_FrameInfo info{};
        info.user = device;
        info.stream = stream;
        return LiveData_CB(handle,
                           ZK_DATA_HEADER,
                           reinterpret_cast<const char *>(&h),
                           int(sizeof h),
                           &info)
               == 0;
    }
    // One frame; video key frames carry frame type 1.
    static bool sendFrame(LiveDevice *device,
                          int stream,
                          bool video,
                          bool key,
                          double timestampMs,
                          int bytes = 200)
    {
        const int handle = handleOf(device, stream);
        if (handle < 1)
            return false;
        const QByteArray data(bytes, key ? 'K' : 'P');
        ZK_FrameInfo info{};
        info.frameType = video && key ? 1 : 0;
        info.stream = stream;
        info.timestamp = timestampMs;
        info.user = device;
        return LiveData_CB(handle,
                           video ? ZK_DATA_VIDEO : ZK_DATA_AUDIO,
                           data.constData(),
                           data.size(),
                           &info)
               == 0;
    }

private:
    static int realPlayEx(int,
                          const char *,
                          const char *,
                          const char *,
                          ZK_StreamDataCallback,
                          const ZK_StreamParam *)
    {
        FakeStreams *self = s_current;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        ++self->m_asked;
        if (self->m_refuse)
            return -1;
        const int handle = self->m_next++;
        self->m_streams.push_back(handle);
        return handle;
    }
    static int stopRealPlay(int handle)
    {
        FakeStreams *self = s_current;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_streams.erase(std::remove(self->m_streams.begin(), self->m_streams.end(), handle),
                              self->m_streams.end());
        return 0;
    }

    static inline FakeStreams *s_current = nullptr;
    FakeStreams *m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::vector<int> m_streams; // guarded by m_mutex
    int m_next = 1;
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_asked{0};
};

// A device entry of a strategy.
struct Entry
{
    std::string serial;
    int kind = 0;
    int channel = 0;
    int stream = 0;
};

// Stores a strategy (made when missing) with these paths and devices; week:
// each day's minute pairs (repeated when shorter than seven days).
inline bool storeStrategy(RecordManager *engine,
                          const QString &name,
                          const QStringList &paths,
                          const std::vector<Entry> &devices,
                          const std::vector<std::vector<int>> &week = {{0, 1440}},
                          int audio = 0,
                          int storageType = 0,
                          int fileMinutes = 10)
{
    if (!engine->hasSchedule(name) && engine->addSchedule(name) != 0)
        return false;
    auto rec = std::make_unique<RecordScheduleInfo>();
    engine->getSchedule(name, rec.get());
    std::memset(rec->storage_path, 0, sizeof rec->storage_path);
    rec->iStoragePathCount = 0;
    for (const QString &path : paths)
        qstrncpy(rec->storage_path[rec->iStoragePathCount++],
                 path.toUtf8().constData(),
                 kSchedulePathBytes);
    std::memset(rec->dev_info, 0, sizeof rec->dev_info);
    rec->iDevCount = 0;
    for (const Entry &d : devices) {
        RecordScheduleDevice &e = rec->dev_info[rec->iDevCount++];
        qstrncpy(e.devId, d.serial.c_str(), sizeof e.devId);
        e.type = d.kind;
        e.channel = d.channel;
        e.streamType = d.stream;
    }
    for (int day = 0; day < kScheduleDays; ++day) {
        const std::vector<int> &pairs = week[size_t(day) % week.size()];
        rec->schedule_time[day].range_count = int(pairs.size() / 2);
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            rec->schedule_time[day].ranges[i / 2] = {int16_t(pairs[i]), int16_t(pairs[i + 1])};
    }
    rec->audio_record = audio;
    rec->storage_type = storageType;
    rec->time_file = fileMinutes;
    engine->updateSchedule(rec.get());
    engine->notifyScheduleChanged(rec.get());
    return engine->saveSchedule(rec.get()) == 0;
}

// The engine's quick pauses for tests.
inline RecordTiming fastTiming()
{
    RecordTiming t;
    t.outsideWindowPassMs = 20;
    t.insideWindowWaitMs = 20;
    t.offlinePollMs = 20;
    t.emptyWaitMaxMs = 20;
    t.stallMs = 400;
    return t;
}

// One engine over its own registry and stream manager, with fake streams,
// writers and a settable clock; the log-in user's strategies loaded.
struct Engine
{
    FakeStreams fakeStreams;
    FakeWriters writers;
    simtest::NullGroupStore store;
    DeviceManager registry{&store};
    LiveStreamManager streams;
    FakeClock clock{QDateTime(QDate(2025, 3, 3), QTime(12, 0))}; // a Monday
    RecordManager manager{&registry, &streams};

    Engine()
    {
        manager.setClock(&clock);
        manager.setTiming(fastTiming());
        manager.initDefaultStrategy();
    }
    ~Engine() { manager.shutdown(); }

    // An on-line device of the client (name: its address).
    LiveDevice *add(const char *address,
                    const char *serial,
                    DeviceKind kind = DeviceKind::SingleByAddress,
                    const char *group = "Default")
    {
        LiveDevice source;
        DeviceManager::initDevice(&source);
        source.kind = kind;
        qstrncpy(source.address, address, sizeof source.address);
        qstrncpy(source.serialNumber, serial, sizeof source.serialNumber);
        qstrncpy(source.group, group, sizeof source.group);
        qstrncpy(source.name, address, sizeof source.name);
        LiveDevice *device = nullptr;
        if (registry.addDevice(&source, &device) != 0)
            return nullptr;
        device->state = DeviceState::Online;
        return device;
    }
    LiveDevice *addRecorder(const char *address,
                            const char *serial,
                            int channels,
                            const char *group = "Default")
    {
        LiveDevice *recorder = add(address, serial, DeviceKind::RecorderByAddress, group);
        recorder->channelCount = channels;
        registry.addChannels(recorder);
        for (int n = 1; n <= channels; ++n)
            channel(recorder, n)->state = DeviceState::Online;
        return recorder;
    }
    LiveDevice *channel(LiveDevice *recorder, int n)
    {
        return registry.findDevice(channelKey(recorder->address, n));
    }
};

} // namespace recordtest
