// The schedule recorder: keeps the logged-in user's record strategies, runs
// every started strategy on a RecordThread and records each of its devices
// that is inside the strategy's weekly window on a RecordDevThread, through
// the live stream's record hook and the device library's record writer, into
// the record folders (RecordFolders.h) with a minute map per day.
//
// Threads:
//  - GUI thread: every public operation not marked otherwise.
//  - One RecordThread per started strategy (recordSchedule): window, device
//    starts, free space, path switch, oldest-day deletion, give-up. Each
//    state (window, missing device, free space) is logged when it begins.
//  - One RecordDevThread per recorded device (recordDevThread): attaches to
//    the live stream, takes the queued frames in batches, writes them, keeps
//    the minute map. It alone touches its writer.
//  - Device library threads: pushFrame (copies into the bounded queue);
//    writeFailed (a writer's file cannot be written: the device thread
//    closes it, logs and reports it once, and opens the next writer no
//    sooner than the next free-space check would run).
// Record threads never call a widget and never wait for the GUI thread; the
// GUI thread waits for them only in the stop operations (they end promptly).
// Locks: the strategy list, the job map and the state map each have their
// own mutex, never held two at once and never across a wait for a thread; the
// frame queue (RecordFrameQueue) has its own.
//
// Ownership: ClientCore makes the engine through the factory the program
// registers (create) and shuts it down before the live stream manager and the
// registry go. Device records are the registry's (valid until shutdown).
#pragma once

#include "device/LiveRecordSink.h"
#include "device/RecordEngine.h"
#include "recording/RecordFrameQueue.h"
#include "recording/RecordTiming.h"
#include "store/StoreRows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class ClientCore;
class DeviceManager;
class LiveStreamManager;
class RecordClock;
struct DeviceRecordState;
struct LiveDevice;
struct RecordJob;
struct RecordWriterContext;

// Why a strategy gave up (recordScheduleToStop).
enum RecordStopReason {
    RECORD_STOP_NO_SPACE = 1,    // every save path is full even after deleting the oldest days
    RECORD_STOP_FULL_POLICY = 2, // the last save path is full and the strategy stops when full
};

// Counters since the engine was made (any thread).
struct RecordStats
{
    qint64 framesDelivered = 0; // handed to pushFrame while the device had a queue or not
    qint64 framesTaken = 0;     // taken out of the queues by the device threads
    qint64 framesWritten = 0;   // taken by the writer
    qint64 framesRefused = 0;   // refused by the writer (also after a retry), or lost while
                                // a failed file waits for its retry
    qint64 framesDropped = 0;   // dropped by full queues
    qint64 framesSkipped = 0;   // before a file's first key frame (cannot be decoded), after a
                                // stop, or not recorded (sound of a silent strategy)
    qint64 batches = 0;         // writer passes that took frames
    qint64 writersOpened = 0;
    qint64 writersClosed = 0;
    qint64 filesNamed = 0; // file-name callbacks answered
};

class RecordManager : public QObject, public RecordEngine, public LiveRecordSink
{
    Q_OBJECT

public:
    static constexpr int kMaxBuffer
            = RecordFrameQueue::kDefaultLimit;   // frames a device queue holds
    static constexpr int kLoadRoom = 256;        // strategies read at first at log-in
    static constexpr int kMinFreeGiBDefault = 5; // a default path needs this much

    // devices and streams may be null (no device is then found or recorded).
    RecordManager(DeviceManager *devices, LiveStreamManager *streams, QObject *parent = nullptr);
    ~RecordManager() override;

    // The factory the program registers with setRecordEngineFactory.
    static RecordEngine *create(ClientCore *core);

    // Replaceable parts, set before any strategy starts. Null: the system clock.
    void setClock(const RecordClock *clock);
    void setTiming(const RecordTiming &timing);
    const RecordClock &clock() const;

    // RecordEngine
    RecordManager *manager() override { return this; }
    void shutdown() override;

