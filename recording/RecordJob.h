// One started strategy of the record engine (RecordManager's job map).
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

class RecordThread;

struct RecordJob
{
    QString name;                    // immutable
    RecordThread *thread = nullptr;  // owned; the GUI thread starts and deletes it
    std::atomic<bool> stop{false};   // the stop request, read by the strategy loop
    std::atomic<bool> reload{false}; // the stored strategy changed: read it again
    std::atomic<bool> ended{false};  // the loop has left (stopped, gone, or gave up)
    std::atomic<int> pathIndex{0};   // save path in use (index into storage_path)
    qint64 lastDiskCheck = 0;        // seconds since the epoch; strategy thread only
    std::atomic<int> passes{0};      // loop passes so far (tests wait on them)
    std::atomic<int> diskChecks{0};  // free-space checks done so far

    // What the loop logged last, so that a state is logged when it changes
    // and not on every pass. Strategy thread only.
    int loggedWindow = -1; // 1 inside, 0 outside
    int loggedDevCount = -1;
    QSet<QByteArray> loggedMissing; // "serial-channel" of entries not found
    QString loggedSpacePath;
    int loggedSpaceState = -1; // 0 room, 1 full, 2 unreadable

    // The loop's timed wait; stop and reload end it early.
    std::mutex waitLock;
    std::condition_variable wakeUp; // waits on waitLock

    void wake()
    {
        std::lock_guard<std::mutex> lock(waitLock);
        wakeUp.notify_all();
    }
    // Waits up to ms; returns at once on a stop or reload request.
    void wait(int ms)
    {
        std::unique_lock<std::mutex> lock(waitLock);
        wakeUp.wait_for(lock, std::chrono::milliseconds(ms), [this] {
            return stop.load() || reload.load();
        });
    }
};
