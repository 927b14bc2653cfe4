// One device (or recorder channel) being recorded: its record thread and
// everything that thread keeps (RecordManager's state map).
//
// The map holds the state from the strategy's start of the device until the
// stopper has joined the thread, so no second thread is started for the
// device while one is still tearing down.
#pragma once

#include "recording/RecordIndex.h"
#include "zentrik.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class RecordDevThread;
struct LiveDevice;
struct RecordWriterContext;

struct DeviceRecordState
{
    // Set when made, then immutable.
    LiveDevice *device = nullptr; // the registry's record (valid until shutdown)
    QString schName;              // strategy that records the device
    QByteArray devId;             // the strategy entry's serial number text
    int channel = 0;              // the strategy entry's channel

    std::atomic<int> streamType{0};    // stream to record, 0 main / 1 sub
    std::atomic<bool> stop{false};     // the stop request
    std::atomic<int> openWriter{0};    // the device thread's open writer, for the failure report
    std::atomic<int> failedWriter{0};  // a writer the library reported as failed
    QByteArray failure;                // its "<path>: <error>"; guarded by mutex
    RecordDevThread *thread = nullptr; // deleted by the stopper that claimed the state
    bool claimed = false;  // a stopper owns the teardown; guarded by the engine's state-map lock
    QString writingFolder; // day folder of the open writer; guarded by the engine's state-map lock

    // Device thread only.
    bool started = false;      // attached to the live stream for recording
    int lastStatus = -1;       // code of the on-line state seen last; -1 none yet
    qint64 lastNoticeMs = 0;   // last "start record" / "media param invalid" line
    int emptyWaitMs = 0;       // a pass waits 10, 20, ... up to 100 ms for frames, then stays there
    bool idle = false;         // the last pass found nothing
    qint64 retryAtMs = 0;      // after a write failure no writer opens before this (clock ms)
    bool failing = false;      // a write failure was reported and not yet overcome
    int openFailures = 0;      // writers that did not start in a row
    qint64 writerOpenedMs = 0; // clock ms the open writer was opened at
    qint64 lastFrameMs = 0;    // monotonic time of the last frame taken
    QString dayFolder;         // day folder of the open writer
    QDate writerDay;           // local date of that folder
    unsigned writerHeaderCount = 0; // the slot's header count when the writer opened
    int writer = 0;                 // open record writer, 0 = none
    std::unique_ptr<RecordWriterContext> writerContext; // outlives the writer
    RecordIndex index;                                  // the day folder's minute map

    // Stop wake-up and the end of the teardown.
    std::mutex mutex;
    std::condition_variable changed; // waits on mutex
    bool finished = false;           // guarded by mutex

    void requestStop()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        changed.notify_all();
    }
    // Waits up to ms unless a stop was requested.
    void pause(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop.load(); });
    }
    void markFinished()
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        changed.notify_all();
    }
    void waitFinished()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return finished; });
    }
};

// What the writer's file-name callback needs: fixed while the writer is
// open, freed only after the writer was stopped.
struct RecordWriterContext
{
    class RecordManager *manager = nullptr;
    bool audio = false; // "av" when the header has sound and the strategy records it
    int streamType = 0;
};