    // ---- strategies (the list is locked: any thread may read it) ----
    // Defaults of a new strategy; -1 for null. GUI thread (the client's
    // record folder may come from the settings page).
    int fillScheduleDefaults(RecordScheduleInfo *out) const;
    // At every local log-in: the user's stored strategies, and "Default
    // Strategy" when there is none: 0. When the store cannot be read the
    // list is left empty, no "Default Strategy" is made (it would stand
    // beside the user's own once the store reads again) and the store's
    // failure is returned (kStoreInUse when another program holds it).
    int initDefaultStrategy();
    // Its two halves, for a log-in that reads the store on a worker thread:
    // readSchedules (any thread; touches only the store) gives the store's
    // result and the user's strategies; takeSchedules (GUI thread) lists
    // them as initDefaultStrategy does and returns what it would.
    static int readSchedules(const QByteArray &user, std::vector<RecordScheduleInfo> *out);
    int takeSchedules(int readResult, const std::vector<RecordScheduleInfo> &loaded);
    // A new strategy with the defaults under that name, stored and listed:
    // 0; the store's negative result when it refused (nothing is listed).
    int addSchedule(const QString &name);
    bool hasSchedule(const QString &name) const;
    // 0 removed from store and list; -1 not found; the store's negative
    // result when it refused (the strategy stays). A running job is left.
    int deleteSchedule(const QString &name);
    // 0 copied; -2 not found; -1 null out. Any thread.
    int getSchedule(const QString &name, RecordScheduleInfo *out) const;
    int getScheduleList(QList<RecordScheduleInfo> *out) const;
    // Replaces the listed strategy of the same name (not stored): 0; -2 not found; -1 null.
    int updateSchedule(const RecordScheduleInfo *rec);
    // Stores the record (id and last_error updated): 0, or the store's
    // negative result. The list is not touched.
    int saveSchedule(RecordScheduleInfo *rec);
    // The first strategy listing the device (serial, kind, channel).
    bool findScheduleOfDevice(const LiveDevice *dev, QString *name) const;
    // A job of that name exists (also when its loop ended by itself).
    bool isScheduleRunning(const RecordScheduleInfo *rec) const;
    // A running strategy reads its record again.
    void notifyScheduleChanged(const RecordScheduleInfo *rec);

    // ---- starting and stopping ----
    int startRecordSchedule(const QString &name);
    // Stops the strategy, waits for its threads and removes its job. 0.
    int stopSchedule(const QString &name);
    // Stops the devices of the record that this strategy records. 0.
    int doStopSchedule(const RecordScheduleInfo *rec);
    // Stops the recording of the entry's device, whichever strategy records
    // it; false when the device is not in the client.
    bool stopScheduleDevice(const RecordScheduleInfo *rec, const RecordScheduleDevice *entry);
    // Stops the device's recording (its writer is closed when this returns).
    bool stopDeviceRecord(LiveDevice *dev);
    // The record left the client: it is never recorded again, and stopped.
    void forgetDevice(LiveDevice *dev);
    // Stops every strategy (the engine stays usable).
    void stopAllSchedules();

    // ---- frames (device library threads) ----
    void pushFrame(LiveDevice *dev,
                   int dataType,
                   const char *data,
                   int length,
                   const ZK_FrameInfo *info) override;
    // The library's report that one of the engine's writers cannot write its
    // file ("<path>: <error>"). The writer's thread.
    void writeFailed(int writer, const char *text) override;

    // ---- what tests and the bench look at (any thread) ----
    int recordingDeviceCount() const;
    bool isDeviceRecording(const LiveDevice *dev) const;
    int currentPathIndex(const QString &name) const;    // -1 when no job
    int schedulePasses(const QString &name) const;      // strategy loop passes begun; -1 no job
    int diskCheckCount(const QString &name) const;      // free-space checks done; -1 no job
    int queuedFrames(LiveDevice *dev) const;            // frames waiting for the device thread
    bool isDeviceStopping(const LiveDevice *dev) const; // recording and asked to stop
    RecordStats stats() const;

