// Brings the device library's status, replies and platform messages and the
// local recording searches to the GUI thread: each task event posted here
// (playback/TaskEvents.h) is handled in the GUI thread, then a copy of its
// payload, the handler's result as its value(), is posted to the receiver
// window. Global owns two: the device-playback task (2100, 2102, 2105) and
// the local-playback task (2104).
//
// Threads: the post* operations run on any thread (they copy everything into
// the event); everything else runs in the GUI thread.
#pragma once

#include "playback/PlayerDevice.h"
#include "playback/TaskEvents.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <string>

class ZentrikTask : public QObject
{
    Q_OBJECT

public:
    enum Role { RecordTask, LocalTask };
    explicit ZentrikTask(Role role);

    int postStatus(int64_t loginHandle, int code, const char *text);
    int postAuxResponse(int64_t loginHandle, int type, const char *text);
    int postPlatformMessage(int code, const char *payload, int length);
    int postLocalSearch(
            int kind, const char *devId, int monthFlag, const char *month, quint64 fileSerial = 0);

    void start() { m_stopped = false; }
    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    void setReceiver(QObject *window) { m_receiver = window; }

    int createChannelChildren(const PlayerDevicePtr &recorder, int count);

    // handlers (GUI thread)
    int onStatusEvent(int64_t loginHandle, int code, const QString &text);
    int onAUXResponse(int64_t loginHandle, int type, const QString &text);
    // A device's answer to a replay start (3002): a restart's, a refusal
    // its restart answers by starting again (kReplayStartRetried).
    int onReplayAnswer(int64_t loginHandle, int type, const QString &text);
    // The result of a refused replay start that its restart starts again:
    // the window leaves the cell as it is.
    static constexpr int kReplayStartRetried = 1;
    int onLocalSearch(int kind, const QString &devId, int monthFlag, const QString &month);
    int onPlatformMessage(int code, const QByteArray &payload);
    int onSystemConfigString(int64_t loginHandle, const char *text);
    int onRecordSearchReply(int64_t loginHandle, const char *text);
    int onRecordDayMap(int64_t loginHandle, const char *text);
    int onCloudRecordDayMap(const char *payload, int length);
    int searchLocalDay(const std::string &devId);
    int searchLocalMonth(const std::string &devId, const std::string &startDate);

    // Folders "<root>/record/" searched for local recordings: those of every
    // record strategy's paths, then the extra roots (tests, other disks).
    static QStringList localRecordRoots();
    static void setExtraRecordRoots(const QStringList &roots);

protected:
    void customEvent(QEvent *event) override;

private:
    PlayerDevicePtr ensureChannel(const PlayerDevicePtr &recorder, int index);
    void setOnline(const PlayerDevicePtr &device, bool online, bool local, bool notify);

    Role m_role;
    std::atomic<bool> m_stopped{false};
    QPointer<QObject> m_receiver; // GUI thread only
};
