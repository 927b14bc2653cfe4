// RecordManager: one device's recording (its record thread), the writer, the
// file names and the minute map; the frame input of the live streams.
#include "recording/RecordManager.h"

#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "recording/DeviceRecordState.h"
#include "recording/RecordClock.h"
#include "recording/RecordFolders.h"
#include "recording/RecordHeader.h"

#include <QMutexLocker>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// The strategy entry of the device's state: its stream, -1 when not listed.
int entryStream(const RecordScheduleInfo &rec, const DeviceRecordState &state)
{
    // The count is clamped to 0..kScheduleMaxDevices, so a negative or oversized iDevCount never
    // reads past dev_info. The device id is compared over at most the field's size, so an id with
    // no terminator still compares. A streamType of 0 maps to 0 and any other value maps to 1,
    // matching the two entries of dev->streams.
    const int count = qBound(0, rec.iDevCount, kScheduleMaxDevices);
    for (int i = 0; i < count; ++i) {
        const RecordScheduleDevice &entry = rec.dev_info[i];
        if (entry.channel == state.channel
            && QByteArray(entry.devId, int(strnlen(entry.devId, sizeof entry.devId)))
                       == state.devId)
            return entry.streamType == 0 ? 0 : 1;
    }
    return -1;
}

// A copy of one stream slot, taken under the slot's lock, so the record thread can check it and
// build the header without holding the lock while it writes.
struct SlotView
{
    bool recording = false;
    bool streaming = false; // a device stream or platform watch is open
    unsigned headerCount = 0;
    unsigned char header[kMediaHeaderSize] = {};
};

// Any stream value other than 0 selects slot 1, the same mapping entryStream uses. The copy is
// made field by field while the lock is held, so recording, streaming, headerCount and header all
// come from the same moment.
SlotView viewSlot(LiveDevice *dev, int stream)
{
    SlotView view;
    StreamSlot &slot = dev->streams[stream == 0 ? 0 : 1];
    QMutexLocker lock(&slot.lock);
    view.recording = slot.recording;
    view.streaming = slot.handle > 0 || slot.watching;
    view.headerCount = slot.headerCount;
    std::memcpy(view.header, slot.header, sizeof view.header);
    return view;
}

// Publishes the open writer and its day on the slot. recordDay packs the date as year*10000 +
// month*100 + day. It is 0 when the writer is 0 or the day is invalid, which is how closeWriter
// clears both.
void setSlotWriter(LiveDevice *dev, int stream, int writer, const QDate &day)
{
    StreamSlot &slot = dev->streams[stream == 0 ? 0 : 1];
    QMutexLocker lock(&slot.lock);
    slot.recordHandle = writer;
    slot.recordDay
            = writer && day.isValid() ? day.year() * 10000 + day.month() * 100 + day.day() : 0;
}

} // namespace

// Monotonic milliseconds, unaffected by changes to the wall clock. notice throttling, the stall
// timer and lastFrameMs use it, while retry times use clockMs.
qint64 RecordManager::steadyMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

void RecordManager::pushFrame(
        LiveDevice *dev, int dataType, const char *data, int length, const ZK_FrameInfo *info)
{
    // Counts every frame handed in, before the queue decides whether to keep or drop it.
    ++m_counters.delivered;
    m_frames.pushFrame(dev, dataType, data, length, info);
}

void RecordManager::writeFailed(int writer, const char *text)
{
    // Writer handles of 0 or below never belong to an open file, so they are ignored.
    if (writer <= 0)
        return;
    std::shared_ptr<DeviceRecordState> state;
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        // The state is found by its openWriter under m_statesMutex. A report for a writer that is
        // no longer open in any state matches nothing and is dropped.
        for (const std::shared_ptr<DeviceRecordState> &candidate : qAsConst(m_states)) {
            if (candidate->openWriter.load() == writer) {
                state = candidate;
                break;
            }
        }
    }
    if (!state)
        return;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // The text is stored before failedWriter is set. takeWriteFailure clears failedWriter
        // first and then reads failure, so it finds the text that goes with the report.
        state->failure = QByteArray(text ? text : "");
    }
    // The device thread closes the writer (not here: this is its thread).
    state->failedWriter = writer;
    // Wakes the device's queue wait, so the record thread picks up the failure without waiting out
    // its empty-queue timeout.
    m_frames.wake(state->device);
}

