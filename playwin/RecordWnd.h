// The playback window of the recordings kept on the devices: asks a device,
// a recorder for one of its channels, or (for devices reached by cloud id)
// the platform. Its task events are device status (2100), device replies
// (2102) and platform messages (2105). Under local log-in it has the
// record-backup panel. GUI thread only.
#pragma once

#include "playwin/ReplayWnd.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <functional>
#include <utility>

class QDateTimeEdit;

class RecordWnd : public ReplayWnd
{
    Q_OBJECT

public:
    explicit RecordWnd(QWidget *parent = nullptr);
    ~RecordWnd() override;

    PlayerDevicePtr findDevice(const std::string &id) const override;
    void stopAllReplay() override;
    void cleanup() override;

    // Record backup: the span check, the progress text of status 55 (false
    // when it is not a RESPONSE_PARAM), the status reports and replies.
    enum SpanCheck { SpanOk, SpanNotBefore, SpanOtherDay };
    static SpanCheck checkDownloadSpan(const QDateTime &start, const QDateTime &end);
    // The backup span offered for a day the operator chose: the span as it
    // is when it lies on that day, else its times of day on that day (from
    // the day's start when it ran across midnight).
    static std::pair<QDateTime, QDateTime>
    backupSpanOn(const QDate &day, const QDateTime &start, const QDateTime &end);
    static bool parseDownloadProgress(const char *text, QString *pos);
    void handleDownloadStatus(int64_t handle, int code, const char *text);
    void onDownloadOffline(int64_t handle);
    void onDownloadProgress(const char *text);
    // Messages 3013 and 3014; true when the message was one of them.
    bool onDownloadReply(int64_t handle, int number, int failure);
    PlayerDevicePtr downloadDevice() const { return m_downloadDevice; }

    // Manual recording of the current device's played stream.
    static QString manualRecordFolder(const PlayerDevicePtr &device, const QDate &day);
    int toggleManualRecord();
    int stopManualRecord() override;

    void onDeviceResponse(int result, int64_t handle, int code, const QString &text);
    void onDayRecordReply(int64_t handle, const QString &text);
    void onMonthRecordReply(const PlayerDevicePtr &device, const QString &text);
    void onPlatformMessage(int code, const QByteArray &record);
    void onPlatformDayRecords(const QByteArray &record);
    void onPlatformMonthRecords(const QByteArray &record);
    void updateDownloadControls(const PlayerDevicePtr &dev);
    bool hasBackupPanel() const { return m_dteStartTime != nullptr; }
    // The clock the backup span's default is read from (tests put a fixed
    // one here); empty: the system clock.
    static void setClock(std::function<QDateTime()> now);

public slots:
    void onBtnManualRecordClicked(bool);
    void onBtnStartDownoadClicked(bool);
    void onBtnEndDownoadClicked(bool);

protected:
    void registerWindow(PlaybackWindow *window) override;
    void buildBackupPanel(QWidget *left) override;
    void queryDay(const PlayerDevicePtr &device) override;
    void afterDeviceChosen(const PlayerDevicePtr &device) override;
    void afterCellChosen(const PlayerDevicePtr &device) override;
    std::map<std::string, PlayerDevicePtr> deviceList() const override;
    void handleTaskEvent(const KorvaneEvent &event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The device or recorder channel a reply of `device` is about.
    PlayerDevicePtr replyTarget(const PlayerDevicePtr &device, int channelId) const;
    // A device still in the window's list (replies for devices that left are dropped).
    bool isListed(const PlayerDevicePtr &device) const;
    // Stops the cell of a replay the device refused (too many connections)
    // and says so.
    void stopRefusedReplay(const PlayerDevicePtr &device);
    // Logs the backup's own log-in out and forgets the backup.
    void logoutDownload();
    // The five minutes before now, until the operator sets a span.
    void defaultBackupSpan();
    // The span on the day the window plays (the calendar's).
    void offerBackupDay(const QDate &day);
    void setBackupSpan(const QDateTime &start, const QDateTime &end);
    // The panel's device label: the running backup's device, else the chosen
    // device; empty only without either.
    void nameBackupDevice();

    QDateTimeEdit *m_dteStartTime = nullptr;
    QDateTimeEdit *m_dteEndTime = nullptr;
    QPushButton *m_btnStartDownload = nullptr;
    QPushButton *m_btnEndDownload = nullptr;
    QLabel *m_lblBackup = nullptr;
    QLabel *m_lblDownloadProgress = nullptr;
    bool m_backupSpanEdited = false;
    bool m_settingBackupSpan = false;
    QString m_backupDeviceName; // the running backup's device, for the label
};