    // Thread bodies (RecordThread, RecordDevThread).
    void recordSchedule(const QString &name);
    void recordDevThread(const std::shared_ptr<DeviceRecordState> &state);
    // The writer's file-name callback (writer thread): writes the next file
    // name into name (size bytes with its NUL). 0.
    int makeRecordFileName(const RecordWriterContext *context, char *name, int size);

signals:
    // A strategy gave up (RecordStopReason). Emitted on its thread: connect queued.
    void recordScheduleToStop(QString schName, int reason);
    // A device's record file cannot be written (detail "<path>: <error>",
    // or the day folder and the system's reason when no writer could start,
    // translated). Once a failure, not
    // at every retry; emitted on the device thread: connect queued.
    void recordWriteFailed(QString schName, QString device, QString detail);

private:
    std::shared_ptr<RecordJob> findJob(const QString &name) const;
    bool jobActive(const QString &name, int *pathIndex) const;
    // Strategy loop parts (strategy thread).
    void orderPathsBySpace(const QString &name, RecordScheduleInfo *rec);
    void startDevices(RecordJob &job, const RecordScheduleInfo &rec);
    int checkDiskSpace(RecordJob &job, const RecordScheduleInfo &rec);
    int pathFull(RecordJob &job, const RecordScheduleInfo &rec, int index);
    void usePath(RecordJob &job, const RecordScheduleInfo &rec, int index);
    // The number of day folders removed.
    int deleteOldestDays(RecordJob &job, const RecordScheduleInfo &rec);
    // Stops the states the predicate picks and waits until they are torn
    // down. Any thread but a device thread.
    template<class Pick> int stopStates(Pick pick);
    int stopStrategyDevices(const QString &name);
    int stopAllDevices();
    int stopDevice(LiveDevice *dev);

    // Device thread parts.
    int writeDeviceStream(DeviceRecordState &state, const RecordScheduleInfo &rec);
    // Writes a batch; mayOpen: a key frame may open a writer (else only an
    // open one takes frames).
    void writeBatch(DeviceRecordState &state,
                    const RecordScheduleInfo &rec,
                    const std::vector<QueuedFrame> &batch,
                    const ZK_MediaHeader &header,
                    unsigned headerCount,
                    int pathIndex,
                    bool mayOpen);
    void drainQueue(DeviceRecordState &state, const RecordScheduleInfo &rec);
    int startRecordStream(DeviceRecordState &state,
                          const RecordScheduleInfo &rec,
                          const ZK_MediaHeader &header,
                          unsigned headerCount,
                          int pathIndex);
    void closeWriter(DeviceRecordState &state);
    // A writer failed (reported, or none could start): its file ends, the
    // next opens after the retry pause; logged and reported once a failure
    // (shown: the operator's words for it, when not the detail itself).
    void noteWriteFailure(DeviceRecordState &state,
                          const QByteArray &detail,
                          const QString &shown = QString());
    // The library's report for the open writer, taken: true when there was one.
    bool takeWriteFailure(DeviceRecordState &state);
    bool mayOpenWriter(const DeviceRecordState &state) const;
    qint64 retryPauseMs() const;
    qint64 clockMs() const;
    int writeRecordIndex(DeviceRecordState &state);
    void notice(DeviceRecordState &state, int level, const char *what);
    qint64 steadyMs() const;

    DeviceManager *m_devices = nullptr;     // set at construction; cleared by shutdown (GUI thread)
    LiveStreamManager *m_streams = nullptr; // likewise
    const RecordClock *m_clock = nullptr;   // set before recording starts
    RecordTiming m_timing;                  // set before recording starts
    RecordFrameQueue m_frames{kMaxBuffer};  // the record hook's queues; its own lock
    std::atomic<bool> m_shutDown{false};

    mutable std::mutex m_listMutex;
    QList<RecordScheduleInfo> m_schedules;     // guarded by m_listMutex
    std::atomic<unsigned> m_listGeneration{0}; // changes with every list change

    mutable std::mutex m_jobsMutex;
    QHash<QString, std::shared_ptr<RecordJob>> m_jobs; // guarded by m_jobsMutex

    mutable std::mutex m_statesMutex;
    QHash<LiveDevice *, std::shared_ptr<DeviceRecordState>> m_states; // guarded by m_statesMutex
    QSet<LiveDevice *> m_forgotten;                                   // guarded by m_statesMutex

    struct Counters
    {
        std::atomic<qint64> delivered{0}, taken{0}, written{0}, refused{0}, dropped{0}, skipped{0},
                opened{0}, closed{0}, named{0}, batches{0};
    };
    mutable Counters m_counters;
};

// The record writer's file-name callback (ZK_FileNameCallback); user is the
// writer's RecordWriterContext.
int RecordFileName_CB(int recordHandle, char *name, int size, void *user);