int RecordManager::queuedFrames(LiveDevice *dev) const
{
    return m_frames.queuedFrames(dev);
}

bool RecordManager::isDeviceStopping(const LiveDevice *dev) const
{
    std::lock_guard<std::mutex> lock(m_statesMutex);
    // The map is keyed by a non-const pointer, hence the cast. A device with no state counts as
    // not stopping.
    const std::shared_ptr<DeviceRecordState> state = m_states.value(const_cast<LiveDevice *>(dev));
    return state && state->stop;
}

qint64 RecordManager::clockMs() const
{
    return m_clock->now().toMSecsSinceEpoch();
}

qint64 RecordManager::retryPauseMs() const
{
    // The pause is never under one second. For example, diskCheckSeconds 0 gives 1000 ms and 30
    // gives 30000 ms.
    return qint64(qMax(1, m_timing.diskCheckSeconds)) * 1000;
}

bool RecordManager::mayOpenWriter(const DeviceRecordState &state) const
{
    // A retryAtMs of 0 means no failure is pending.
    if (state.retryAtMs == 0)
        return true;
    const qint64 now = clockMs();
    // A clock set back by more than the pause does not hold recording up.
    return now >= state.retryAtMs || now < state.retryAtMs - retryPauseMs();
}

void RecordManager::noteWriteFailure(DeviceRecordState &state,
                                     const QByteArray &detail,
                                     const QString &shown)
{
    LiveDevice *dev = state.device;
    // The writer is closed and the retry time set on every failure. Only the first failure of a
    // spell logs at level 0 and emits recordWriteFailed.
    closeWriter(state);
    state.retryAtMs = clockMs() + retryPauseMs();
    if (state.failing) {
        writeLog(2,
                 "recordSchedule, record file still cannot be written, %s, dev=%s-%d",
                 detail.constData(),
                 dev->address,
                 dev->channel);
        return;
    }
    // failing stays set until writeDeviceStream sees a writer that has stayed open for a full
    // retry pause.
    state.failing = true;
    writeLog(0,
             "recordSchedule, record file cannot be written, %s, schName=%s, dev=%s-%d",
             detail.constData(),
             state.schName.toUtf8().constData(),
             dev->address,
             dev->channel);
    // The device's own name is read up to its field size. When it is empty, the folder name of the
    // device stands in for it.
    const QByteArray name(dev->name, int(strnlen(dev->name, sizeof dev->name)));
    const QString device
            = name.isEmpty() ? RecordFolders::deviceFolderName(*dev) : QString::fromUtf8(name);
    emit recordWriteFailed(
            state.schName, device, shown.isEmpty() ? QString::fromUtf8(detail) : shown);
}

bool RecordManager::takeWriteFailure(DeviceRecordState &state)
{
    // The exchange takes the report once, so a second call sees 0 until writeFailed reports again.
    const int failed = state.failedWriter.exchange(0);
    if (failed == 0 || failed != state.writer)
        return false; // none, or a writer closed since
    QByteArray detail;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        detail = state.failure;
    }
    noteWriteFailure(state, detail);
    return true;
}

void RecordManager::notice(DeviceRecordState &state, int level, const char *what)
{
    // Throttles per device. lastNoticeMs 0 means nothing has been logged yet. For example, with a
    // 60000 ms interval, a notice at t and another at t+10000 logs only the first, and the next
    // one logs from t+60000.
    const qint64 now = steadyMs();
    if (state.lastNoticeMs != 0 && now - state.lastNoticeMs < m_timing.noticeIntervalMs)
        return;
    state.lastNoticeMs = now;
    writeLog(level,
             "recordSchedule, %s, streamType=%d, schName=%s, dev=%s-%d",
             what,
             state.streamType.load(),
             state.schName.toUtf8().constData(),
             state.device->address,
             state.device->channel);
}

void RecordManager::recordDevThread(const std::shared_ptr<DeviceRecordState> &statePtr)
{
    DeviceRecordState &state = *statePtr;
    LiveDevice *dev = state.device;
    const QByteArray sch = state.schName.toUtf8();
    writeLog(0,
             "recordDevThread, start, schName=%s, dev=%s-%d",
             sch.constData(),
             dev->address,
             dev->channel);
    // The queue for this device is registered before the loop, and the Teardown below removes it.
    m_frames.addDevice(dev);

    // Whatever ends the loop, the writer is closed, the stream left and the
    // queue dropped before the thread ends.
    struct Teardown
    {
        RecordManager *manager;
        DeviceRecordState &state;
        // Runs however the function leaves, exceptions included. The writer is closed before the
        // record stream is stopped, and the dropped-frame count is read before the device leaves
        // the queue, which loses its count.
        ~Teardown()
        {
            manager->closeWriter(state);
            if (state.started && manager->m_streams)
                manager->m_streams->stopRecordStream(state.device, state.streamType);
            state.started = false;
            manager->m_counters.dropped += manager->m_frames.droppedFrames(state.device);
            manager->m_frames.removeDevice(state.device);
            state.index.close();
        }
    } teardown{this, state};

    auto rec = std::make_unique<RecordScheduleInfo>();
    // Starts one behind the current generation, so the first pass always fetches the strategy.
    unsigned generation = m_listGeneration.load() - 1;
    bool listed = false;
    while (!state.stop) {
        const unsigned now = m_listGeneration.load();
        if (now != generation) {
            generation = now;
            // The strategy is fetched again only when the list generation changes. Otherwise the
            // last fetched copy in rec is reused.
            listed = getSchedule(state.schName, rec.get()) == 0;
        }
        if (!listed) {
            // The strategy is gone; its loop stops this thread.
            closeWriter(state);
            state.pause(m_timing.offlinePollMs);
            continue;
        }
        const DeviceState status = dev->state.load();
        // Logs only on a change of status, not on every pass.
        if (stateCode(status) != state.lastStatus) {
            state.lastStatus = stateCode(status);
            writeLog(0,
                     status == DeviceState::Online
                             ? "recordDevThread, dev is online, status=%d, schName=%s, dev=%s-%d"
                             : "recordDevThread, dev is offline, status=%d, schName=%s, dev=%s-%d",
                     stateCode(status),
                     sch.constData(),
                     dev->address,
                     dev->channel);
        }
        if (status != DeviceState::Online) {
            // The file ends with the device; it comes back in a new one.
            closeWriter(state);
            state.pause(m_timing.offlinePollMs);
            continue;
        }
        // A negative result means the job is inactive or the header is not ready, so the thread
        // pauses longer. A result of 0 loops straight back.
        if (writeDeviceStream(state, *rec) < 0)
            state.pause(m_timing.notReadyPauseMs);
    }
    // Frames that came while the last batch was written belong in the file
    // that is about to close.
    if (listed)
        drainQueue(state, *rec);
    writeLog(0,
             "recordDevThread, end, schName=%s, dev=%s-%d",
             sch.constData(),
             dev->address,
             dev->channel);
}

int RecordManager::writeDeviceStream(DeviceRecordState &state, const RecordScheduleInfo &rec)
{
    LiveDevice *dev = state.device;
    int pathIndex = 0;
    // pathIndex is filled by jobActive and later chooses the storage path of a new file.
    if (!jobActive(state.schName, &pathIndex) || !m_streams)
        return -1;

    // A changed stream in the strategy: leave the old one, record the new.
    const int wanted = entryStream(rec, state);
    // A wanted value of -1 (device no longer listed) keeps the current stream. The writer is
    // closed before the old stream stops, so the file ends on frames of one stream.
    if (wanted >= 0 && wanted != state.streamType) {
        writeLog(2,
                 "recordSchedule, stream type change, streamType=%d-%d, schName=%s, dev=%s-%d",
                 state.streamType.load(),
                 wanted,
                 rec.name,
                 dev->address,
                 dev->channel);
        closeWriter(state);
        if (state.started)
            m_streams->stopRecordStream(dev, state.streamType);
        state.started = false;
        state.streamType = wanted;
    }
    const int stream = state.streamType;

    // The first pass after starting only attaches the stream and returns. lastFrameMs starts the
    // stall timer from this moment instead of from an old value.
    if (!state.started) {
        notice(state, 2, "start record");
        m_streams->startRecordStream(dev, stream);
        state.started = true;
        state.lastFrameMs = steadyMs();
        return 0;
    }
    const SlotView slot = viewSlot(dev, stream);
    if (!slot.recording) {
        // Someone detached the recorder: attach again.
        m_streams->startRecordStream(dev, stream);
        return 0;
    }
    if (!slot.streaming) {
        // The library refused the stream: leave and ask again next pass.
        m_streams->stopRecordStream(dev, stream);
        state.started = false;
        state.pause(m_timing.offlinePollMs);
        return 0;
    }
    ZK_MediaHeader header;
    // A null target makes takeFrames drop what is queued, so stale headerless frames do not pile
    // up while the header is invalid.
    if (!recordHeaderOf(*dev, slot.header, &header)) {
        notice(state, 1, "media param invalid");
        // Frames before the first header cannot be written.
        m_frames.takeFrames(dev, nullptr, 0);
        return -1;
    }

    // The library reported the open writer's file as failed.
    takeWriteFailure(state);
    // The failure spell ends only once a writer opened after it has stayed open for a full retry
    // pause.
    if (state.failing && state.writer && clockMs() - state.writerOpenedMs >= retryPauseMs()) {
        state.failing = false;
        writeLog(0,
                 "recordSchedule, record file written again, path=%s, dev=%s-%d",
                 state.dayFolder.toUtf8().constData(),
                 dev->address,
                 dev->channel);
    }

    // One pass a period (the queue wakes the thread sooner once a third of
    // it is full): frames are written in batches, not one by one.
    std::vector<QueuedFrame> batch;
    // Waits up to emptyWaitMs for frames. Each empty wait adds emptyWaitStepMs up to
    // emptyWaitMaxMs. For example, with step 100 and max 300, the waits go 100, 200, 300, 300.
    if (!m_frames.takeFrames(dev, &batch, state.emptyWaitMs, &m_counters.taken)) {
        if (state.emptyWaitMs < m_timing.emptyWaitMaxMs)
            state.emptyWaitMs
                    = qMin(state.emptyWaitMs + m_timing.emptyWaitStepMs, m_timing.emptyWaitMaxMs);
        // idle makes the empty-buffer message log once per quiet spell, not on every pass.
        if (!state.idle)
            writeLog(3, "recordSchedule:%s-%d, buffer is empty", dev->address, dev->channel);
        state.idle = true;
        // After stallMs without frames the file is closed. The next one opens at a key frame once
        // frames return.
        if (state.writer && steadyMs() - state.lastFrameMs > m_timing.stallMs) {
            writeLog(0,
                     "recordSchedule, no frame for %d ms, file closed, schName=%s, dev=%s-%d",
                     m_timing.stallMs,
                     rec.name,
                     dev->address,
                     dev->channel);
            closeWriter(state);
        }
        return 0;
    }
    state.idle = false;
    state.lastFrameMs = steadyMs();
    ++m_counters.batches;

    // headerCount from the slot lets writeBatch notice a restarted stream. true allows it to open
    // writers.
    writeBatch(state, rec, batch, header, slot.headerCount, pathIndex, true);
    m_frames.recycle(dev, &batch);
    return 0;
}

void RecordManager::writeBatch(DeviceRecordState &state,
                               const RecordScheduleInfo &rec,
                               const std::vector<QueuedFrame> &batch,
                               const ZK_MediaHeader &header,
                               unsigned headerCount,
                               int pathIndex,
                               bool mayOpen)
{
    LiveDevice *dev = state.device;
    const int stream = state.streamType;
    const ZentrikApi &api = zentrikApi();
    const QDate today = m_clock->now().date();
    bool written = false;
    bool openFailed = false;
    for (const QueuedFrame &frame : batch) {
        const bool video = frame.dataType == 0;
        // Frames of the other stream are skipped. So is audio when the strategy does not record
        // audio.
        if (frame.stream != stream || (!video && rec.audio_record == 0)) {
            ++m_counters.skipped;
            continue;
        }
        const bool key = video && frame.keyFrame;
        // A new day or a restarted stream (new header) begins a new file
        // at its first key frame.
        if (state.writer && key
            && (state.writerDay != today || state.writerHeaderCount != headerCount)) {
            writeLog(0, "recordSchedule: switch time, schName=%s", rec.name);
            closeWriter(state);
        }
        if (!state.writer) {
            // A file starts at a key frame: what comes before it cannot be decoded.
            if (!key || !mayOpen) {
                ++m_counters.skipped;
                continue;
            }
            // After a failure the next file waits for the retry time.
            if (openFailed || !mayOpenWriter(state)
                || startRecordStream(state, rec, header, headerCount, pathIndex) != 0) {
                openFailed = true;
                ++m_counters.refused;
                continue;
            }
        }
        const int length = frame.data.size();
        int result = api.locInputRecordStream(state.writer,
                                              frame.data.constData(),
                                              length,
                                              video ? 1 : 0,
                                              frame.keyFrame ? 1 : 0,
                                              frame.timestampMs);
        // When the library has reported this writer as failed, takeWriteFailure has already closed
        // it and set the retry time. The frame is counted as refused, and later frames in the
        // batch wait for that time.
        if (result != 0 && takeWriteFailure(state)) {
            // The file failed: no new writer before the retry time.
            ++m_counters.refused;
            continue;
        }
        if (result != 0) {
            writeLog(0,
                     "recordSchedule: ZK_Loc_InputRecordStream fail, ip=%s-%d, ret=%d",
                     dev->address,
                     dev->channel + 1,
                     result);
            // Only a refused key frame is worth a fresh writer, since a new file must begin with
            // one. Other refused frames are just counted.
            if (key && mayOpen) {
                // A refused key frame: a new writer takes it.
                closeWriter(state);
                if (startRecordStream(state, rec, header, headerCount, pathIndex) == 0)
                    result = api.locInputRecordStream(
                            state.writer, frame.data.constData(), length, 1, 1, frame.timestampMs);
                if (result != 0)
                    writeLog(0,
                             "recordSchedule: ZK_Loc_InputRecordStream fail 2, ip=%s-%d, ret=%d",
                             dev->address,
                             dev->channel + 1,
                             result);
            }
        }
        if (result == 0) {
            ++m_counters.written;
            written = true;
        } else {
            ++m_counters.refused;
        }
    }
    // The index is marked only when this batch put at least one frame into a file.
    if (written)
        writeRecordIndex(state);
}

void RecordManager::drainQueue(DeviceRecordState &state, const RecordScheduleInfo &rec)
{
    // Without an open writer nothing could be written, since no writer is opened here.
    if (!state.writer)
        return;
    std::vector<QueuedFrame> batch;
    // A wait of 0 takes whatever is queued and returns at once.
    if (!m_frames.takeFrames(state.device, &batch, 0, &m_counters.taken))
        return;
    const SlotView slot = viewSlot(state.device, state.streamType);
    ZK_MediaHeader header;
    // The result is ignored because the header only matters when a writer is opened, which mayOpen
    // false rules out.
    recordHeaderOf(*state.device, slot.header, &header);
    // Passing writerHeaderCount keeps the header-change test from closing the file. pathIndex is
    // unused when no writer can open.
    writeBatch(state, rec, batch, header, state.writerHeaderCount, 0, false);
    m_frames.recycle(state.device, &batch);
}

int RecordManager::startRecordStream(DeviceRecordState &state,
                                     const RecordScheduleInfo &rec,
                                     const ZK_MediaHeader &header,
                                     unsigned headerCount,
                                     int pathIndex)
{
    // An open writer is kept; the call counts as success.
    if (state.writer)
        return 0;
    LiveDevice *dev = state.device;
    const int paths = qBound(0, rec.iStoragePathCount, kScheduleMaxPaths);
    // With no storage path the call fails without counting toward openFailures or the failure
    // signal.
    if (paths == 0)
        return -1;
    // The index is clamped to the listed paths. For example, with 3 paths a pathIndex of 5 uses
    // path 2 and -1 uses path 0.
    const int index = qBound(0, pathIndex, paths - 1);
    const QString savePath = QString::fromUtf8(
            rec.storage_path[index], int(strnlen(rec.storage_path[index], kSchedulePathBytes)));
    const QDate today = m_clock->now().date();
    const QString folder = RecordFolders::dayFolder(savePath, *dev, today);
    state.dayFolder = folder;
    state.index.open(folder, today);
    // An empty string means the folder exists or was made. The text is only used to explain a
    // failed start.
    const QString folderError = RecordFolders::makeFolder(folder);

    ZK_MediaHeader writerHeader = header;
    // With audio recording off the writer is told there is no audio, and context->audio follows
    // it, so the file names agree with the content.
    if (rec.audio_record == 0)
        writerHeader.hasAudio = 0;
    auto context = std::make_unique<RecordWriterContext>();
    context->manager = this;
    context->audio = writerHeader.hasAudio != 0;
    context->streamType = state.streamType;
    // time_file is in minutes and 0 or below means 10. For example, time_file 5 gives 300 seconds,
    // and time_file 0 gives 600.
    const int fileSeconds = (rec.time_file > 0 ? rec.time_file : 10) * 60;
    const QByteArray folderBytes = folder.toUtf8();
    const int writer = zentrikApi().startRecordWriter(&writerHeader,
                                                      folderBytes.constData(),
                                                      fileSeconds,
                                                      -1,
                                                      state.streamType,
                                                      &RecordFileName_CB,
                                                      context.get());
    writeLog(0,
             "start record stream, dev=%s-%d, path=%s,iTimeFile=%d,streamType=%d",
             dev->address,
             dev->channel,
             folderBytes.constData(),
             rec.time_file,
             state.streamType.load());
    if (writer <= 0) {
        // The log in English; the operator reads it in the client's language,
        // with the system's reason when the day folder is not there.
        const QByteArray detail
                = folderBytes
                  + (folderError.isEmpty()
                             ? QByteArrayLiteral(": no record writer could start")
                             : ": the folder cannot be made (" + folderError.toUtf8() + ")");
        const QString shown
                = folderError.isEmpty()
                          ? tr("%1: no record writer could start").arg(folder)
                          : tr("%1: the folder cannot be made (%2)").arg(folder, folderError);
        // A first miss is tried again at the next key frame; a second one
        // is a failure like a file that cannot be written.
        if (!state.failing && ++state.openFailures < 2) {
            writeLog(0,
                     "recordSchedule, %s, trying again at the next key frame, dev=%s-%d",
                     detail.constData(),
                     dev->address,
                     dev->channel);
            return -1;
        }
        state.openFailures = 0;
        noteWriteFailure(state, detail, shown);
        return -1;
    }
    state.openFailures = 0;
    ++m_counters.opened;
    state.writer = writer;
    // openWriter is the copy writeFailed matches against from outside this thread.
    state.openWriter = writer;
    // The state owns the context from here until closeWriter, so the pointer given to the library
    // stays valid while this writer is open.
    state.writerContext = std::move(context);
    state.writerDay = today;
    state.writerHeaderCount = headerCount;
    state.writerOpenedMs = clockMs();
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        // writingFolder is changed only under m_statesMutex, here and in closeWriter.
        state.writingFolder = folder;
    }
    setSlotWriter(dev, state.streamType, writer, today);
    return 0;
}

void RecordManager::closeWriter(DeviceRecordState &state)
{
    if (!state.writer)
        return;
    // Returns with the file closed; no file-name callback or failure report
    // follows.
    zentrikApi().stopRecordWriter(state.writer);
    ++m_counters.closed;
    state.writer = 0;
    // With openWriter at 0, writeFailed no longer matches this writer, and takeWriteFailure drops
    // any report left for it.
    state.openWriter = 0;
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        state.writingFolder.clear();
    }
    state.writerContext.reset();
    setSlotWriter(state.device, state.streamType, 0, QDate());
}

int RecordManager::writeRecordIndex(DeviceRecordState &state)
{
    // dayFolder is set only when a writer is started, so nothing is marked before the first file.
    if (state.dayFolder.isEmpty())
        return 0;
    state.index.mark(m_clock->now());
    return 0;
}

int RecordManager::makeRecordFileName(const RecordWriterContext *context, char *name, int size)
{
    // Null arguments or no room write nothing. Like every other path, this returns 0.
    if (!context || !name || size < 1)
        return 0;
    // The name is built from the time of day, the audio flag and the stream type taken when the
    // writer was started. copyName bounds it to size.
    const QByteArray text = RecordFolders::recordFileName(
            m_clock->now().time(), context->audio, context->streamType);
    RecordFolders::copyName(text, name, size);
    ++m_counters.named;
    return 0;
}

int RecordFileName_CB(int, char *name, int size, void *user)
{
    // user is the RecordWriterContext passed to startRecordWriter. The int argument is not used.
    const auto *context = static_cast<const RecordWriterContext *>(user);
    if (!context || !context->manager)
        return 0;
    return context->manager->makeRecordFileName(context, name, size);
}
